#include "platform/trash.h"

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
    QFile f(path);
    if (f.moveToTrash())
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

} // namespace platform
