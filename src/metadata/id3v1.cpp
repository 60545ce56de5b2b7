#include "metadata/id3v1.h"

#include "config/cp1252.h"
#include "metadata/filerewrite.h"
#include "metadata/foreignformat.h"
#include "metadata/genres.h"
#include "metadata/id3v2.h"
#include "metadata/id3v2values.h"
#include "metadata/lyrics3.h"
#include "metadata/otherformats.h"
#include "metadata/tagchange.h"
#include "metadata/writeaccess.h"
#include "metadata/writeerror.h"

#include <QFileInfo>
#include <cstring>
#include <optional>

namespace {

// A file opened to be written where it stands, its read-only state lifted
// for it (unless respected) and put back when done.
struct InPlaceWrite {
    InPlaceWrite(const QString& path, bool respectReadOnly) : path(path), access(path, respectReadOnly) {}
    bool open(QString* error)
    {
        if (!access.granted())
            return failWith(error, access.errorString());
        return file.openReadWrite(path) || failWith(error, file.errorString());
    }
    const QString path;
    WriteAccess access;
    TagFile file;
};

const QString kChangedWhileWriting =
    QStringLiteral("File changed by another program while its tags were being written; left as it is");

// The ID3v1 tag and the 9 bytes in front of it, where a Lyrics3 end marker stands.
constexpr qint64 kTailSize = 137;
const QByteArray kTagMarker = QByteArrayLiteral("TAG");

// A field's bytes less every trailing zero or space; leading spaces stay.
void readField(QString& out, const char* data, int size, const TagCodec& codec)
{
    while (size > 0 && (data[size - 1] == 0 || data[size - 1] == ' '))
        --size;
    codec.decodeInto(out, data, size);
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

void putField(QByteArray& tag, int offset, const QString& text, int width, const TagCodec& codec)
{
    const QByteArray bytes = codec.encodeField(text, width);
    std::copy(bytes.begin(), bytes.end(), tag.begin() + offset);
}

// The first bytes of the file: enough for the ID3v2 version and header.
struct Head {
    char bytes[kId3v2HeaderSize];
    qint64 size = 0;
};

Head readHead(TagFile& file)
{
    Head h;
    h.size = qMin<qint64>(kId3v2HeaderSize, file.size());
    if (!file.readInto(0, h.size, h.bytes))
        h.size = 0;
    return h;
}

void readId3v2Version(const Head& head, Ttagrec& tag)
{
    if (head.size < 5 || std::memcmp(head.bytes, "ID3", 3) != 0)
        return;
    const auto major = quint8(head.bytes[3]);
    const auto revision = quint8(head.bytes[4]);
    if (major != 0xFF && revision != 0xFF)
        tag.id3v2Version = major;
}

void readId3v1Fields(const char* t, Ttagrec& tag, const TagCodec& codec)
{
    readField(tag.title, t + 3, 30, codec);
    readField(tag.artist, t + 33, 30, codec);
    readField(tag.album, t + 63, 30, codec);
    readField(tag.year, t + 93, 4, codec);
    const auto b125 = quint8(t[125]);
    const auto b126 = quint8(t[126]);
    // Byte 125 zero and byte 126 not: ID3v1.1, with a track number.
    const bool v11 = b125 == 0 && b126 != 0;
    readField(tag.comment, t + 97, v11 ? 28 : 30, codec);
    setTrack(tag.track, v11 ? b126 : 0);
    tag.genre = qMin<int>(quint8(t[127]), kGenreUndefined);
}

} // namespace

namespace {

// The ID3v1 tag and the Lyrics3 tag in front of it, as the record has them.
bool readTrailingTags(TagFile& file, Ttagrec& tag, const TagCodec& codec)
{
    char tail[kTailSize];
    if (file.size() <= kTailSize || !file.readInto(file.size() - kTailSize, kTailSize, tail))
        return false;
    const char* id3 = tail + 9;
    if (std::memcmp(id3, "TAG", 3) != 0)
        return false;
    readId3v1Fields(id3, tag, codec);
    tag.hasId3v1 = true;
    const qint64 end = file.size() - kId3v1Size;
    if (std::memcmp(tail, "LYRICSEND", 9) == 0)
        readLyrics3v1(file, end, tag, codec);
    else if (std::memcmp(tail, "LYRICS200", 9) == 0)
        readLyrics3v2(file, end, tag, codec);
    return true;
}

// The whole ID3v2 tag at the start of the file, the header as already read
// and the rest in one read; empty when its stated size runs past the file.
QByteArray leadingId3v2Tag(TagFile& file, const Head& head)
{
    const QByteArray header = QByteArray::fromRawData(head.bytes, int(head.size));
    const std::optional<Id3v2Header> h = parseId3v2Header(header);
    if (!h || h->size > file.size() - kId3v2HeaderSize)
        return {};
    QByteArray whole(kId3v2HeaderSize + h->size, Qt::Uninitialized);
    std::memcpy(whole.data(), head.bytes, kId3v2HeaderSize);
    if (!file.readInto(kId3v2HeaderSize, h->size, whole.data() + kId3v2HeaderSize))
        return {};
    return whole;
}

bool readId3v2Tag(TagFile& file, const Head& head, Ttagrec& tag)
{
    const std::optional<Id3v2Values> values = readId3v2Values(leadingId3v2Tag(file, head));
    if (!values || values->frames.isEmpty())
        return false;
    applyId3v2Values(*values, tag);
    return true;
}

} // namespace

bool readTag(const QString& path, Ttagrec& tag, QString* openError, const TagFormat& format, QString* foreignFormat)
{
    tag.clear();
    if (foreignFormat)
        foreignFormat->clear();
    TagFile file;
    if (!file.openRead(path)) {
        if (openError)
            *openError = file.errorString();
        return false;
    }
    // Files of other formats carry tags of their own, read through TagLib;
    // what our readers would find in them (an ID3v1 block appended by a
    // careless tagger) is no tag of theirs.
    const QString other = foreignFormatOf(file);
    if (foreignFormat)
        *foreignFormat = other;
    if (!other.isEmpty()) {
        file.close();
        if (!readOtherFormatTag(path, other, tag))
            return false;
        tag.fileName = path;
        return true;
    }
    if (!readTagFrom(file, tag, format))
        return false;
    tag.fileName = path;
    return true;
}

bool readTagFrom(TagFile& file, Ttagrec& tag, const TagFormat& format)
{
    tag.clear();
    const Head head = file.size() > kTailSize || format.readId3v2 ? readHead(file) : Head();
    readId3v2Version(head, tag);
    const bool hasId3v1 = readTrailingTags(file, tag, format.codec);
    // The ID3v2 values come last: where the tag has them, they win over the
    // 30-byte texts of ID3v1.
    const bool hasId3v2 = format.readId3v2 && tag.id3v2Version && readId3v2Tag(file, head, tag);
    return hasId3v1 || hasId3v2;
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

namespace {

bool isId3v11(const QByteArray& t)
{
    return t.at(125) == 0 && t.at(126) != 0;
}

// A field keeps the bytes it had when they still read as its text: bytes a
// code page cannot give back (Shift-JIS bytes read as "?") stay as they
// are, and so does anything behind a field's end marker.
void putFieldKeeping(QByteArray& t, const QByteArray& old, int offset, const QString& text, int width,
                     const TagCodec& codec)
{
    if (!old.isEmpty()) {
        QString was;
        readField(was, old.constData() + offset, width, codec);
        if (was == text) {
            std::copy(old.begin() + offset, old.begin() + offset + width, t.begin() + offset);
            return;
        }
    }
    putField(t, offset, text, width, codec);
}

// The genre byte: the old one while the record reads it the same (so a byte
// the table does not know, or 255 for none, stays), else the record's, with
// "undefined" written as 255, which every reader takes for no genre.
char genreByte(const Ttagrec& tag, const QByteArray& old)
{
    if (!old.isEmpty() && qMin<int>(quint8(old.at(127)), kGenreUndefined) == tag.genre)
        return old.at(127);
    return isTableGenre(tag.genre) ? char(tag.genre) : char(0xFF);
}

} // namespace

QByteArray buildId3v1(const Ttagrec& tag, const TagCodec& codec, const QByteArray& oldTag)
{
    const QByteArray old = oldTag.size() == kId3v1Size && oldTag.startsWith(kTagMarker) ? oldTag : QByteArray();
    QByteArray t(kId3v1Size, '\0');
    std::copy(kTagMarker.begin(), kTagMarker.end(), t.begin());
    putFieldKeeping(t, old, 3, tag.title, 30, codec);
    putFieldKeeping(t, old, 33, tag.artist, 30, codec);
    putFieldKeeping(t, old, 63, tag.album, 30, codec);
    putFieldKeeping(t, old, 93, tag.year, 4, codec);
    const int track = trackByte(tag.track);
    const bool sameLayout = !old.isEmpty() && isId3v11(old) == (track != 0);
    putFieldKeeping(t, sameLayout ? old : QByteArray(), 97, tag.comment, track ? 28 : 30, codec);
    if (track) {
        t[125] = 0;
        t[126] = char(track);
    }
    t[127] = genreByte(tag, old);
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
// Tells a listening sink of a tail about to be overwritten in place. None
// to go on writing; else what the writer returns without writing: true for
// a dry run, false (with the reason in error) when it could not be recorded.
// A head of the same size may be overwritten in the same change (oldHead and
// newHead), before the tail.
std::optional<bool> announceInPlace(const QString& path, TagFile& file, qint64 start, const QByteArray& oldTail,
                                    const QByteArray& newTail, QString* error, const QByteArray& oldHead = {},
                                    const QByteArray& newHead = {})
{
    if (!tagChangesListened())
        return std::nullopt;
    TagChange change;
    change.path = path;
    change.oldSize = file.size();
    change.oldHead = oldHead;
    change.newHead = newHead;
    change.oldTail = oldTail;
    change.newTail = newTail;
    change.inPlace = true;
    // Only bytes the change keeps: never any of a head it overwrites.
    const qint64 kept = qBound<qint64>(0, start - oldHead.size(), TagChange::kKeptBeforeTail);
    if (!file.readAt(start - kept, kept, change.keptBeforeTail))
        return failWith(error, file.errorString());
    QString reason;
    switch (announceTagChange(change, &reason)) {
    case TagChangeSink::Verdict::Write:
        return std::nullopt;
    case TagChangeSink::Verdict::Skip:
        return true;
    case TagChangeSink::Verdict::Stop:
        break;
    }
    return failWith(error, reason);
}

// The tail written over the old one at start: room for a longer one taken
// first, the file cut behind a shorter one. A failure puts the old tail back.
bool writeTail(TagFile& file, qint64 start, const QByteArray& oldTail, const QByteArray& tail, QString* error)
{
    const qint64 oldSize = start + oldTail.size();
    const qint64 newSize = start + tail.size();
    const bool ok = (newSize <= oldSize || file.reserve(newSize)) && file.writeAt(start, tail)
                    && (newSize >= oldSize || file.resize(newSize));
    if (ok)
        return true;
    const QString reason = file.errorString();
    if (file.size() != oldSize)
        file.resize(oldSize);
    file.writeAt(start, oldTail);
    return failWith(error, reason);
}

bool replaceTail(const QString& path, TagFile& file, qint64 start, const QByteArray& tail, QString* error)
{
    const qint64 oldSize = file.size();
    QByteArray oldTail;
    if (!file.readAt(start, oldSize - start, oldTail))
        return failWith(error, file.errorString());
    if (oldTail == tail)
        return true; // nothing would change: no write, nothing to record
    if (const std::optional<bool> done = announceInPlace(path, file, start, oldTail, tail, error))
        return *done;
    return writeTail(file, start, oldTail, tail, error);
}

// An ID3v2 tag that keeps its size is written over the old one where it
// stands, then the trailing tags: no copy of the audio. The change is
// recorded ahead as one; a failure puts back what was written.
bool replaceHeadAndTail(const QString& path, TagFile& file, const QByteArray& oldHead, const QByteArray& newHead,
                        qint64 start, const QByteArray& tail, QString* error)
{
    QByteArray oldTail;
    QByteArray headNow;
    if (!file.readAt(start, file.size() - start, oldTail) || !file.readAt(0, oldHead.size(), headNow))
        return failWith(error, file.errorString());
    if (headNow != oldHead || newHead.size() != oldHead.size() || start < oldHead.size())
        return failWith(error, kChangedWhileWriting);
    if (const std::optional<bool> done = announceInPlace(path, file, start, oldTail, tail, error, oldHead, newHead))
        return *done;
    if (!file.writeAt(0, newHead)) {
        const QString reason = file.errorString();
        file.writeAt(0, oldHead);
        return failWith(error, reason);
    }
    if (oldTail == tail || writeTail(file, start, oldTail, tail, error))
        return true;
    file.writeAt(0, oldHead);
    return false;
}

} // namespace

namespace {

// The file's ID3v1 tag as it stands; empty when it has none.
QByteArray oldId3v1Of(TagFile& file)
{
    QByteArray old;
    if (file.size() < kId3v1Size || !file.readAt(file.size() - kId3v1Size, kId3v1Size, old) || !old.startsWith(kTagMarker))
        return {};
    return old;
}

// The new trailing tags; none when the format writes no ID3v1 tag into this
// file and no Lyrics3 tag needs one: its trailing tags then stay as they are.
std::optional<QByteArray> trailingTagsOf(const Ttagrec& tag, bool allowLyrics3, const TagFormat& format,
                                         const QByteArray& oldId3v1)
{
    const bool lyrics3 = allowLyrics3 && needsLyrics3(tag, format.codec);
    const bool id3v1 = format.writeId3v1 == Id3v1Write::Always
                       || (format.writeId3v1 == Id3v1Write::Existing && !oldId3v1.isEmpty());
    if (!lyrics3 && !id3v1)
        return std::nullopt;
    QByteArray tail;
    if (lyrics3)
        writeLyrics3v2(tail, tag, format.codec);
    tail += buildId3v1(tag, format.codec, oldId3v1);
    return tail;
}

// True also when the format leaves the file's trailing tags as they are.
bool writeTrailingTags(const QString& path, const Ttagrec& tag, bool respectReadOnly, bool allowLyrics3,
                       const TagFormat& format, QString* error)
{
    InPlaceWrite write(path, respectReadOnly);
    if (!write.open(error))
        return false;
    TagFile& file = write.file;
    if (!takesOurTags(file, error))
        return false;
    const std::optional<QByteArray> tail = trailingTagsOf(tag, allowLyrics3, format, oldId3v1Of(file));
    return !tail || replaceTail(path, file, trailingTagsStart(file), *tail, error);
}

// Where the old tags stand: the ID3v2 tag (with its footer) in front of the
// audio, the trailing tags behind it.
struct TagLayout {
    QByteArray id3v2; // the whole tag as it stands; empty when the file has none
    qint64 audioStart = 0;
    qint64 audioEnd = 0;
    QByteArray id3v1; // the ID3v1 tag as it stands; empty when the file has none
    int id3v1Genre = kGenreNone;
};

bool readLayout(const QString& path, TagLayout& layout, QString* error)
{
    TagFile file;
    if (!file.openRead(path))
        return failWith(error, file.errorString());
    if (!takesOurTags(file, error))
        return false;
    const std::optional<qint64> id3v2End = leadingId3v2End(file, error);
    if (!id3v2End)
        return false;
    // The tag's header states its size; a footer behind it is passed over.
    layout.audioStart = *id3v2End;
    if (layout.audioStart > 0 && !file.readAt(0, layout.audioStart, layout.id3v2))
        return failWith(error, file.errorString());
    // Trailing tags that would reach into the ID3v2 tag are not taken for any.
    layout.audioEnd = qMax(layout.audioStart, trailingTagsStart(file));
    if (layout.audioEnd <= file.size() - kId3v1Size)
        layout.id3v1 = oldId3v1Of(file);
    if (!layout.id3v1.isEmpty())
        layout.id3v1Genre = qMin<int>(quint8(layout.id3v1.at(127)), kGenreUndefined);
    return true;
}

// A new tag of the old one's size (it fits the padding): written in place
// while the file is still the one read.
bool writeId3v2InPlace(const QString& path, const TagLayout& layout, const QByteArray& id3v2,
                       const std::optional<QByteArray>& tail, const platform::FileVersion& readAs, bool respectReadOnly,
                       QString* error)
{
    InPlaceWrite write(path, respectReadOnly);
    if (!write.open(error))
        return false;
    TagFile& file = write.file;
    // Lifting the read-only state changed the status change time: the rest
    // tells whether anyone wrote since the layout was read.
    const std::optional<platform::FileVersion> now = platform::fileVersion(path);
    if (!now || now->inode != readAs.inode || now->size != readAs.size || now->modifiedNs != readAs.modifiedNs)
        return failWith(error, kChangedWhileWriting);
    QByteArray oldTail;
    if (!tail && !file.readAt(layout.audioEnd, file.size() - layout.audioEnd, oldTail))
        return failWith(error, file.errorString());
    return replaceHeadAndTail(path, file, layout.id3v2, id3v2, layout.audioEnd, tail.value_or(oldTail), error);
}

// The ID3v2 tag brought in step with the record and the trailing tags
// rebuilt: in place when the tag keeps its size, else in one rewrite of the
// whole file. A failure at any step leaves the file as it was.
bool writeWithId3v2(const QString& path, const Ttagrec& tag, bool respectReadOnly, bool allowLyrics3,
                    const TagFormat& format, QString* error)
{
    // The rewrite replaces the file only while it is the one read here.
    const std::optional<platform::FileVersion> readAs = platform::fileVersion(path);
    TagLayout layout;
    if (!readAs)
        return failWith(error, QStringLiteral("No such file"));
    if (!readLayout(path, layout, error))
        return false;
    const id3v2::Splice spliced = renderId3v2InStep(layout.id3v2, tag, layout.id3v1Genre, format.newId3v2Major);
    if (!spliced.refusal.isEmpty()) {
        // A tag we cannot change frame by frame is left as it is; the
        // trailing tags are still written, and the caller told what was not done.
        if (!writeTrailingTags(path, tag, respectReadOnly, allowLyrics3, format, error))
            return false;
        return failWith(error, spliced.refusal + QStringLiteral("; only the trailing tags were written"));
    }
    const QByteArray& id3v2 = spliced.tag;
    // A tag that stays byte for byte needs no copy of the file: only the
    // trailing tags may change, and they are written where they stand.
    if (id3v2 == layout.id3v2)
        return writeTrailingTags(path, tag, respectReadOnly, allowLyrics3, format, error);
    // Trailing tags the format does not write stay as they are.
    const std::optional<QByteArray> tail = trailingTagsOf(tag, allowLyrics3, format, layout.id3v1);
    if (id3v2.size() == layout.id3v2.size())
        return writeId3v2InPlace(path, layout, id3v2, tail, *readAs, respectReadOnly, error);
    // The rewrite gives the new file the old one's attributes, so a
    // read-only file needs no change of its own.
    if (respectReadOnly && isReadOnlyFile(path))
        return failWith(error, QStringLiteral("File is read-only"));
    const QString problem =
        rewriteAround(path, id3v2, layout.audioStart, tail ? layout.audioEnd : -1, tail.value_or(QByteArray()),
                      CopyName::AppendTilde, readAs);
    return problem.isEmpty() || failWith(error, problem);
}

bool startsWithId3v2(const QString& path)
{
    TagFile file;
    char head[3];
    return file.openRead(path) && file.readInto(0, 3, head) && std::memcmp(head, "ID3", 3) == 0;
}

} // namespace

QStringList unencodableMembers(const Ttagrec& tag, bool allowLyrics3, const TagCodec& codec, const Ttagrec* before)
{
    QStringList out;
    const bool keeps = before && before->hasId3v1;
    const auto check = [&](const char* name, QString Ttagrec::*member) {
        if (keeps && before->*member == tag.*member)
            return;
        bool lossy = false;
        codec.encode(tag.*member, &lossy);
        if (lossy)
            out << QLatin1String(name);
    };
    check("title", &Ttagrec::title);
    check("artist", &Ttagrec::artist);
    check("album", &Ttagrec::album);
    check("year", &Ttagrec::year);
    check("comment", &Ttagrec::comment);
    if (allowLyrics3 && needsLyrics3(tag, codec)) {
        check("author", &Ttagrec::author);
        check("info", &Ttagrec::info);
        check("lyrics", &Ttagrec::lyrics);
        check("images", &Ttagrec::images);
    }
    return out;
}

bool writeTag(const QString& path, const Ttagrec& tag, bool respectReadOnly, bool allowLyrics3, QString* error,
              const TagFormat& format)
{
    const bool withId3v2 = format.writeId3v2 == Id3v2Write::Always
        || (format.writeId3v2 == Id3v2Write::Existing && startsWithId3v2(path));
    if (withId3v2 && QFileInfo(path).isFile())
        return writeWithId3v2(path, tag, respectReadOnly, allowLyrics3, format, error);
    return writeTrailingTags(path, tag, respectReadOnly, allowLyrics3, format, error);
}

TagRewrite rewriteTag(const QString& path, Ttagrec& old, const std::function<std::optional<Ttagrec>(bool hasTag)>& decide,
                      bool respectReadOnly, bool allowLyrics3, const TagFormat& format)
{
    TagRewrite r;
    TagFile file;
    if (!file.openReadWrite(path) || !file.ownerWritable()) {
        // Read-only files have their own rules for the write (lifted or
        // respected); anything that cannot be opened is told by the read.
        file.close();
        r.hasTag = readTag(path, old, &r.openError, format);
        if (!r.openError.isEmpty())
            return r;
        const std::optional<Ttagrec> tag = decide(r.hasTag);
        r.decided = tag.has_value();
        if (r.decided)
            r.written = writeTag(path, *tag, respectReadOnly, allowLyrics3, &r.error, format);
        return r;
    }
    r.hasTag = readTagFrom(file, old, format);
    if (r.hasTag)
        old.fileName = path;
    const std::optional<Ttagrec> tag = decide(r.hasTag);
    r.decided = tag.has_value();
    if (!r.decided)
        return r;
    if (!takesOurTags(file, &r.error))
        return r;
    char head[3];
    const bool withId3v2 = format.writeId3v2 == Id3v2Write::Always
        || (format.writeId3v2 == Id3v2Write::Existing && file.readInto(0, 3, head) && std::memcmp(head, "ID3", 3) == 0);
    if (withId3v2) {
        file.close();
        r.written = writeWithId3v2(path, *tag, respectReadOnly, allowLyrics3, format, &r.error);
        return r;
    }
    const std::optional<QByteArray> tail = trailingTagsOf(*tag, allowLyrics3, format, oldId3v1Of(file));
    r.written = !tail || replaceTail(path, file, trailingTagsStart(file), *tail, &r.error);
    return r;
}

bool removeTrailingTags(const QString& path, bool respectReadOnly, QString* error)
{
    {
        // A file without trailing tags is not touched, not even its attributes.
        TagFile probe;
        if (!probe.openRead(path))
            return failWith(error, probe.errorString());
        if (!takesOurTags(probe, error))
            return false;
        if (trailingTagsStart(probe) == probe.size())
            return true;
    }
    InPlaceWrite write(path, respectReadOnly);
    if (!write.open(error))
        return false;
    TagFile& file = write.file;
    const qint64 start = trailingTagsStart(file);
    if (start == file.size())
        return true;
    QByteArray oldTail;
    if (!file.readAt(start, file.size() - start, oldTail))
        return failWith(error, file.errorString());
    if (const std::optional<bool> done = announceInPlace(path, file, start, oldTail, {}, error))
        return *done;
    if (!file.resize(start))
        return failWith(error, file.errorString());
    return true;
}

bool replaceFileTail(const QString& path, qint64 start, const QByteArray& tail, QString* error)
{
    InPlaceWrite write(path, false);
    if (!write.open(error))
        return false;
    TagFile& file = write.file;
    if (!takesOurTags(file, error))
        return false;
    if (start < 0 || start > file.size())
        return failWith(error, QStringLiteral("Offset beyond the end of the file"));
    return replaceTail(path, file, start, tail, error);
}

bool replaceFileHead(const QString& path, const QByteArray& expected, const QByteArray& head, QString* error)
{
    if (head.size() != expected.size())
        return failWith(error, QStringLiteral("A head of another size cannot be written in place"));
    InPlaceWrite write(path, false);
    if (!write.open(error))
        return false;
    TagFile& file = write.file;
    QByteArray now;
    if (!file.readAt(0, expected.size(), now))
        return failWith(error, file.errorString());
    if (now != expected)
        return failWith(error, QStringLiteral("File changed meanwhile; left as it is"));
    if (file.writeAt(0, head))
        return true;
    const QString reason = file.errorString();
    file.writeAt(0, expected);
    return failWith(error, reason);
}
