#include "undo/tagjournal.h"

#include "undo/besidelog.h"

#include "metadata/filerewrite.h"
#include "metadata/id3v1.h"
#include "metadata/tagfile.h"
#include "platform/filemove.h"
#include "undo/headdelta.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <charconv>
#include <optional>

// A change record, its fields in this order:
//   F, kind (P: tail replaced in place, R: file rewritten), path, copy path
//   (both base64 of UTF-8), old size, old and new head length, old and new
//   tail length, digests of the old head, the new head and the new tail,
//   the old head as a delta against the new one, the old tail (base64);
//   for a change in place, then the bytes it keeps in front of the tail
//   (base64; records of earlier versions end before it).
namespace {

enum Field {
    Kind = 1, Path, Copy, OldSize, OldHead, NewHead, OldTail, NewTail,
    OldHeadDigest, NewHeadDigest, NewTailDigest, HeadDelta, OldTailBytes, FieldCount,
    KeptBeforeTail = FieldCount
};

// A batch digests three or four short texts for every file; one hasher kept
// for the thread costs far less than a new one for each.
QByteArrayView sha1Of(QByteArrayView bytes)
{
    thread_local QCryptographicHash hasher(QCryptographicHash::Sha1);
    hasher.reset();
    hasher.addData(bytes);
    return hasher.resultView();
}

// Appends the first bytes of raw in lower-case hex.
void appendHex(QByteArray& out, QByteArrayView raw, qsizetype bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const qsizetype at = out.size();
    out.resize(at + 2 * bytes);
    char* p = out.data() + at;
    for (qsizetype i = 0; i < bytes; ++i) {
        const uchar c = uchar(raw[i]);
        *p++ = kDigits[c >> 4];
        *p++ = kDigits[c & 15];
    }
}

void appendDigest(QByteArray& out, QByteArrayView bytes)
{
    // A change in place has no heads: two of its three digests are this one.
    if (bytes.isEmpty()) {
        out += "da39a3ee5e6b4b0d3255bfef95601890afd80709";
        return;
    }
    const QByteArrayView sha1 = sha1Of(bytes);
    appendHex(out, sha1, sha1.size());
}

QByteArray digest(QByteArrayView bytes)
{
    QByteArray out;
    appendDigest(out, bytes);
    return out;
}

// The check that closes a record: a record cut short by a killed run fails
// it. The first 16 hex digits of the record's digest.
constexpr qsizetype kCheckBytes = 8;

QByteArray checkOf(QByteArrayView body)
{
    QByteArray check;
    appendHex(check, sha1Of(body), kCheckBytes);
    return check;
}

QByteArray sealed(QByteArray body)
{
    const QByteArray check = checkOf(body);
    body += '\t';
    body += check;
    body += "\r\n";
    return body;
}

// The fields of a sealed line; none when its check fails.
std::optional<QList<QByteArray>> opened(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const qsizetype tab = line.lastIndexOf('\t');
    if (tab < 0 || line.mid(tab + 1) != checkOf(QByteArrayView(line).first(tab)))
        return std::nullopt;
    line.truncate(tab);
    return line.split('\t');
}

QByteArray base64(const QString& text)
{
    return text.toUtf8().toBase64();
}

QString fromBase64(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromBase64(field));
}

// Bounds of what a record can describe: a file of up to 2^50 bytes, a head
// of up to an ID3v2 tag's largest size (a RIFF header is far smaller), and
// trailing tags of up to 16 MiB (ID3v1 and Lyrics3 hold far less).
constexpr qint64 kMaxFileSize = qint64(1) << 50;
constexpr qint64 kMaxHeadSize = (qint64(1) << 28) + 20;
constexpr qint64 kMaxTailSize = qint64(16) << 20;

struct Entry {
    bool inPlace = false;
    QString path;
    QString copyPath;
    qint64 oldSize = 0;
    qint64 oldHead = 0, newHead = 0, oldTail = 0, newTail = 0;
    QByteArray oldHeadDigest, newHeadDigest, newTailDigest;
    QByteArray headDelta;
    QByteArray oldTailBytes;
    QByteArray keptBeforeTail; // empty in records of earlier versions

