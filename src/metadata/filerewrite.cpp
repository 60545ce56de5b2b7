#include "metadata/filerewrite.h"

#include "platform/fileattributes.h"
#include "platform/filemove.h"

#include <QFile>
#include <QFileInfo>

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
    QFile out(copyPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return copyPath + QStringLiteral(": ") + out.errorString();
    QString error = copyFrom(in, from, out);
    if (error.isEmpty() && !platform::flushToDisk(out))
        error = out.errorString();
    out.close();
    in.close();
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
