#include "undo/undolog.h"

#include "config/appfolder.h"
#include "config/textfile.h"
#include "platform/filemove.h"
#include "platform/lockfile.h"
#include "platform/utf8.h"
#include "undo/moveentry.h"
#include "undo/undologscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <cerrno>

namespace {

bool isHeader(const QString& line)
{
    return line.startsWith(QLatin1Char('['));
}

qsizetype lastHeaderIndex(const QStringList& lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (isHeader(lines.at(i)))
            return i;
    return -1;
}

QString historyItem(const UndoBatch& b)
{
    return b.tags ? kTagBatchMark + b.header : b.header;
}

bool hasHeader(const QStringList& lines, qsizetype end)
{
    for (qsizetype i = 0; i < end; ++i)
        if (isHeader(lines.at(i)))
            return true;
    return false;
}

// Folders only, no file anywhere below: what renames leave behind when they
// had to create the folders of their targets.
bool onlyEmptyFolders(const QString& path, int depth = 0)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || depth > 64)
        return false;
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        if (!onlyEmptyFolders(e.filePath(), depth + 1))
            return false;
    return true;
}

bool removeEmptyFolders(const QString& path)
{
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        if (!removeEmptyFolders(e.filePath()))
            return false;
    return QDir().rmdir(path);
}

// Folders that renames created for their targets may stand where a folder
// is to come back to; holding no file, they give way.
int moveBack(const QString& from, const QString& to, platform::MoveInFolder& mover)
{
    const int e = moveEntry(from, to, &mover);
    if ((e != EEXIST && e != ENOTEMPTY) || !QFileInfo(from).isDir() || !onlyEmptyFolders(to))
        return e;
    if (!removeEmptyFolders(to))
        return e;
    mover.forget();
    return moveEntry(from, to, &mover);
}

// Record lines are full paths. A relative one means the lines no longer pair
// up (a name with a line break split its record): moving anything by them
// would be a guess.
bool recordsAreAbsolute(const QStringList& lines, qsizetype from)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (!QDir::isAbsolutePath(lines.at(i)))
            return false;
    return true;
}

// Older batches up to this size are written anew when the latest one goes.
constexpr qint64 kCutFrom = qint64(64) << 10;

const QString kMalformed = QStringLiteral(
    "malformed batch: a record line is not a full path, so its renames cannot be paired safely; nothing of it was "
    "moved back and it stays in the undo log");

QString busyText(const QString& lockPath)
{
    return QStringLiteral("the undo log is in use by another batch or undo (lock %1); try again when it has finished")
        .arg(lockPath);
}

} // namespace

QString composeBatchHeader(const QString& folder, const QDateTime& when)
{
    return QLatin1Char('[') + when.toString(QStringLiteral("dd.MM.yy")) + when.toString(QStringLiteral("hh:mm:ss"))
           + folder + QLatin1Char(']');
}

std::optional<BatchHeaderParts> parseBatchHeader(const QString& header)
{
    static const QRegularExpression re(QStringLiteral("^\\[(\\d\\d\\.\\d\\d\\.\\d\\d)(\\d\\d:\\d\\d:\\d\\d)(.*)\\]$"));
    const QRegularExpressionMatch m = re.match(header);
    if (!m.hasMatch())
        return std::nullopt;
    return BatchHeaderParts{m.captured(1), m.captured(2), m.captured(3)};
}

QString UndoLog::defaultPath()
{
    return stateFolder() + QStringLiteral("mp3quillbeck.log");
}

UndoLog::UndoLog(QString path)
    : path_(std::move(path)), journal_(TagJournal::pathBeside(path_)), folders_(CreatedFolders::pathBeside(path_))
{
}

UndoLog::~UndoLog() = default;

