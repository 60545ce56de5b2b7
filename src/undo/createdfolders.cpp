#include "undo/createdfolders.h"

#include "platform/appendfile.h"
#include "platform/fileattributes.h"
#include "undo/besidelog.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    // The file holds folder names of batches still in the log; a few
    // megabytes at most. More is no file this program wrote.
    if (!f.open(QIODevice::ReadOnly) || f.size() > (qint64(64) << 20))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

qsizetype depthOf(const QString& path)
{
    return path.count(QLatin1Char('/'));
}

QString identityOf(const QString& folder)
{
    const std::optional<platform::FileVersion> v = platform::fileVersion(folder);
    return v ? QStringLiteral("%1:%2").arg(v->device).arg(v->inode) : QString();
}

struct RecordedFolder {
    QString identity;
    QString path;
};

std::optional<RecordedFolder> parseRecord(const QString& line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab <= 0 || !QDir::isAbsolutePath(line.mid(tab + 1)))
        return std::nullopt;
    return RecordedFolder{line.left(tab), QDir::cleanPath(line.mid(tab + 1))};
}

} // namespace

QString CreatedFolders::pathBeside(const QString& logPath)
{
    return pathBesideLog(logPath, QStringLiteral("folders"));
}

void CreatedFolders::beginBatch(const QString& header)
{
    header_ = header;
    headerWritten_ = false;
    // While the file holds batches, every batch stands in it, so that its
    // last block is always the latest batch's, even when an older batch
    // carries the same header text.
    if (QFileInfo(path_).size() > 0)
        writeHeader();
}

void CreatedFolders::writeHeader()
{
    headerWritten_ = append(header_.toUtf8() + '\n') == 0;
}

int CreatedFolders::append(const QByteArray& lines) const
{
    // Whole lines or nothing, behind a line end even where a crash cut the
    // file's last line.
    platform::AppendFile file;
    if (const int e = file.open(path_, "\n"))
        return e;
    return file.append(lines);
}

int CreatedFolders::record(const QStringList& folders)
{
    if (folders.isEmpty() || header_.isEmpty())
        return 0;
    QByteArray data;
    if (!headerWritten_)
        data += header_.toUtf8() + '\n';
    for (const QString& f : folders)
        if (const QString identity = identityOf(f); !identity.isEmpty())
            data += (identity + QLatin1Char('\t') + f).toUtf8() + '\n';
    if (const int e = append(data))
        return e;
    headerWritten_ = true;
    return 0;
}

QString CreatedFolders::removeEmpty(const QString& header)
{
    const QStringList lines = readLines(path_);
    qsizetype start = lines.size() - 1;
    while (start >= 0 && !lines.at(start).startsWith(QLatin1Char('[')))
        --start;
    // The latest batch's block is the last one; one of another header is
    // left by a batch undone without this list (an older version's undo).
    if (start < 0 || lines.at(start) != header)
        return {};
    QList<RecordedFolder> folders;
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1Char('[')); ++i)
        if (const auto record = parseRecord(lines.at(i)))
            folders << *record;
    std::stable_sort(folders.begin(), folders.end(),
                     [](const RecordedFolder& a, const RecordedFolder& b) { return depthOf(a.path) > depthOf(b.path); });
    // rmdir takes a folder only when it is empty: anything put there since
    // keeps it.
    for (const RecordedFolder& f : folders)
        if (identityOf(f.path) == f.identity)
            QDir().rmdir(f.path);
    if (start == 0) {
        QFile::remove(path_);
        return {};
    }
    return platform::saveFileWhole(path_, lines.mid(0, start).join(QLatin1Char('\n')).toUtf8() + '\n');
}

void CreatedFolders::clear()
{
    QFile::remove(path_);
    headerWritten_ = false;
}