    qint64 newSize() const { return oldSize - oldHead - oldTail + newHead + newTail; }
};

void appendNumber(QByteArray& out, qint64 n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end - digits);
}

// Written for every file of a batch ahead of its write: built in one buffer
// of the right size.
QByteArray encodeEntry(const TagChange& c)
{
    const QByteArray path = base64(c.path);
    const QByteArray copy = base64(c.copyPath);
    const QByteArray delta = c.oldHead.isEmpty() ? QByteArray() : encodeHeadDelta(c.oldHead, c.newHead);
    const QByteArray oldTail = c.oldTail.toBase64();
    // The numbers, the digests and the check take less than 256 bytes.
    QByteArray b;
    b.reserve(256 + path.size() + copy.size() + delta.size() + oldTail.size());
    b += "F\t";
    b += c.inPlace ? 'P' : 'R';
    const auto add = [&b](QByteArrayView text) {
        b += '\t';
        b += text;
    };
    add(path);
    add(copy);
    for (const qint64 n : {c.oldSize, qint64(c.oldHead.size()), qint64(c.newHead.size()), qint64(c.oldTail.size()),
                           qint64(c.newTail.size())}) {
        b += '\t';
        appendNumber(b, n);
    }
    for (const QByteArray* bytes : {&c.oldHead, &c.newHead, &c.newTail}) {
        b += '\t';
        appendDigest(b, *bytes);
    }
    add(delta);
    add(oldTail);
    if (c.inPlace && !c.keptBeforeTail.isEmpty())
        add(c.keptBeforeTail.toBase64());
    return sealed(std::move(b));
}

std::optional<Entry> decodeEntry(const QByteArray& line)
{
    const auto f = opened(line);
    if (!f || (f->size() != FieldCount && f->size() != FieldCount + 1) || f->at(0) != "F")
        return std::nullopt;
    Entry e;
    e.inPlace = f->at(Kind) == "P";
    e.path = fromBase64(f->at(Path));
    e.copyPath = fromBase64(f->at(Copy));
    bool ok = true;
    // Numbers past these bounds are no record of ours; within them no sum
    // of them can overflow.
    const auto number = [&](Field i, qint64 bound) {
        bool good = false;
        const qint64 n = f->at(i).toLongLong(&good);
        ok = ok && good && n >= 0 && n <= bound;
        return n;
    };
    e.oldSize = number(OldSize, kMaxFileSize);
    e.oldHead = number(OldHead, kMaxHeadSize);
    e.newHead = number(NewHead, kMaxHeadSize);
    e.oldTail = number(OldTail, kMaxTailSize);
    e.newTail = number(NewTail, kMaxTailSize);
    e.oldHeadDigest = f->at(OldHeadDigest);
    e.newHeadDigest = f->at(NewHeadDigest);
    e.newTailDigest = f->at(NewTailDigest);
    e.headDelta = f->at(HeadDelta);
    e.oldTailBytes = QByteArray::fromBase64(f->at(OldTailBytes));
    if (f->size() > KeptBeforeTail)
        e.keptBeforeTail = QByteArray::fromBase64(f->at(KeptBeforeTail));
    if (!ok || e.path.isEmpty() || e.oldHead + e.oldTail > e.oldSize || e.oldTailBytes.size() != e.oldTail
        || e.keptBeforeTail.size() > TagChange::kKeptBeforeTail || e.keptBeforeTail.size() > e.oldSize - e.oldTail)
        return std::nullopt;
    return e;
}

// Bytes [from, from + size) of the file at path, or none.
std::optional<QByteArray> readRange(const QString& path, qint64 from, qint64 size)
{
    TagFile file;
    QByteArray out;
    if (!file.openRead(path) || !file.readAt(from, size, out))
        return std::nullopt;
    return out;
}

qint64 sizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

enum class FileState { Written, NotWritten, Torn, Changed, Missing };

