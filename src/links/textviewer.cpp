/*
 * Looks through the folders in their order; the first regular file of that name wins and hides
 * copies in later folders.
 */
#include "links/textviewer.h"

#include "config/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace links {

QStringList viewerLines(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        QString error;
        QStringList lines = textfile::readLinesLimited(path, kMaxViewedBytes, error);
        // A failed read shows its message as the only line; later folders are not tried.
        if (!error.isEmpty())
            return {error};
        return lines;
    }
    return {QStringLiteral("File ") + name + QStringLiteral(" not found...")};
}

} // namespace links
