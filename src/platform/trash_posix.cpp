#include "platform/trash.h"

#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

bool makePrivateFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path)
           && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The trash info record of a file moved to <trash>/files/<name>.
QString infoRecordOf(const QString& trashedPath)
{
    const QFileInfo trashed(trashedPath);
    return QFileInfo(trashed.absolutePath()).absolutePath() + QStringLiteral("/info/") + trashed.fileName()
           + QStringLiteral(".trashinfo");
}

// Desktops read the original path of a trashed file percent-encoded, as in
// URLs; Qt 6.4 writes it as it is, so a name with "%" would come back as
// another name, or not at all. A record that is already encoded is left alone.
void encodeOriginalPath(const QString& trashedPath, const QString& original)
{
    QFile record(infoRecordOf(trashedPath));
    if (!record.open(QIODevice::ReadOnly))
        return;
    QByteArray text = record.read(64 * 1024);
    record.close();
    const QByteArray bytes = QFile::encodeName(original);
    const QByteArray plain = "\nPath=" + bytes + '\n';
    const QByteArray encoded = "\nPath=" + bytes.toPercentEncoding("/") + '\n';
    if (plain == encoded || !text.contains(plain))
        return;
    text.replace(plain, encoded);
    saveFileWhole(record.fileName(), text);
}

} // namespace

bool moveToTrash(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral("Datei nicht gefunden: %1").arg(path);
        return false;
    }
    // Without a home trash folder the move would fall back to "files" and
    // "info" below the current folder: the folder is made as the trash
    // specification says, or nothing moves.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir::isAbsolutePath(dataHome) || !makePrivateFolder(dataHome + QStringLiteral("/Trash"))
        || !makePrivateFolder(dataHome + QStringLiteral("/Trash/files"))
        || !makePrivateFolder(dataHome + QStringLiteral("/Trash/info"))) {
        if (error)
            *error = QStringLiteral("Kein Papierkorb: %1/Trash kann nicht angelegt werden").arg(dataHome);
        return false;
    }
    const QString original = QFileInfo(path).absoluteFilePath();
    QFile f(path);
    if (f.moveToTrash()) {
        encodeOriginalPath(f.fileName(), original);
        return true;
    }
    if (error)
        *error = f.errorString();
    return false;
}

} // namespace platform
