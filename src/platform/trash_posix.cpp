#include "platform/trash.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

bool moveToTrash(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral("Datei nicht gefunden: %1").arg(path);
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