// An in-place write goes: room taken (the file grows, zeros behind the old
// tail), the new tail written, the file cut to its new size. A run killed
// between the steps leaves one of the torn forms.
FileState tailState(const Entry& e)
{
    const qint64 size = sizeOf(e.path);
    if (size < 0)
        return FileState::Missing;
    const qint64 start = e.oldSize - e.oldTail;
    if (size != e.oldSize && size != e.newSize())
        return FileState::Changed;
    // Whatever state the tail is in, the bytes in front of it are the ones
    // the change kept: else this is another file of the same size.
    const qint64 kept = e.keptBeforeTail.size();
    if (kept > 0 && readRange(e.path, start - kept, kept) != e.keptBeforeTail)
        return FileState::Changed;
    const std::optional<QByteArray> now = readRange(e.path, start, size - start);
    if (!now)
        return FileState::Changed;
    if (size == e.newSize() && digest(*now) == e.newTailDigest)
        return FileState::Written;
    if (size == e.oldSize && *now == e.oldTailBytes)
        return FileState::NotWritten;
    if (size > e.oldSize && now->startsWith(e.oldTailBytes)
        && now->sliced(e.oldTail) == QByteArray(size - e.oldSize, '\0'))
        return FileState::Torn;
    if (size == e.oldSize && e.newTail < e.oldTail && now->size() == e.oldTail
        && digest(now->first(e.newTail)) == e.newTailDigest && now->sliced(e.newTail) == e.oldTailBytes.sliced(e.newTail))
        return FileState::Torn;
    // An undo that grows the file back takes its room first: killed before
    // it wrote the old tail, the file holds the new tail and zeros up to its
    // old size.
    if (size == e.oldSize && e.oldSize > e.newSize() && now->size() == e.oldTail
        && digest(now->first(e.newTail)) == e.newTailDigest
        && now->sliced(e.newTail) == QByteArray(e.oldSize - e.newSize(), '\0'))
        return FileState::Torn;
    return FileState::Changed;
}

bool rangeHas(const QString& path, qint64 from, qint64 size, const QByteArray& wantedDigest)
{
    const std::optional<QByteArray> bytes = readRange(path, from, size);
    return bytes && digest(*bytes) == wantedDigest;
}

enum class HeadState { None, Old, New, Changed };

// An in-place change may also overwrite an ID3v2 tag of the same size
// where it stands: first the head, then the tail (and an undo the other way
// round, tail first).
HeadState headState(const Entry& e)
{
    if (e.oldHead == 0)
        return HeadState::None;
    if (e.newHead != e.oldHead)
        return HeadState::Changed; // no record of ours
    const std::optional<QByteArray> now = readRange(e.path, 0, e.newHead);
    if (!now)
        return HeadState::Changed;
    const QByteArray d = digest(*now);
    return d == e.newHeadDigest ? HeadState::New : d == e.oldHeadDigest ? HeadState::Old : HeadState::Changed;
}

FileState inPlaceState(const Entry& e)
{
    const FileState tail = tailState(e);
    switch (headState(e)) {
    case HeadState::None:
        return tail;
    case HeadState::Changed:
        return tail == FileState::Missing ? tail : FileState::Changed;
    case HeadState::New:
        // Killed between the head and the tail: the head still to put back.
        return tail == FileState::NotWritten ? FileState::Torn : tail;
    case HeadState::Old:
        // An undo killed after it put the head back never happens (the tail
        // goes first); a new tail behind an old head is someone else's.
        return tail == FileState::NotWritten ? tail : tail == FileState::Missing ? tail : FileState::Changed;
    }
    return FileState::Changed;
}

FileState rewriteState(const Entry& e)
{
    const qint64 size = sizeOf(e.path);
    if (size < 0)
        return FileState::Missing;
    if (size == e.newSize() && rangeHas(e.path, 0, e.newHead, e.newHeadDigest)
        && rangeHas(e.path, size - e.newTail, e.newTail, e.newTailDigest))
        return FileState::Written;
    if (size == e.oldSize && rangeHas(e.path, 0, e.oldHead, e.oldHeadDigest)
        && readRange(e.path, size - e.oldTail, e.oldTail) == e.oldTailBytes)
        return FileState::NotWritten;
    return FileState::Changed;
}