QString UndoLog::hold()
{
    if (holdDepth_ > 0) {
        ++holdDepth_;
        return {};
    }
    auto lock = std::make_unique<QLockFile>(lockPath());
    // A batch may run for minutes; only a dead holder makes a lock stale:
    // one whose process is gone, or one killed before it wrote who it was.
    lock->setStaleLockTime(0);
    platform::removeAbandonedLockFile(lockPath());
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError) {
        if (busyNotice_)
            busyNotice_(QStringLiteral("Waiting for another batch or undo on the undo log to finish..."));
        lock->tryLock(lockWaitMs_);
    }
    if (!lock->isLocked()) {
        if (lock->error() == QLockFile::LockFailedError)
            return busyText(lockPath());
        // No lock can be made where the log is (a missing or read-only
        // folder): the log cannot be written either, and its writes will
        // say why.
        lock.reset();
    }
    lock_ = std::move(lock);
    holdDepth_ = 1;
    return {};
}

void UndoLog::release()
{
    if (holdDepth_ == 0 || --holdDepth_ > 0)
        return;
    scan_.reset();
    file_.close();
    lock_.reset();
}

int UndoLog::append(const QByteArray& data)
{
    scan_.reset();
    UndoLogHold held(*this);
    if (!held.error().isEmpty())
        return EBUSY;
    if (!file_.isOpen())
        if (const int e = file_.open(path_, QByteArrayLiteral("\r\n")))
            return e;
    return file_.append(data);
}

QStringList UndoLog::readLog(bool* exists) const
{
    bool ok = false;
    QStringList lines = textfile::readLines(path_, &ok);
    if (exists)
        *exists = ok;
    return lines;
}

void UndoLog::setState(QStringList headers, bool enabled)
{
    headers_ = std::move(headers);
    enabled_ = enabled;
    if (changed_)
        changed_();
}

QString UndoLog::writeBatchHeader(const QString& folder, const QDateTime& when)
{
    QString header;
    appendBatchHeader(folder, when, &header);
    return header;
}

int UndoLog::appendBatchHeader(const QString& folder, const QDateTime& when, QString* header)
{
    const QString h = composeBatchHeader(folder, when);
    if (header)
        *header = h;
    if (const int e = append(textfile::encodeLine(h)))
        return e;
    folders_.beginBatch(h);
    QStringList headers = headers_;
    headers.prepend(h);
    setState(std::move(headers), true);
    return 0;
}

bool UndoLog::appendPair(const QString& oldPath, const QString& newPath)
{
    return recordPair(oldPath, newPath) == 0;
}

int UndoLog::recordPair(const QString& oldPath, const QString& newPath)
{
    // One buffer for every pair of a batch: no allocation per rename.
    pairBuffer_.resize(platform::utf8Capacity(oldPath) + platform::utf8Capacity(newPath) + 4);
    char* p = platform::toUtf8(oldPath, pairBuffer_.data());
    *p++ = '\r';
    *p++ = '\n';
    p = platform::toUtf8(newPath, p);
    *p++ = '\r';
    *p++ = '\n';
    pairBuffer_.truncate(p - pairBuffer_.constData());
    return append(pairBuffer_);
}

void UndoLog::dropLastPair()
{
    scan_.reset();
    UndoLogHold held(*this);
    if (!held.error().isEmpty() || file_.dropLast() != 0 || file_.end() > 0)
        return;
    // The pair was all the log held: as if it had never been written.
    file_.close();
    QFile::remove(path_);
}

QString UndoLog::lastBatchHeader() const
{
    const UndoLogScan scan = scanned();
    return scan.lastHeader < 0 ? QString() : readUndoLogLine(path_, scan.lastHeader, scan.utf8);
}

bool UndoLog::undoLastBatch(RenameObserver* observer, QStringList* failures)
{
    return undoLatestBatch(observer, failures) != UndoStatus::NoLog;
}

