// Fuzz target of the ID3v2 writer: any bytes as the old tag, a change of
// the record's members chosen by the first byte. After each write, either
// the tag was left as it was with a reason, or every frame the change does
// not set keeps its bytes, in order, and the members set read back.
#include "metadata/genres.h"
#include "metadata/id3v2frames.h"
#include "metadata/id3v2values.h"

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "finding: %s\n", what);
        std::abort();
    }
}

bool isSetFrame(const QByteArray& tag, const id3v2::RawFrame& f, int major, quint8 fields)
{
    using id3v2::Field;
    const Field all[] = {Field::Title, Field::Artist, Field::Album, Field::Comment, Field::Year, Field::Track, Field::Genre};
    for (int i = 0; i < 7; ++i) {
        if (!(fields & (1 << i)) || !id3v2::frameIdsOf(all[i], major).contains(f.id))
            continue;
        if (all[i] != Field::Comment || id3v2::isPlainComment(id3v2::frameBody(tag, f, major)))
            return true;
    }
    return false;
}

QList<QByteArray> keptFrames(const QByteArray& tag, const id3v2::RawTag& t, quint8 fields)
{
    QList<QByteArray> out;
    for (const id3v2::RawFrame& f : t.frames)
        if (!isSetFrame(tag, f, t.major, fields))
            out << tag.mid(f.offset, f.size);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const quint8 fields = data[0] & 0x7F;
    const bool empties = data[0] & 0x80;
    const QByteArray oldTag(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    Ttagrec record;
    if (const std::optional<Id3v2Values> values = readId3v2Values(oldTag))
        applyId3v2Values(*values, record);
    const QString text = empties ? QString() : QStringLiteral("Fuzz \u0416 text");
    if (fields & 1)
        record.title = text;
    if (fields & 2)
        record.artist = text;
    if (fields & 4)
        record.album = text;
    if (fields & 8)
        record.comment = text;
    if (fields & 16)
        record.year = empties ? QString() : QStringLiteral("2024");
    if (fields & 32)
        record.track = empties ? QStringLiteral("0") : QStringLiteral("7");
    if (fields & 64)
        record.genre = empties ? kGenreNone : 17;

    const id3v2::Splice s = renderId3v2InStep(oldTag, record, kGenreNone);
    if (!s.refusal.isEmpty()) {
        check(s.tag == oldTag, "a refused tag changed");
        return 0;
    }
    if (oldTag.isEmpty() && s.tag.isEmpty())
        return 0; // nothing to set: no new tag
    QString why;
    const std::optional<id3v2::RawTag> after = id3v2::walkFrames(s.tag, &why);
    check(after.has_value(), "the written tag cannot be walked");
    if (oldTag.isEmpty())
        return 0;
    const std::optional<id3v2::RawTag> before = id3v2::walkFrames(oldTag, &why);
    check(before.has_value(), "a tag that cannot be walked was written");
    check(before->major == after->major, "the version changed");
    check(keptFrames(oldTag, *before, fields) == keptFrames(s.tag, *after, fields), "a frame not set changed");
    if (empties)
        return 0; // a tag left with no frame and no padding reads as none
    const std::optional<Id3v2Values> back = readId3v2Values(s.tag);
    check(back.has_value(), "the written tag cannot be read");
    if (fields & 1)
        check(back->title == text, "the title set does not read back");
    if (fields & 8)
        check(back->comment == text, "the comment set does not read back");
    return 0;
}
