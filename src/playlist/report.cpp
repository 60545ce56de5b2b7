/*
 * Builds the report in two passes over one list. A recursive walk first collects the entries in
 * report order, then readAll fills a second array in which each slot belongs to the entry with the
 * same index. The lines are joined by index, so thread timing cannot change the output.
 * writeReport holds the whole text in memory before it touches the target.
 */
#include "playlist/report.h"

#include "config/appfolder.h"
#include "config/cp1252.h"
#include "metadata/mpegheader.h"
#include "platform/dirwalk.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace report {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool reportOrder(const platform::DirEntry& a, const platform::DirEntry& b)
{
    // Without the second comparison "A.mp3" and "a.mp3" would count as equal and std::sort could
    // leave them either way round. With it "A.mp3" comes first.
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.name < b.name;
}

void walk(const QString& folder, const FileMask& mask, QList<ReportEntry>& out)
{
    std::vector<platform::DirEntry> children;
    platform::readFolder(withBackslash(folder), [&](const platform::DirEntry& e) {
        // Folders pass whatever the mask says, otherwise matching files below them would not be
        // reached.
        if (e.isDir || mask.matches(e.name))
            children.push_back(e);
    });
    std::sort(children.begin(), children.end(), reportOrder);
    const QString prefix = withBackslash(folder);
    for (const platform::DirEntry& e : children) {
        out.append({prefix + e.name, e.isDir});
        // A link to a folder further up would make the recursion endless.
        if (e.isDir && !e.isSymlink)
            walk(prefix + e.name, mask, out);
    }
}

QString withoutTrailingSeparator(QString path)
{
    // The size check keeps "/" itself from becoming empty.
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator())))
        path.chop(1);
    return path;
}

QByteArray line(const QString& text)
{
    return cp1252::encode(text) + kLineEnd;
}

struct Reading {
    int result = -1;
    TMPEGData info;
};

// Opening a file and finding its first frame is nearly all of the time and
// waits on the disk: several threads read side by side.
std::vector<Reading> readAll(const QList<ReportEntry>& entries, int threads)
{
    // Sized in full before a thread starts, so no slot moves while others are being filled.
    std::vector<Reading> readings(size_t(entries.size()));
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, which then writes that slot alone;
        // no lock is needed. Folder slots keep the default result of -1.
        for (qsizetype i = next++; i < entries.size(); i = next++)
            if (!entries.at(i).isDir)
                readings[size_t(i)].result = readMpegInfo(entries.at(i).path, readings[size_t(i)].info);
    };
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    // One thread per 64 entries, within the limit: with a limit of 8, 50 entries give 1 thread,
    // 200 give 3 and 1000 give 8. The inner max keeps the upper bound at 1 or more, as std::clamp
    // requires.
    threads = int(std::clamp<qsizetype>(entries.size() / 64, 1, std::max(threads, 1)));
    std::vector<std::jthread> workers;
    // Counting starts at 1 because the calling thread takes a share of the work itself.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    return readings;
}

QString nameOf(const QString& path)
{
    // Without a slash lastIndexOf gives -1, and mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QList<ReportEntry> reportEntries(const QString& folder, const FileMask& mask)
{
    // No folder shown is no folder at all, never the root of the file system.
    if (folder.isEmpty())
        return {};
    const QString top = withoutTrailingSeparator(folder);
    QList<ReportEntry> entries{{top, true}};
    walk(top, mask, entries);
    return entries;
}

QByteArray headerLine()
{
    return line(QStringLiteral("Filename;Filesize;Songlength;Mpeg-Type;Encoder"));
}

QByteArray fileLine(const QString& name, int readResult, const TMPEGData& info)
{
    if (readResult == -1)
        return {};
    // A file that could not be opened reads as the zero values.
    const TMPEGData shown = readResult == 0 ? info : TMPEGData();
    const QString type = QStringLiteral("Mpeg ") + mpeg::versionName(shown.version) + QStringLiteral(" Layer ")
                         + mpeg::layerName(shown.layer) + QLatin1Char(' ') + QString::number(shown.bitrate)
                         + QStringLiteral("kbit");
    return line(name + QLatin1Char(';') + QString::number(shown.fileSize) + QLatin1Char(';')
                + formatDuration(shown.duration) + QLatin1Char(';') + type + QLatin1Char(';') + shown.encoder);
}

QByteArray folderLines(const QString& path)
{
    return kLineEnd + line(path);
}

QByteArray buildReport(const QString& folder, const FileMask& mask, int threads)
{
    const QList<ReportEntry> entries = reportEntries(folder, mask);
    const std::vector<Reading> readings = readAll(entries, threads);
    QByteArray out = headerLine();
    // A size hint to save reallocations; longer lines still fit.
    out.reserve(entries.size() * 80);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ReportEntry& e = entries.at(i);
        if (e.isDir)
            out += folderLines(e.path);
        else
            out += fileLine(nameOf(e.path), readings[size_t(i)].result, readings[size_t(i)].info);
    }
    return out;
}

QString writeReport(const QString& target, const QString& folder, const FileMask& mask, int threads)
{
    const QByteArray data = buildReport(folder, mask, threads);
    if (QFileInfo::exists(target))
        return platform::saveFileWhole(target, data);
    QFile file(target);
    // NewOnly makes the open fail if the target has appeared since the check above, so a file
    // nobody agreed to replace is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    // The flush brings a late write error, such as a full disk, to light while it can still be
    // returned.
    if (file.write(data) != data.size() || !file.flush())
        return file.errorString();
    return {};
}

} // namespace report
