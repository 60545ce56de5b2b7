#include "metadata/id3v2values.h"

#include "metadata/genres.h"
#include "metadata/id3v2.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v2extendedheader.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2synchdata.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

namespace {

using TagLib::ByteVector;
using TagLib::String;
namespace ID3v2 = TagLib::ID3v2;

// Header flags our rendering never honours: unsynchronisation, an extended
// header and a footer. They are cleared once the tag is parsed, so that the
// rendered header does not claim them.
constexpr uchar kUnrenderedFlags = 0x80 | 0x40 | 0x10;

// A tag parsed from bytes in memory, without a file behind it.
class BufferTag : public ID3v2::Tag {
public:
    BufferTag() = default;
    // False when the bytes are no well-formed tag of their stated size.
    bool parseBytes(const QByteArray& whole)
    {
        if (whole.size() < kId3v2HeaderSize)
            return false;
        ByteVector head(whole.constData(), kId3v2HeaderSize);
        header()->setData(head);
        const qsizetype size = header()->tagSize();
        // A body shorter than one frame header holds no frame (and TagLib's
        // parser does not expect one).
        if (header()->majorVersion() < 2 || header()->majorVersion() > 4 || size < kId3v2HeaderSize
            || size > whole.size() - kId3v2HeaderSize)
            return false;
        const ByteVector body(whole.constData() + kId3v2HeaderSize, uint(size));
        parse(body);
        whole_ = framesCoverAllBut(header()->unsynchronisation() && header()->majorVersion() <= 3
                                       ? ID3v2::SynchData::decode(body)
                                       : body);
        head[5] = char(uchar(head[5]) & ~kUnrenderedFlags);
        header()->setData(head);
        return true;
    }
    // True when every frame of the tag was parsed. The parser stops at the
    // first frame it cannot read; rendering such a tag would lose the frames
    // behind it, so it is only read, never written back.
    bool parsedWhole() const { return whole_; }

private:
    bool framesCoverAllBut(const ByteVector& body) const
    {
        qsizetype used = header()->extendedHeader() && extendedHeader() ? extendedHeader()->size() : 0;
        for (const ID3v2::Frame* f : frameList())
            used += f->size() + ID3v2::Frame::headerSize(header()->majorVersion());
        for (qsizetype i = used; i < qsizetype(body.size()); ++i)
            if (body[uint(i)] != 0)
                return false; // data that is neither a frame nor padding
        return used <= qsizetype(body.size());
    }

    bool whole_ = false;
};

QString fromTagLib(const String& s)
{
    return QString::fromStdString(s.to8Bit(true));
}

String toTagLib(const QString& s)
{
    return String(s.toStdString(), String::UTF8);
}

ID3v2::TextIdentificationFrame* textFrame(const ID3v2::Tag& tag, const char* id)
{
    const ID3v2::FrameList& list = tag.frameListMap()[id];
    return list.isEmpty() ? nullptr : dynamic_cast<ID3v2::TextIdentificationFrame*>(list.front());
}

// The comment a player shows: the first one without a description, else the first.
ID3v2::CommentsFrame* mainComment(const ID3v2::Tag& tag)
{
    ID3v2::CommentsFrame* first = nullptr;
    for (ID3v2::Frame* f : tag.frameListMap()["COMM"]) {
        auto* c = dynamic_cast<ID3v2::CommentsFrame*>(f);
        if (c && c->description().isEmpty())
            return c;
        if (!first)
            first = c;
    }
    return first;
}

// The number in front of a track text such as "07/12"; "0" for none.
QString trackNumberOf(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 0x80)
        ++digits;
    const int n = text.left(qMin<qsizetype>(digits, 9)).toInt();
    return n > 0 ? QString::number(n) : QStringLiteral("0");
}

// A genre field: a number of the table ("17", as TagLib gives "(17)") or a name.
std::optional<int> genreOf(const QString& field)
{
    bool isNumber = false;
    const int n = field.toInt(&isNumber);
    if (isNumber)
        return n >= 0 && n < kGenreUndefined ? std::optional<int>(n) : std::nullopt;
    const std::optional<int> byName = genreByName(field);
    return byName && *byName < kGenreUndefined ? byName : std::nullopt;
}

