#include "undo/undolog.h"

#include "config/appfolder.h"
#include "config/textfile.h"
#include "platform/filemove.h"
#include "undo/moveentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
int moveBack(const QString& from, const QString& to)
{
    const int e = moveEntry(from, to);
    if ((e != EEXIST && e != ENOTEMPTY) || !QFileInfo(from).isDir() || !onlyEmptyFolders(to))
        return e;
    if (!removeEmptyFolders(to))
        return e;
    return moveEntry(from, to);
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
    return appFolder() + QStringLiteral("mp3quillbeck.log");
}

UndoLog::UndoLog(QString path) : path_(std::move(path)) {}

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
    const QString header = composeBatchHeader(folder, when);
    textfile::appendLines(path_, {header});
    QStringList headers = headers_;
    headers.prepend(header);
    setState(std::move(headers), true);
    return header;
}

bool UndoLog::appendPair(const QString& oldPath, const QString& newPath)
{
    return textfile::appendLines(path_, {oldPath, newPath}).isEmpty();
}

QString UndoLog::lastBatchHeader() const
{
    const QStringList lines = readLog();
    const qsizetype i = lastHeaderIndex(lines);
    return i < 0 ? QString() : lines.at(i);
}

bool UndoLog::undoLastBatch(RenameObserver* observer, QStringList* failures)
{
    bool exists = false;
    const QStringList lines = readLog(&exists);
    if (!exists)
        return false;
    // The latest batch starts at the last header, even when an older batch
    // carries the same header text.
    const qsizetype start = lastHeaderIndex(lines);
    if (start >= 0) {
        // Newest rename first, so that chains (a->b, then b->c) unwind.
        const qsizetype pairs = (lines.size() - start - 1) / 2;
        for (qsizetype p = pairs - 1; p >= 0; --p) {
            const QString& from = lines.at(start + 2 + 2 * p);
            const QString& to = lines.at(start + 1 + 2 * p);
            const int e = moveBack(from, to);
            if (e != 0) {
                if (failures)
                    *failures << from << platform::errorText(e);
                continue;
            }
            if (observer)
                observer->restored(from, to);
        }
    }
    removeLatestBatch();
    return true;
}

void UndoLog::removeLatestBatch()
{
    bool exists = false;
    const QStringList lines = readLog(&exists);
    if (!exists)
        return;
    const qsizetype start = lastHeaderIndex(lines);
    QStringList headers = headers_;
    if (!headers.isEmpty())
        headers.removeFirst();
    if (start < 0) {
        // Only pairs that belong to no batch: they stay.
        setState(std::move(headers), false);
        return;
    }
    if (start == 0) {
        QFile::remove(path_);
        QFile::remove(tempPath());
        setState(std::move(headers), false);
        return;
    }
    QFile temp(tempPath());
    bool written = temp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
        const QByteArray data = textfile::encodeLines(lines.mid(0, start));
        written = temp.write(data) == data.size() && platform::flushToDisk(temp);
        temp.close();
    }
    if (!written || platform::replaceFile(tempPath(), path_) != 0) {
        // The log keeps the batch; so does the header list.
        QFile::remove(tempPath());
        return;
    }
    setState(std::move(headers), hasHeader(lines, start));
}

int UndoLog::undoThrough(int index, RenameObserver* observer, QStringList* failures)
{
    if (index < 0 || index >= headers_.size())
        return 0;
    const QString header = headers_.at(index);
    // Equal headers in the list stand for the same number of equal headers
    // at the end of the log: the rank picks the one meant.
    int rank = 0;
    for (int i = 0; i <= index; ++i)
        rank += headers_.at(i) == header ? 1 : 0;
    const QStringList lines = readLog();
    int batches = 0;
    int seen = 0;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!isHeader(lines.at(i)))
            continue;
        ++batches;
        if (lines.at(i) == header && ++seen == rank)
            break;
    }
    if (seen < rank)
        return 0;
    for (int b = 0; b < batches; ++b)
        undoLastBatch(observer, failures);
    return batches;
}

void UndoLog::loadUndoHeaders()
{
    bool exists = false;
    const QStringList lines = readLog(&exists);
    QStringList headers;
    for (const QString& line : lines)
        if (isHeader(line))
            headers.prepend(line);
    const bool enabled = !headers.isEmpty();
    setState(std::move(headers), enabled);
}

void UndoLog::clear()
{
    QFile::remove(path_);
    loadUndoHeaders();
}

QList<UndoBatch> UndoLog::batches() const
{
    const QStringList lines = readLog();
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
    return result;
}
