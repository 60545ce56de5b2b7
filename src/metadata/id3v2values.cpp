#include "metadata/id3v2values.h"

#include "metadata/discpart.h"
#include "metadata/genres.h"
#include "metadata/id3v2.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>

namespace {

using TagLib::ByteVector;
using TagLib::String;
namespace ID3v2 = TagLib::ID3v2;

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
        qsizetype size = header()->tagSize();
        // A body shorter than one frame header holds no frame (and TagLib's
        // parser does not expect one).
        if (header()->majorVersion() < 2 || header()->majorVersion() > 4 || size < kId3v2HeaderSize
            || size > whole.size() - kId3v2HeaderSize)
            return false;
        qsizetype skip = extendedHeader23Size(whole);
        if (skip > 0) {
            // TagLib reads a 2.3 extended header's size as if it counted its
            // own four bytes, as 2.4's does, and would start the frames four
            // bytes early: it is passed over here and its flag cleared.
            head[5] = char(uchar(head[5]) & ~0x40);
            header()->setData(head);
            size -= skip;
        }
        parse(ByteVector(whole.constData() + kId3v2HeaderSize + skip, uint(size)));
        return true;
    }

private:
    // The length of a 2.3 tag's extended header (its size bytes and the 6 or
    // 10 they state); 0 when there is none, or the tag is unsynchronised.
    static qsizetype extendedHeader23Size(const QByteArray& whole)
    {
        const auto flags = uchar(whole.at(5));
        if (whole.at(3) != 3 || !(flags & 0x40) || (flags & 0x80) || whole.size() < kId3v2HeaderSize + 4)
            return 0;
        const qsizetype stated = (qsizetype(uchar(whole.at(10))) << 24) | (uchar(whole.at(11)) << 16)
                                 | (uchar(whole.at(12)) << 8) | uchar(whole.at(13));
        const qsizetype length = 4 + stated;
        return (stated == 6 || stated == 10) && length <= whole.size() - kId3v2HeaderSize ? length : 0;
    }
};

QString fromTagLib(const String& s)
{
    return QString::fromStdString(s.to8Bit(true));
}

ID3v2::TextIdentificationFrame* textFrame(const ID3v2::Tag& tag, const char* id)
{
    const ID3v2::FrameList& list = tag.frameListMap()[id];
    return list.isEmpty() ? nullptr : dynamic_cast<ID3v2::TextIdentificationFrame*>(list.front());
}

// The comment a player shows: the first one without a description. Comments
// with one hold other programs' data (iTunes' "iTunNORM" volume, its gapless
// "iTunSMPB"), never the user's comment.
ID3v2::CommentsFrame* mainComment(const ID3v2::Tag& tag)
{
    for (ID3v2::Frame* f : tag.frameListMap()["COMM"]) {
        auto* c = dynamic_cast<ID3v2::CommentsFrame*>(f);
        if (c && c->description().isEmpty())
            return c;
    }
    return nullptr;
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
        return isTableGenre(n) ? std::optional<int>(n) : std::nullopt;
    const std::optional<int> byName = genreByName(field);
    return byName && *byName < kGenreUndefined ? byName : std::nullopt;
}

// The frames named as the tag holds them: TagLib reads a 2.3 tag's TYER, and
// a 2.2 tag's three-letter frames, under the names of 2.4.
void nameFramesAsHeld(QStringList& frames, const id3v2::RawTag& raw)
{
    using id3v2::Field;
    const std::pair<const char*, Field> fields[] = {{"TIT2", Field::Title}, {"TPE1", Field::Artist}, {"TALB", Field::Album},
                                                    {"COMM", Field::Comment}, {"TDRC", Field::Year}, {"TYER", Field::Year},
                                                    {"TRCK", Field::Track}, {"TCON", Field::Genre}};
    for (QString& name : frames)
        for (const auto& [readAs, field] : fields) {
            if (name != QLatin1String(readAs))
                continue;
            for (const QByteArray& id : id3v2::frameIdsOf(field, raw.major))
                if (std::any_of(raw.frames.begin(), raw.frames.end(), [&](const id3v2::RawFrame& f) { return f.id == id; })) {
                    name = QString::fromLatin1(id);
                    break;
                }
            break;
        }
}

Id3v2Values valuesOf(const ID3v2::Tag& tag, const QByteArray& bytes)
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
    // The comment comes from the frames as they stand where they can be
    // taken apart: TagLib reads a described comment with no text ("iTunPGAP"
    // and nothing) as one without a description.
    const std::optional<id3v2::RawTag> raw = id3v2::walkFrames(bytes, nullptr);
    if (const auto comment = raw ? id3v2::plainCommentOf(bytes, *raw) : std::nullopt)
        v.comment = *comment;
    else if (const auto* c = mainComment(tag))
        v.comment = fromTagLib(c->text());
    if (v.comment)
        v.frames << QStringLiteral("COMM");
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
    if (raw)
        nameFramesAsHeld(v.frames, *raw);
    if (const auto* f = textFrame(tag, "TPE2"))
        v.albumArtist = fromTagLib(f->toString());
    if (const auto* f = textFrame(tag, "TPOS"))
        v.discPart = fromTagLib(f->toString());
    return v;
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
    return isTableGenre(genre) ? genre : kGenreNone;
}

// The frames that must change for the tag to say what the record says.
QList<id3v2::FieldEdit> editsFor(const ID3v2::Tag& tag, const QByteArray& bytes, const Ttagrec& r, int oldId3v1Genre)
{
    using id3v2::Field;
    QList<id3v2::FieldEdit> edits;
    const Id3v2Values have = valuesOf(tag, bytes);
    const auto member = [&](Field field, const std::optional<QString>& old, const QString& want) {
        if (old.value_or(QString()) != want)
            edits.append({field, want});
    };
    member(Field::Title, have.title, r.title);
    member(Field::Artist, have.artist, r.artist);
    member(Field::Album, have.album, r.album);
    member(Field::Comment, have.comment, r.comment);
    member(Field::Year, have.year, r.year);
    const QString number = trackNumberOf(r.track);
    if (have.track.value_or(QStringLiteral("0")) != number)
        edits.append({Field::Track, number == QLatin1String("0") ? QString() : trackText(tag, number)});
    const int want = genreChoice(r.genre);
    // A genre the table does not know reads as the ID3v1 genre; it is only
    // replaced when the record's genre is another one.
    const int old = have.customGenre ? genreChoice(oldId3v1Genre) : have.genre.value_or(kGenreNone);
    if (want != old)
        edits.append({Field::Genre, want == kGenreNone ? QString() : genreName(want)});
    return edits;
}

} // namespace

std::optional<Id3v2Values> readId3v2Values(const QByteArray& tagBytes)
{
    BufferTag tag;
    if (!tag.parseBytes(tagBytes))
        return std::nullopt;
    return valuesOf(tag, tagBytes);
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
    tag.albumArtist = v.albumArtist;
    setDiscPart(v.discPart, tag);
}

id3v2::Splice renderId3v2InStep(const QByteArray& oldTag, const Ttagrec& tag, int oldId3v1Genre, int newMajor)
{
    BufferTag t;
    if (!oldTag.isEmpty() && !t.parseBytes(oldTag))
        return {oldTag, QStringLiteral("ID3v2 tag not understood and left as it was")};
    return id3v2::spliceFrames(oldTag, editsFor(t, oldTag, tag, oldId3v1Genre), newMajor);
}