UndoLog::UndoStatus UndoLog::undoLatestBatch(RenameObserver* observer, QStringList* failures)
{
    UndoLogHold held(*this);
    if (!held.error().isEmpty()) {
        if (failures)
            *failures << path_ << held.error();
        return UndoStatus::Busy;
    }
    // Scanned once, and only the latest batch read into lines: the log
    // cannot change while it is held, and the older batches may be many.
    const UndoLogScan scan = scanned();
    // A tag batch made after the log's last rename batch is the newest.
    const QList<TagJournalBatch> tagBatches = journal_.batches();
    if (!tagBatches.isEmpty() && tagBatches.last().anchor >= scan.headers)
        return undoTagBatch(failures);
    if (!scan.exists)
        return UndoStatus::NoLog;
    // The latest batch starts at the last header, even when an older batch
    // carries the same header text.
    bool read = true;
    QStringList lines = scan.lastHeader < 0 ? QStringList() : latestBatchLines(scan, &read);
    // A last line cut off by a crash while it was written: its rename never
    // happened, and the cut path may name another file altogether.
    if (lines.size() > 1 && !scan.endsWithLineEnd)
        lines.removeLast();
    if (!read || !scan.error.isEmpty()) {
        // Taking the batch off the log without its renames moved back would
        // leave files no undo could find.
        if (failures)
            *failures << path_ << QStringLiteral("the undo log could not be read; the batch stays in it");
        return UndoStatus::Stuck;
    }
    // A header that does not close on its own line was split by a line
    // break: pairing the lines behind it would move files to wrong places.
    if (!lines.isEmpty() && (!lines.first().endsWith(QLatin1Char(']')) || !recordsAreAbsolute(lines, 1))) {
        if (failures)
            *failures << lines.first() << kMalformed;
        return UndoStatus::Malformed;
    }
    QStringList movedBack;
    platform::MoveInFolder mover;
    // Newest rename first, so that chains (a->b, then b->c) unwind.
    const qsizetype pairs = lines.isEmpty() ? 0 : (lines.size() - 1) / 2;
    for (qsizetype p = pairs - 1; p >= 0; --p) {
        const QString& from = lines.at(2 + 2 * p);
        const QString& to = lines.at(1 + 2 * p);
        const int e = moveBack(from, to, mover);
        // Recorded ahead of a rename that never came: a batch killed
        // between the two, or a failed rename whose record stayed.
        if (e == ENOENT && platform::entryExists(to) && !platform::entryExists(from))
            continue;
        if (e != 0) {
            if (failures)
                *failures << from << platform::errorText(e);
            continue;
        }
        movedBack << to;
        if (observer)
            observer->restored(from, to);
    }
    if (const QString error = removeLatestBatch(scan); !error.isEmpty()) {
        // Said, with every file already back: a second undo of the same
        // batch finds them there and moves nothing.
        if (failures) {
            *failures << path_ << QStringLiteral("the undo log could not be rewritten (%1); the batch stays in it").arg(error);
            for (const QString& path : movedBack)
                *failures << path << QStringLiteral("moved back, though its batch is still in the undo log");
        }
        return UndoStatus::Stuck;
    }
    if ((!removeCreatedFolders_ || removeCreatedFolders_()) && !lines.isEmpty())
        if (const QString error = folders_.removeEmpty(lines.first()); !error.isEmpty() && failures)
            *failures << folders_.path()
                      << QStringLiteral("the list of created folders could not be rewritten (%1)").arg(error);
    return UndoStatus::Undone;
}

UndoLogScan UndoLog::scanned() const
{
    // While the log is held only this object writes it, and every write
    // forgets the scan.
    if (holdDepth_ > 0 && scan_)
        return *scan_;
    UndoLogScan scan = scanUndoLog(path_);
    if (holdDepth_ > 0)
        scan_ = std::make_unique<UndoLogScan>(scan);
    return scan;
}

QStringList UndoLog::latestBatchLines(const UndoLogScan& scan, bool* ok) const
{
    return readUndoLogFrom(path_, scan.lastHeader, scan.utf8, ok);
}

