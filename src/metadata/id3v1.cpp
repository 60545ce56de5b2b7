#include "metadata/id3v1.h"

#include "config/cp1252.h"
#include "metadata/genres.h"
#include "metadata/lyrics3.h"
#include "metadata/writeaccess.h"

#include <cstring>

namespace {

// The ID3v1 tag and the 9 bytes in front of it, where a Lyrics3 end marker stands.
constexpr qint64 kTailSize = 137;
const QByteArray kTagMarker = QByteArrayLiteral("TAG");

// A field's bytes less every trailing zero or space; leading spaces stay.
void readField(QString& out, const char* data, int size)
{
    while (size > 0 && (data[size - 1] == 0 || data[size - 1] == ' '))
        --size;
    cp1252::decodeInto(out, data, size);
}

// The track byte as decimal text, into the record's storage.
void setTrack(QString& track, quint8 n)
{
    char digits[3];
    int len = 0;
    do {
        digits[2 - len++] = char('0' + n % 10);
        n /= 10;
    } while (n);
    cp1252::decodeInto(track, digits + 3 - len, len);
}

void putField(QByteArray& tag, int offset, const QString& text, int width)
{
    const QByteArray bytes = cp1252::encode(text).left(width);
    std::copy(bytes.begin(), bytes.end(), tag.begin() + offset);
}

void readId3v2Version(TagFile& file, Ttagrec& tag)
{
    char head[5];
    if (!file.readInto(0, 5, head) || std::memcmp(head, "ID3", 3) != 0)
        return;
    const auto major = quint8(head[3]);
    const auto revision = quint8(head[4]);
    if (major != 0xFF && revision != 0xFF)
        tag.id3v2Version = major;
}

void readId3v1Fields(const char* t, Ttagrec& tag)
{
    readField(tag.title, t + 3, 30);
    readField(tag.artist, t + 33, 30);
    readField(tag.album, t + 63, 30);
    readField(tag.year, t + 93, 4);
    const auto b125 = quint8(t[125]);
    const auto b126 = quint8(t[126]);
    // Byte 125 zero and byte 126 not: ID3v1.1, with a track number.
    const bool v11 = b125 == 0 && b126 != 0;
    readField(tag.comment, t + 97, v11 ? 28 : 30);
    setTrack(tag.track, v11 ? b126 : 0);
    tag.genre = qMin<int>(quint8(t[127]), kGenreUndefined);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool readTag(const QString& path, Ttagrec& tag, QString* openError)
{
    tag.clear();
    TagFile file;
    if (!file.openRead(path)) {
        if (openError)
            *openError = file.errorString();
        return false;
    }
    if (file.size() <= kTailSize)
        return false;
    readId3v2Version(file, tag);
    char tail[kTailSize];
    if (!file.readInto(file.size() - kTailSize, kTailSize, tail))
        return false;
    const char* id3 = tail + 9;
    if (std::memcmp(id3, "TAG", 3) != 0)
        return false;
    readId3v1Fields(id3, tag);
    tag.fileName = path;
    const qint64 end = file.size() - kId3v1Size;
    if (std::memcmp(tail, "LYRICSEND", 9) == 0)
        readLyrics3v1(file, end, tag);
    else if (std::memcmp(tail, "LYRICS200", 9) == 0)
        readLyrics3v2(file, end, tag);
    return true;
}

int trackByte(const QString& track)
{
    if (track.isEmpty() || track.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : track) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    // 256 to 999 fit the track field but not the byte: no track number then,
    // rather than a wrong one.
    return n <= 255 ? n : 0;
}

QByteArray buildId3v1(const Ttagrec& tag)
{
    QByteArray t(kId3v1Size, '\0');
    std::copy(kTagMarker.begin(), kTagMarker.end(), t.begin());
    putField(t, 3, tag.title, 30);
    putField(t, 33, tag.artist, 30);
    putField(t, 63, tag.album, 30);
    putField(t, 93, tag.year, 4);
    putField(t, 97, tag.comment, 30);
    if (const int track = trackByte(tag.track)) {
        t[125] = 0;
        t[126] = char(track);
    }
    t[127] = char(tag.genre & 0xFF);
    return t;
}

qint64 trailingTagsStart(TagFile& file)
{
    qint64 end = file.size();
    QByteArray marker;
    if (file.readAt(end - kId3v1Size, 3, marker) && marker == kTagMarker)
        end -= kId3v1Size;
    const qint64 lyrics = lyrics3Start(file, end);
    return lyrics >= 0 ? lyrics : end;
}

namespace {

// The new tags go where the old ones began, in one write; the file is cut
// behind them only when the old tags were longer. Room for a longer tail is
// taken first, so that a full disk fails before any byte changes; any later
// failure puts the old tail back, so the file stays as it was.
bool replaceTail(TagFile& file, qint64 start, const QByteArray& tail, QString* error)
{
    const qint64 oldSize = file.size();
    QByteArray oldTail;
    if (!file.readAt(start, oldSize - start, oldTail))
        return fail(error, file.errorString());
    const qint64 newSize = start + tail.size();
    const bool ok = (newSize <= oldSize || file.reserve(newSize)) && file.writeAt(start, tail)
                    && (newSize >= oldSize || file.resize(newSize));
    if (ok)
        return true;
    const QString reason = file.errorString();
    if (file.size() != oldSize)
        file.resize(oldSize);
    file.writeAt(start, oldTail);
    return fail(error, reason);
}

} // namespace

bool writeTag(const QString& path, const Ttagrec& tag, bool respectReadOnly, bool allowLyrics3, QString* error)
{
    WriteAccess access(path, respectReadOnly);
    if (!access.granted())
        return fail(error, access.errorString());
    TagFile file;
    if (!file.openReadWrite(path))
        return fail(error, file.errorString());
    QByteArray tail;
    if (allowLyrics3 && needsLyrics3(tag))
        writeLyrics3v2(tail, tag);
    tail += buildId3v1(tag);
    return replaceTail(file, trailingTagsStart(file), tail, error);
}

bool removeTrailingTags(const QString& path, bool respectReadOnly, QString* error)
{
    {
        // A file without trailing tags is not touched, not even its attributes.
        TagFile probe;
        if (!probe.openRead(path))
            return fail(error, probe.errorString());
        if (trailingTagsStart(probe) == probe.size())
            return true;
    }
    WriteAccess access(path, respectReadOnly);
    if (!access.granted())
        return fail(error, access.errorString());
    TagFile file;
    if (!file.openReadWrite(path))
        return fail(error, file.errorString());
    const qint64 start = trailingTagsStart(file);
    if (start < file.size() && !file.resize(start))
        return fail(error, file.errorString());
    return true;
}
