#include "metadata/filerewrite.h"

#include "platform/fileattributes.h"
#include "platform/filemove.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr qint64 kBlockSize = 64000;

QString copyFrom(QFile& in, qint64 from, QFile& out)
{
    if (!in.seek(from))
        return in.errorString();
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), kBlockSize);
        if (n < 0)
            return in.errorString();
        if (n == 0)
            return {};
        if (out.write(block.constData(), n) != n)
            return out.errorString();
    }
}

// True when the file at copyPath holds nothing but the start of what the
// copy would hold: a copy a killed run left behind, whose bytes are all
// still in the original. A file with any other contents is someone's own.
bool isStaleCopy(const QString& copyPath, QFile& in, qint64 from)
{
    QFile stale(copyPath);
    if (!QFileInfo(copyPath).isFile() || QFileInfo(copyPath).isSymLink() || !stale.open(QIODevice::ReadOnly))
        return false;
    if (stale.size() > in.size() - from || !in.seek(from))
        return false;
    QByteArray a(kBlockSize, Qt::Uninitialized);
    QByteArray b(kBlockSize, Qt::Uninitialized);
    for (qint64 left = stale.size(); left > 0;) {
        const qint64 n = qMin(left, kBlockSize);
        if (stale.read(a.data(), n) != n || in.read(b.data(), n) != n || std::memcmp(a.constData(), b.constData(), size_t(n)) != 0)
            return false;
        left -= n;
    }
    return true;
}

// The copy is created new; a stale one from a killed run gives way, any
// other file under that name is never overwritten.
bool createCopy(const QString& copyPath, QFile& in, qint64 from, QFile& out)
{
    out.setFileName(copyPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    if (!isStaleCopy(copyPath, in, from) || !QFile::remove(copyPath))
        return false;
    return out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace

QString rewriteWithoutHead(const QString& path, qint64 from, CopyName copyName)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    platform::FileAttributes attrs;
    if (target.isEmpty() || !platform::readAttributes(target, attrs))
        return QStringLiteral("No such file");
    QFile in(target);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (from < 0 || from > in.size())
        return QStringLiteral("Offset beyond the end of the file");
    const QFileInfo targetInfo(target);
    const QString copyPath = copyName == CopyName::AppendTilde
        ? QString(target + QLatin1Char('~'))
        : QString(targetInfo.absolutePath() + QLatin1Char('/') + QLatin1Char('~') + targetInfo.fileName());
    QFile out;
    if (!createCopy(copyPath, in, from, out))
        return copyPath + QStringLiteral(": ") + out.errorString();
    QString error = copyFrom(in, from, out);
    if (error.isEmpty() && !platform::flushToDisk(out))
        error = out.errorString();
    out.close();
    in.close();
    if (error.isEmpty() && !platform::writeOwner(copyPath, attrs))
        error = QStringLiteral("Cannot give ") + copyPath + QStringLiteral(" the owner and group of the file");
    if (error.isEmpty() && !platform::writeAttributes(copyPath, attrs))
        error = QStringLiteral("Cannot set the attributes of ") + copyPath;
    if (error.isEmpty()) {
        if (const int code = platform::replaceFile(copyPath, target))
            error = platform::errorText(code);
    }
    if (!error.isEmpty())
        QFile::remove(copyPath);
    return error;
}