void UndoLog::removeLatestBatch()
{
    UndoLogHold held(*this);
    const UndoLogScan scan = scanned();
    if (scan.exists)
        removeLatestBatch(scan);
}

QString UndoLog::removeLatestBatch(const UndoLogScan& scan)
{
    scan_.reset();
    // A long log whose older batches stand byte for byte as a rewrite of
    // their lines would write them is cut at the latest batch instead: the
    // same result without copying megabytes. A kill cannot lose the older
    // batches, as they are never written; the cut happens whole or not at
    // all. A short one goes the way it always went.
    const bool onlyBatch = scan.lastHeader >= 0 && scan.lastHeader == scan.contentStart;
    const bool cut = scan.prefixAsWritten && scan.lastHeader >= kCutFrom;
    if (scan.error.isEmpty() && (onlyBatch || cut)) {
        file_.close();
        if (onlyBatch) {
            QFile log(path_);
            if (!log.remove())
                return log.errorString();
        } else if (const QString error = truncateUndoLog(path_, scan.lastHeader); !error.isEmpty()) {
            return error;
        }
        // What a rewrite leaves: no temporary file beside the log.
        QFile::remove(tempPath());
        QStringList headers = headers_;
        if (!headers.isEmpty())
            headers.removeFirst();
        setState(std::move(headers), scan.headers > 1 || !journal_.batches().isEmpty());
        return {};
    }
    bool exists = false;
    const QStringList lines = readLog(&exists);
    return exists ? removeLatestBatch(lines) : QString();
}

QString UndoLog::removeLatestBatch(const QStringList& lines)
{
    scan_.reset();
    // The file is replaced or deleted below; appends must reopen it.
    file_.close();
    const qsizetype start = lastHeaderIndex(lines);
    QStringList headers = headers_;
    if (!headers.isEmpty())
        headers.removeFirst();
    const bool tagBatchesLeft = !journal_.batches().isEmpty();
    if (start < 0) {
        // Only pairs that belong to no batch: they stay.
        setState(std::move(headers), tagBatchesLeft);
        return {};
    }
    if (start == 0) {
        QFile log(path_);
        if (!log.remove())
            return log.errorString();
        QFile::remove(tempPath());
        setState(std::move(headers), tagBatchesLeft);
        return {};
    }
    QFile temp(tempPath());
    bool written = temp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
        QByteArray data;
        for (qsizetype i = 0; i < start; ++i)
            data += textfile::encodeLine(lines.at(i));
        written = temp.write(data) == data.size() && platform::flushToDisk(temp);
        temp.close();
    }
    const int replaced = written ? platform::replaceFile(tempPath(), path_) : 0;
    if (!written || replaced != 0) {
        // The log keeps the batch; so does the header list.
        const QString reason = written ? platform::errorText(replaced) : temp.errorString();
        QFile::remove(tempPath());
        return reason;
    }
    setState(std::move(headers), hasHeader(lines, start) || tagBatchesLeft);
    return {};
}

int UndoLog::undoThrough(int index, RenameObserver* observer, QStringList* failures)
{
    if (index < 0 || index >= headers_.size())
        return 0;
    UndoLogHold held(*this);
    if (!held.error().isEmpty()) {
        if (failures)
            *failures << path_ << held.error();
        return 0;
    }
    const QString header = headers_.at(index);
    // Equal headers in the list stand for the same number of equal headers
    // at the end of the log: the rank picks the one meant.
    int rank = 0;
    for (int i = 0; i <= index; ++i)
        rank += headers_.at(i) == header ? 1 : 0;
    const QList<UndoBatch> all = history(readLog());
    int batches = 0;
    int seen = 0;
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        ++batches;
        if (historyItem(all.at(i)) == header && ++seen == rank)
            break;
    }
    if (seen < rank)
        return 0;
    int undone = 0;
    while (undone < batches && undoLatestBatch(observer, failures) == UndoStatus::Undone)
        ++undone;
    return undone;
}