Id3v2Values valuesOf(const ID3v2::Tag& tag)
{
    Id3v2Values v;
    const auto text = [&](const char* id, std::optional<QString>& out) {
        if (const auto* f = textFrame(tag, id)) {
            out = fromTagLib(f->toString());
            v.frames << QLatin1String(id);
        }
    };
    text("TIT2", v.title);
    text("TPE1", v.artist);
    text("TALB", v.album);
    if (const auto* c = mainComment(tag)) {
        v.comment = fromTagLib(c->text());
        v.frames << QStringLiteral("COMM");
    }
    std::optional<QString> date;
    text("TDRC", date);
    if (!date)
        text("TYER", date);
    if (date)
        v.year = date->left(4);
    std::optional<QString> track;
    text("TRCK", track);
    if (track)
        v.track = trackNumberOf(*track);
    if (const auto* f = textFrame(tag, "TCON")) {
        const TagLib::StringList fields = f->fieldList();
        v.genre = fields.isEmpty() ? std::nullopt : genreOf(fromTagLib(fields.front()));
        v.customGenre = !v.genre && !fields.isEmpty() && !fields.front().isEmpty();
        v.frames << QStringLiteral("TCON");
    }
    return v;
}

void setText(ID3v2::Tag& tag, const char* id, const QString& value)
{
    tag.removeFrames(id);
    if (value.isEmpty())
        return;
    auto* f = new ID3v2::TextIdentificationFrame(ByteVector(id), String::Latin1);
    f->setText(toTagLib(value));
    tag.addFrame(f); // TagLib widens the encoding for text outside Latin-1
}

void setComment(ID3v2::Tag& tag, const QString& value)
{
    if (ID3v2::CommentsFrame* c = mainComment(tag)) {
        if (value.isEmpty())
            tag.removeFrame(c);
        else
            c->setText(toTagLib(value));
        return;
    }
    if (value.isEmpty())
        return;
    auto* c = new ID3v2::CommentsFrame(String::Latin1);
    c->setLanguage("eng");
    c->setText(toTagLib(value));
    tag.addFrame(c);
}

// A track number replaces the number of "07/12" and keeps the count.
QString trackText(const ID3v2::Tag& tag, const QString& number)
{
    const auto* f = textFrame(tag, "TRCK");
    const QString old = f ? fromTagLib(f->toString()) : QString();
    const qsizetype slash = old.indexOf(QLatin1Char('/'));
    return slash >= 0 ? number + old.mid(slash) : number;
}

int genreChoice(int genre)
{
    return genre >= 0 && genre < kGenreUndefined ? genre : kGenreNone;
}

void bringInStep(ID3v2::Tag& tag, const Ttagrec& r, int oldId3v1Genre)
{
    const Id3v2Values have = valuesOf(tag);
    const auto member = [&](const char* id, const std::optional<QString>& old, const QString& want) {
        if (old.value_or(QString()) != want)
            setText(tag, id, want);
    };
    member("TIT2", have.title, r.title);
    member("TPE1", have.artist, r.artist);
    member("TALB", have.album, r.album);
    if (have.comment.value_or(QString()) != r.comment)
        setComment(tag, r.comment);
    if (have.year.value_or(QString()) != r.year)
        setText(tag, "TDRC", r.year);
    const QString number = trackNumberOf(r.track);
    if (have.track.value_or(QStringLiteral("0")) != number)
        setText(tag, "TRCK", number == QLatin1String("0") ? QString() : trackText(tag, number));
    const int want = genreChoice(r.genre);
    // A genre the table does not know reads as the ID3v1 genre; it is only
    // replaced when the record's genre is another one.
    const int old = have.customGenre ? genreChoice(oldId3v1Genre) : have.genre.value_or(kGenreNone);
    if (want != old)
        setText(tag, "TCON", want == kGenreNone ? QString() : genreName(want));
}

} // namespace

std::optional<Id3v2Values> readId3v2Values(const QByteArray& tagBytes)
{
    BufferTag tag;
    if (!tag.parseBytes(tagBytes))
        return std::nullopt;
    return valuesOf(tag);
}

void applyId3v2Values(const Id3v2Values& v, Ttagrec& tag)
{
    const auto take = [](const std::optional<QString>& value, QString& member) {
        if (value && !value->isEmpty())
            member = *value;
    };
    take(v.title, tag.title);
    take(v.artist, tag.artist);
    take(v.album, tag.album);
    take(v.comment, tag.comment);
    take(v.year, tag.year);
    if (v.track && *v.track != QLatin1String("0"))
        tag.track = *v.track;
    if (v.genre)
        tag.genre = *v.genre;
    tag.id3v2Frames = v.frames;
}

QByteArray renderId3v2InStep(const QByteArray& oldTag, const Ttagrec& tag, int oldId3v1Genre)
{
    BufferTag t;
    if (!oldTag.isEmpty() && (!t.parseBytes(oldTag) || !t.parsedWhole()))
        return {};
    const bool v23 = !oldTag.isEmpty() && t.header()->majorVersion() <= 3;
    bringInStep(t, tag, oldId3v1Genre);
    const ByteVector out = t.render(v23 ? ID3v2::v3 : ID3v2::v4);
    return QByteArray(out.data(), qsizetype(out.size()));
}
