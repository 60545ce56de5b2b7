/*
 * Cuts everything in front of the first MP3 frame pattern from files that begin with "RIFF".
 * stripWavHeader sorts out files that are not RIFF or hold PCM, searches the rest block by block
 * and has the file rewritten from the match on. removeWavHeaders does this for a list and keeps
 * one result per file, which countWavStrip sums up for the status line.
 */
#include "metadata/wavstrip.h"

#include "filelist/enumeratefolder.h"
#include "filelist/progress.h"
#include "metadata/filerewrite.h"
#include "metadata/mpegblockreader.h"
#include "platform/fileattributes.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr qint64 kCopyBlock = 65536;
const QByteArray kPattern = QByteArray::fromRawData(kWavStripPattern, 4);

// The first occurrence from the current position on, also across block
// boundaries; -1 when there is none. Holds one block in memory.
qint64 findPattern(QFile& file)
{
    // base is the file offset of the first byte in window, so base + at is a position in the file.
    qint64 base = file.pos();
    QByteArray carry;
    for (;;) {
        const QByteArray chunk = file.read(kCopyBlock);
        if (chunk.isEmpty())
            return -1;
        const QByteArray window = carry + chunk;
        const qsizetype at = window.indexOf(kPattern);
        if (at >= 0)
            return base + at;
        // The last 3 bytes are carried over, one fewer than the pattern, so a split match is found
        // and none is seen twice. After a first block of 65536 bytes base is 65533, and a pattern
        // starting at 65534 turns up at index 1 of the next window.
        const qsizetype keep = qMin<qsizetype>(kPattern.size() - 1, window.size());
        carry = window.right(keep);
        base += window.size() - keep;
    }
}

WavStripFile failed(WavStripFile result, const QString& error)
{
    result.outcome = WavStripOutcome::Failed;
    result.error = error;
    return result;
}

} // namespace

// The answer -1 also covers a file that cannot be opened, not just one without the pattern.
qint64 findWavStripPattern(const QString& path)
{
    if (!mpeg::opensWithoutWaiting(path))
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return findPattern(file);
}

WavStripFile stripWavHeader(const QString& path)
{
    WavStripFile result;
    result.path = path;
    if (!mpeg::opensWithoutWaiting(path)) {
        // Counts as not RIFF rather than as a failure, so the user gets no error for it.
        result.outcome = WavStripOutcome::NotRiff;
        return result;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return failed(result, in.errorString());
    // 22 bytes reach just past the format tag, which lies at offsets 20 and 21.
    const QByteArray head = in.read(22);
    if (!head.startsWith("RIFF")) {
        result.outcome = WavStripOutcome::NotRiff;
        return result;
    }
    // Format tag 1 is PCM: real wave audio, which must keep its header. A RIFF file too short to
    // hold the tag goes on to the search.
    if (head.size() == 22 && qFromLittleEndian<quint16>(head.constData() + 20) == 1) {
        result.outcome = WavStripOutcome::PcmWave;
        return result;
    }
    // Reading the head moved the position. From 0 on, the offset found is also the number of bytes
    // to remove.
    in.seek(0);
    const qint64 offset = findPattern(in);
    // Closed first, because the rewrite replaces this very file.
    in.close();
    if (offset < 0) {
        result.outcome = WavStripOutcome::NoFrame;
        return result;
    }
    // A read-only file may not be replaced; it stays as it is.
    platform::FileAttributes attrs;
    // The canonical path makes a link answer with the attributes of its target. When they cannot
    // be read, the rewrite is still tried.
    if (platform::readAttributes(QFileInfo(path).canonicalFilePath(), attrs) && platform::isReadOnly(attrs))
        return failed(result, QStringLiteral("the file is read-only"));
    if (const QString error = rewriteWithoutHead(path, offset, CopyName::PrefixTilde); !error.isEmpty())
        return failed(result, error);
    result.outcome = WavStripOutcome::Stripped;
    result.removedBytes = offset;
    return result;
}

// A failed file is recorded in its result and the batch goes on. Folders get no result but still
// count as a progress step.
QList<WavStripFile> removeWavHeaders(const QStringList& list, bool recursive, const FileMask& mask,
                                     Progress& progress)
{
    const QStringList entries = recursive ? expandFolders(list, mask, InsertOrder::Reverse) : list;
    QList<WavStripFile> results;
    progress.start(int(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!QFileInfo(entries.at(i)).isDir())
            results.append(stripWavHeader(entries.at(i)));
        progress.step(int(i + 1));
    }
    progress.finish();
    return results;
}

WavStripCounts countWavStrip(const QList<WavStripFile>& results)
{
    WavStripCounts c;
    for (const WavStripFile& r : results) {
        switch (r.outcome) {
        case WavStripOutcome::Stripped:
            ++c.stripped;
            break;
        // Both outcomes mean a RIFF file left unchanged, so they share one count.
        case WavStripOutcome::PcmWave:
        case WavStripOutcome::NoFrame:
            ++c.riffKept;
            break;
        case WavStripOutcome::NotRiff:
            ++c.notRiff;
            break;
        case WavStripOutcome::Failed:
            ++c.failed;
            break;
        }
    }
    return c;
}