void UndoLog::loadUndoHeaders()
{
    QStringList headers;
    for (const UndoBatch& b : batches())
        headers.prepend(historyItem(b));
    const bool enabled = !headers.isEmpty();
    setState(std::move(headers), enabled);
}

void UndoLog::clear()
{
    scan_.reset();
    UndoLogHold held(*this);
    file_.close();
    // Never pull the log away from under a batch that is writing it.
    if (held.error().isEmpty()) {
        QFile::remove(path_);
        journal_.clear();
        folders_.clear();
    }
    loadUndoHeaders();
}

QString UndoLog::beginTagBatch(const QString& folder, int keep, const QDateTime& when)
{
    const QString header = composeBatchHeader(folder, when);
    if (const int e = journal_.beginBatch(header, scanned().headers, keep))
        return QStringLiteral("the tag journal %1 cannot be written: %2").arg(journal_.path(), platform::errorText(e));
    QStringList headers = headers_;
    headers.prepend(kTagBatchMark + header);
    setState(std::move(headers), true);
    return {};
}

void UndoLog::dropEmptyTagBatch()
{
    journal_.dropEmptyLatestBatch();
    QStringList headers = headers_;
    if (!headers.isEmpty() && isTagBatchItem(headers.first()))
        headers.removeFirst();
    const bool enabled = !batches().isEmpty();
    setState(std::move(headers), enabled);
}

UndoLog::UndoStatus UndoLog::undoTagBatch(QStringList* failures)
{
    switch (journal_.undoLatest(failures)) {
    case TagJournal::UndoStatus::NoBatch:
        return UndoStatus::NoLog;
    case TagJournal::UndoStatus::Stuck:
        return UndoStatus::Stuck;
    case TagJournal::UndoStatus::Undone:
        break;
    }
    QStringList headers = headers_;
    if (!headers.isEmpty())
        headers.removeFirst();
    const bool enabled = !batches().isEmpty();
    setState(std::move(headers), enabled);
    return UndoStatus::Undone;
}

QList<UndoBatch> UndoLog::batches() const
{
    return history(readLog());
}

std::optional<UndoBatch> UndoLog::latestBatch() const
{
    const UndoLogScan scan = scanned();
    const QList<TagJournalBatch> tags = journal_.batches();
    // history() puts the tag batches behind the rename batch of their
    // anchor; the last of them ends the list when any claims the end.
    int lastAnchor = -1;
    for (const TagJournalBatch& t : tags)
        lastAnchor = qMax(lastAnchor, t.anchor);
    if (!tags.isEmpty() && (scan.headers == 0 || lastAnchor >= scan.headers))
        return UndoBatch{tags.last().header, tags.last().files, true};
    if (scan.lastHeader < 0)
        return std::nullopt;
    return UndoBatch{readUndoLogLine(path_, scan.lastHeader, scan.utf8), int((scan.batchLines - 1) / 2), false};
}

QList<UndoBatch> UndoLog::history(const QStringList& lines) const
{
    QList<UndoBatch> result;
    qsizetype pathLines = 0;
    auto close = [&] {
        if (!result.isEmpty())
            result.last().pairs = int(pathLines / 2);
    };
    for (const QString& line : lines) {
        if (isHeader(line)) {
            close();
            result.append({line, 0});
            pathLines = 0;
        } else {
            ++pathLines;
        }
    }
    close();
    // Each tag batch stands behind the rename batches the log held when it
    // began; one that claims more (the log was emptied by hand) is newest.
    const QList<TagJournalBatch> tags = journal_.batches();
    if (tags.isEmpty())
        return result;
    QList<UndoBatch> merged;
    qsizetype t = 0;
    for (qsizetype k = 0; k <= result.size(); ++k) {
        for (; t < tags.size() && qMin<qsizetype>(tags.at(t).anchor, result.size()) <= k; ++t)
            merged.append({tags.at(t).header, tags.at(t).files, true});
        if (k < result.size())
            merged.append(result.at(k));
    }
    return merged;
}