// Whether the file at a is the first bytes of the file at b from offset bFrom.
bool isPrefixOf(QFile& a, qint64 aFrom, QFile& b, qint64 bFrom, qint64 size)
{
    if (!a.seek(aFrom) || !b.seek(bFrom))
        return false;
    constexpr qint64 kBlock = 1 << 16;
    for (qint64 left = size; left > 0;) {
        const qint64 n = qMin(left, kBlock);
        const QByteArray x = a.read(n);
        if (x.size() != n || b.read(n) != x)
            return false;
        left -= n;
    }
    return true;
}

// A copy that a killed rewrite left beside a file it never replaced holds
// the start of the new contents: the new head, then the file's own bytes.
// Only such a copy is removed; anything else under its name is someone's.
void removeStaleCopy(const Entry& e)
{
    // The copy's name comes from the file's, never from the record alone: a
    // damaged record cannot point this at any other file.
    const QFileInfo target(e.path);
    const QString real = target.isSymLink() ? target.canonicalFilePath() : e.path;
    if (e.copyPath != rewriteCopyPath(real, CopyName::AppendTilde) && e.copyPath != rewriteCopyPath(real, CopyName::PrefixTilde))
        return;
    const QString copy = e.copyPath;
    const QFileInfo info(copy);
    if (copy.isEmpty() || !info.isFile() || info.isSymLink())
        return;
    const qint64 size = info.size();
    // Killed before its first block was written: nothing of anyone's is in it.
    if (size == 0) {
        QFile::remove(copy);
        return;
    }
    // Cut anywhere in the file's own bytes, or whole (killed before it
    // took the file's place): its tail then is the one recorded.
    const qint64 body = e.oldSize - e.oldHead - e.oldTail;
    const bool whole = size == e.newSize();
    if (size < e.newHead || (size > e.newHead + body && !whole) || !rangeHas(copy, 0, e.newHead, e.newHeadDigest)
        || (whole && !rangeHas(copy, size - e.newTail, e.newTail, e.newTailDigest)))
        return;
    QFile c(copy);
    QFile f(e.path);
    if (c.open(QIODevice::ReadOnly) && f.open(QIODevice::ReadOnly)
        && isPrefixOf(c, e.newHead, f, e.oldHead, qMin(size - e.newHead, body))) {
        c.close();
        QFile::remove(copy);
    }
}

QString cannotRebuild()
{
    return QStringLiteral("its old tags cannot be rebuilt from the journal; left as it is");
}

// The old head, built from the new one the file holds and the journal's
// delta; none when that does not give back the head recorded.
std::optional<QByteArray> rebuiltHead(const Entry& e, const std::optional<QByteArray>& newHead)
{
    std::optional<QByteArray> oldHead = newHead ? decodeHeadDelta(e.headDelta, *newHead, e.oldHead) : std::nullopt;
    if (!oldHead || oldHead->size() != e.oldHead || digest(*oldHead) != e.oldHeadDigest)
        return std::nullopt;
    return oldHead;
}

// Puts the old head back over the new one where it stands (an in-place
// change of a head of the same size); nothing to do when it is back already.
QString restoreHeadInPlace(const Entry& e)
{
    if (headState(e) != HeadState::New)
        return {};
    const std::optional<QByteArray> newHead = readRange(e.path, 0, e.newHead);
    const std::optional<QByteArray> oldHead = rebuiltHead(e, newHead);
    if (!oldHead)
        return cannotRebuild();
    QString error;
    return replaceFileHead(e.path, *newHead, *oldHead, &error) ? QString() : error;
}

// The old tail put back in place; nothing to do when it is back already.
QString restoreTail(const Entry& e)
{
    if (tailState(e) == FileState::NotWritten)
        return {};
    const qint64 tailStart = e.oldSize - e.oldTail;
    // A file that shrinks back is rewritten whole: in place, a kill between
    // writing the old tail and cutting the file would leave a state that
    // cannot be told from someone else's change. Growing back in place has
    // its torn form recognised above.
    if (e.newSize() > e.oldSize)
        return rewriteAround(e.path, {}, 0, tailStart, e.oldTailBytes);
    QString error;
    return replaceFileTail(e.path, tailStart, e.oldTailBytes, &error) ? QString() : error;
}

