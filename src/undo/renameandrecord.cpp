#include "undo/renameandrecord.h"

#include "config/appfolder.h"
#include "platform/filemove.h"
#include "undo/moveentry.h"
#include "undo/renamebatch.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(QDir::separator()) || path.endsWith(QLatin1Char('/'));
}

QString lastComponent(const QString& path)
{
    return path.mid(folderOfPath(path).size());
}

QString applyCollectingFolder(const QString& oldPath, QString newPath, const Options& options)
{
    if (!options.afterrename || options.afterrenamedir.isEmpty())
        return newPath;
    if (endsWithSeparator(newPath))
        newPath.chop(1);
    if (QFileInfo(oldPath).isDir() || !options.afterrenameOnlydirs)
        return withBackslash(options.afterrenamedir) + lastComponent(newPath);
    return newPath;
}

// Creates the missing folders of path; returns those it created, deepest first.
QStringList createFolders(const QString& path)
{
    QStringList missing;
    QString f = path;
    while (f.size() > 1 && !QFileInfo::exists(f)) {
        missing << f;
        if (endsWithSeparator(f))
            f.chop(1);
        f = folderOfPath(f);
    }
    if (!missing.isEmpty())
        QDir().mkpath(path);
    return missing;
}

} // namespace

int renameAndRecord(const QString& oldPath, const QString& newPath, const Options& options, UndoLog& log,
                    RenameObserver* observer)
{
    if (oldPath == newPath)
        return 0;
    const QString target = applyCollectingFolder(oldPath, newPath, options);
    if (target == oldPath)
        return 0;
    const QStringList created = createFolders(folderOfPath(target));
    if (const int e = moveEntry(oldPath, target)) {
        // A failed rename leaves nothing behind.
        for (const QString& f : created)
            QDir().rmdir(f);
        return e;
    }
    if (observer)
        observer->renamed(oldPath, target);
    log.appendPair(oldPath, target);
    return 0;
}

QString systemErrorText(int code)
{
    return platform::errorText(code);
}
