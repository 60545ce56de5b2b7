/*
 * Settles the program's folders on first use and keeps them in two function-local strings, where
 * empty means not yet decided. setAppFolder fills both at once, so it belongs before the first
 * path is asked for: paths handed out earlier do not follow.
 */
#include "config/appfolder.h"

#include "config/programlayout.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString& fixedFolder()
{
    static QString folder;
    return folder;
}

QString& fixedStateFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString withBackslash(const QString& path)
{
    const QChar sep = QDir::separator();
    if (path.isEmpty())
        return QString(sep);
    if (path.endsWith(sep) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + sep;
}

void setAppFolder(const QString& folder)
{
    // Made absolute so that a later change of the working directory does not move the folder.
    const QString absolute = QDir(folder).absolutePath();
    QDir().mkpath(absolute);
    fixedFolder() = withBackslash(QDir::toNativeSeparators(absolute));
    fixedStateFolder() = fixedFolder();
}

QString appFolder()
{
    if (fixedFolder().isEmpty()) {
        const QString folder = settingsFolderOf(runningLayout());
        QDir().mkpath(folder);
        fixedFolder() = withBackslash(folder);
    }
    return fixedFolder();
}

QString stateFolder()
{
    if (fixedStateFolder().isEmpty()) {
        // Both sides end with a separator, so equal folders compare equal. A folder set through
        // setAppFolder never gets here, as it has already filled the state folder.
        const QString folder = withBackslash(userConfigFolder()) == appFolder()
                                   ? withBackslash(userStateFolder())
                                   : appFolder();
        QDir().mkpath(folder);
        fixedStateFolder() = folder;
    }
    return fixedStateFolder();
}

QStringList resourceFolders()
{
    QStringList folders{appFolder()};
    if (QCoreApplication::instance()) {
        const ProgramLayout layout = runningLayout();
        folders << withBackslash(layout.programFolder);
        if (layout.installed)
            folders << withBackslash(layout.shareFolder);
    }
    // The program's folder can be the same as appFolder(); the first occurrence stays, which keeps
    // the search order.
    folders.removeDuplicates();
    return folders;
}

bool takeSettingsDirOption(QStringList& args, QString* error)
{
    static const QString kOption = QStringLiteral("--settings-dir");
    // Only the first occurrence is taken, and the search ends at "--", so a later argument of that
    // name stays in args.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == kOption) {
            if (i + 1 >= args.size()) {
                if (error)
                    *error = QStringLiteral("--settings-dir needs a folder");
                return false;
            }
            setAppFolder(args.at(i + 1));
            args.remove(i, 2);
            return true;
        }
        if (a.startsWith(kOption + QLatin1Char('='))) {
            setAppFolder(a.mid(kOption.size() + 1));
            args.remove(i);
            return true;
        }
        if (a == QLatin1String("--"))
            break;
    }
    return true;
}

QString settingsPath()
{
    return appFolder() + QStringLiteral("mp3quillbeck.ini");
}