QString restoreRewrite(const Entry& e)
{
    const std::optional<QByteArray> oldHead = rebuiltHead(e, readRange(e.path, 0, e.newHead));
    if (!oldHead)
        return cannotRebuild();
    return rewriteAround(e.path, *oldHead, e.newHead, e.newSize() - e.newTail, e.oldTailBytes);
}

// An in-place change is put back tail first, then head, so that a kill in
// between leaves the state of a change killed between head and tail.
QString restore(const Entry& e)
{
    if (!e.inPlace)
        return restoreRewrite(e);
    // Known before the tail is touched: a file whose head cannot come back
    // keeps its new tail too, rather than end as half old, half new.
    if (headState(e) == HeadState::New && !rebuiltHead(e, readRange(e.path, 0, e.newHead)))
        return cannotRebuild();
    if (const QString tail = restoreTail(e); !tail.isEmpty())
        return tail;
    return restoreHeadInPlace(e);
}

// Puts one change back; "" when done or when nothing was to be done.
QString undoEntry(const Entry& e)
{
    switch (e.inPlace ? inPlaceState(e) : rewriteState(e)) {
    case FileState::Written:
    case FileState::Torn:
        return restore(e);
    case FileState::NotWritten:
        // Recorded ahead of a write that never came.
        removeStaleCopy(e);
        return {};
    case FileState::Missing:
        return QStringLiteral("no longer there; nothing put back");
    case FileState::Changed:
        break;
    }
    return QStringLiteral("changed since the tag batch; left as it is");
}

// The next line of f, of which at most keep bytes are held: the rest of a
// longer line is read past a block at a time, never held whole. whole tells
// whether the line came back complete.
QByteArray cappedLine(QFile& f, qint64 keep, bool& whole)
{
    QByteArray line;
    whole = true;
    char block[1 << 14];
    while (!f.atEnd()) {
        const qint64 n = f.readLine(block, sizeof block);
        if (n <= 0)
            break;
        if (line.size() + n <= keep)
            line.append(block, n);
        else
            whole = false;
        if (block[n - 1] == '\n')
            break;
    }
    return line;
}

QList<QByteArray> linesFrom(const QString& path, qint64 offset, qint64 maxLine)
{
    QList<QByteArray> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return lines;
    // A line past the journal's bound is no record it wrote.
    while (!f.atEnd()) {
        bool whole = true;
        QByteArray line = cappedLine(f, maxLine, whole);
        lines.append(whole ? std::move(line) : QByteArray());
    }
    return lines;
}

} // namespace

QString TagJournal::pathBeside(const QString& logPath)
{
    return pathBesideLog(logPath, QStringLiteral("tags"));
}

TagJournal::TagJournal(QString path) : path_(std::move(path)) {}

QList<TagJournalBatch> TagJournal::batches() const
{
    QList<TagJournalBatch> out;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // Only a line's start tells a change from a batch, and batch lines are
    // short: no change record is held whole here.
    constexpr qint64 kBatchLineBound = 1 << 16;
    while (!f.atEnd()) {
        const qint64 at = f.pos();
        bool whole = true;
        const QByteArray line = cappedLine(f, kBatchLineBound, whole);
        if (line.startsWith("F\t")) {
            if (!out.isEmpty())
                ++out.last().files;
            continue;
        }
        const auto fields = whole ? opened(line) : std::nullopt;
        if (!fields || fields->size() != 3 || fields->at(0) != "B")
            continue;
        TagJournalBatch b;
        b.anchor = qMax(0, fields->at(1).toInt());
        b.header = fromBase64(fields->at(2));
        b.offset = at;
        out.append(b);
    }
    return out;
}

