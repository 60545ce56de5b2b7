#include "metadata/wavstrip.h"

#include "filelist/enumeratefolder.h"
#include "filelist/progress.h"
#include "metadata/mpegblockreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <filesystem>
#include <system_error>

namespace {

constexpr qint64 kCopyBlock = 65536;
const QByteArray kPattern = QByteArray::fromRawData(kWavStripPattern, 4);

// The first occurrence from the current position on, also across block
// boundaries; -1 when there is none. Holds one block in memory.
qint64 findPattern(QFile& file)
{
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
        const qsizetype keep = qMin<qsizetype>(kPattern.size() - 1, window.size());
        carry = window.right(keep);
        base += window.size() - keep;
    }
}

// Copies from offset to the end of in into out; the system's message on failure.
QString copyTail(QFile& in, qint64 offset, QSaveFile& out)
{
    if (!in.seek(offset))
        return in.errorString();
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), kCopyBlock);
        if (n < 0)
            return in.errorString();
        if (n == 0)
            return {};
        if (out.write(block.constData(), n) != n)
            return out.errorString();
    }
}

WavStripFile failed(WavStripFile result, const QString& error)
{
    result.outcome = WavStripOutcome::Failed;
    result.error = error;
    return result;
}

bool ownerMayWrite(const QFileInfo& fi)
{
    return fi.permissions().testFlag(QFileDevice::WriteOwner);
}

} // namespace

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
    // Through a symbolic link the file it points to is stripped; the link stays.
    const QString target = QFileInfo(path).canonicalFilePath();
    QFile in(target.isEmpty() ? path : target);
    if (!mpeg::opensWithoutWaiting(in.fileName())) {
        result.outcome = WavStripOutcome::NotRiff;
        return result;
    }
    if (!in.open(QIODevice::ReadOnly))
        return failed(result, in.errorString());
    const QByteArray head = in.read(22);
    if (!head.startsWith("RIFF")) {
        result.outcome = WavStripOutcome::NotRiff;
        return result;
    }
    if (head.size() == 22 && qFromLittleEndian<quint16>(head.constData() + 20) == 1) {
        result.outcome = WavStripOutcome::PcmWave;
        return result;
    }
    in.seek(0);
    const qint64 offset = findPattern(in);
    if (offset < 0) {
        result.outcome = WavStripOutcome::NoFrame;
        return result;
    }

    const QFileInfo original(in.fileName());
    const QString copyPath = original.absolutePath() + QLatin1Char('/') + QLatin1Char('~') + original.fileName();
    if (QFileInfo::exists(copyPath) || QFileInfo(copyPath).isSymLink())
        return failed(result, QStringLiteral("%1 already exists").arg(QDir::toNativeSeparators(copyPath)));
    QSaveFile out(copyPath);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return failed(result, out.errorString());
    if (const QString error = copyTail(in, offset, out); !error.isEmpty()) {
        out.cancelWriting();
        return failed(result, error);
    }
    // commit() flushes the copy to disk before it appears under its name.
    if (!out.commit())
        return failed(result, out.errorString());
    in.close();
    QFile::setPermissions(copyPath, original.permissions());
    result.leftCopy = QDir::toNativeSeparators(copyPath);
    if (!ownerMayWrite(original))
        return failed(result, QStringLiteral("the file is read-only"));
    std::error_code ec;
    std::filesystem::rename(QFileInfo(copyPath).filesystemFilePath(), original.filesystemFilePath(), ec);
    if (ec)
        return failed(result, QString::fromLocal8Bit(ec.message()));
    result.leftCopy.clear();
    result.outcome = WavStripOutcome::Stripped;
    result.removedBytes = offset;
    return result;
}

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