int TagJournal::append(const QByteArray& line)
{
    if (!file_.isOpen())
        if (const int e = file_.open(path_, QByteArrayLiteral("\r\n")))
            return e;
    return file_.append(line);
}

int TagJournal::beginBatch(const QString& header, int anchor, int keep)
{
    const QList<TagJournalBatch> all = batches();
    const qsizetype drop = all.size() - qMax(0, keep - 1);
    if (drop > 0 && !dropBatchesBefore(all, drop).isEmpty())
        return EIO;
    const int e = append(sealed("B\t" + QByteArray::number(anchor) + '\t' + base64(header)));
    batchStart_ = e == 0 ? file_.lastStart() : -1;
    return e;
}

QString TagJournal::record(const TagChange& change)
{
    const QByteArray line = encodeEntry(change);
    if (file_.isOpen() && file_.end() + line.size() > maxBytes_ && batchStart_ > 0) {
        // Room is made from the oldest batches; the running one stays whole.
        const QList<TagJournalBatch> all = batches();
        file_.close();
        const QString error = dropBatchesBefore(all, all.size() - 1);
        if (!error.isEmpty())
            return error;
        batchStart_ = 0;
        if (const int e = file_.open(path_, QByteArrayLiteral("\r\n")))
            return platform::errorText(e);
    }
    if (file_.isOpen() && file_.end() + line.size() > maxBytes_)
        return QStringLiteral("the tag journal would pass its bound of %1 MB; the batch stopped here")
            .arg(maxBytes_ >> 20);
    const int e = append(line);
    return e == 0 ? QString() : platform::errorText(e);
}

void TagJournal::endBatch()
{
    file_.close();
    batchStart_ = -1;
}

void TagJournal::dropEmptyLatestBatch()
{
    const QList<TagJournalBatch> all = batches();
    if (!all.isEmpty() && all.last().files == 0)
        cutAt(all.last().offset);
}

QString TagJournal::dropBatchesBefore(const QList<TagJournalBatch>& all, qsizetype first)
{
    file_.close();
    if (first <= 0)
        return {};
    if (first >= all.size())
        return QFile::remove(path_) || !QFile::exists(path_) ? QString() : QStringLiteral("cannot delete the tag journal");
    QFile in(path_);
    QFile out(path_ + QStringLiteral("neu"));
    if (!in.open(QIODevice::ReadOnly) || !in.seek(all.at(first).offset)
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        ok = !block.isEmpty() && out.write(block) == block.size();
    }
    ok = ok && platform::flushToDisk(out);
    out.close();
    const int replaced = ok ? platform::replaceFile(out.fileName(), path_) : EIO;
    if (replaced != 0) {
        QFile::remove(out.fileName());
        return platform::errorText(replaced);
    }
    return {};
}

QString TagJournal::cutAt(qint64 offset)
{
    file_.close();
    if (offset == 0)
        return QFile::remove(path_) || !QFile::exists(path_) ? QString() : QStringLiteral("cannot delete the tag journal");
    QFile f(path_);
    return f.resize(offset) ? QString() : f.errorString();
}

TagJournal::UndoStatus TagJournal::undoLatest(QStringList* failures)
{
    endBatch();
    const QList<TagJournalBatch> all = batches();
    if (all.isEmpty())
        return UndoStatus::NoBatch;
    QList<QByteArray> lines = linesFrom(path_, all.last().offset, maxBytes_);
    for (qsizetype i = lines.size() - 1; i >= 1; --i) {
        const std::optional<Entry> e = decodeEntry(lines.at(i));
        if (!e)
            continue; // cut short by a killed run: its write never began
        if (const QString problem = undoEntry(*e); !problem.isEmpty() && failures)
            *failures << e->path << problem;
    }
    if (const QString error = cutAt(all.last().offset); !error.isEmpty()) {
        if (failures)
            *failures << path_ << QStringLiteral("the tag journal could not be cut (%1); the batch stays in it").arg(error);
        return UndoStatus::Stuck;
    }
    return UndoStatus::Undone;
}

void TagJournal::clear()
{
    endBatch();
    QFile::remove(path_);
}
