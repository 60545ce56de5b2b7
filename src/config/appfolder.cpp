#include "config/appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& fixedFolder()
{
    static QString folder;
    return folder;
}

bool isWritableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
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
    const QString absolute = QDir(folder).absolutePath();
    QDir().mkpath(absolute);
    fixedFolder() = withBackslash(QDir::toNativeSeparators(absolute));
}

QString appFolder()
{
    if (!fixedFolder().isEmpty())
        return fixedFolder();
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath();
    if (isWritableFolder(exeDir)) {
        fixedFolder() = withBackslash(exeDir);
    } else {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                               + QStringLiteral("/mp3quillbeck");
        QDir().mkpath(config);
        fixedFolder() = withBackslash(config);
    }
    return fixedFolder();
}

QStringList resourceFolders()
{
    QStringList folders{appFolder()};
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exeDir.isEmpty()) {
        folders << withBackslash(exeDir);
        folders << withBackslash(QDir(exeDir).absoluteFilePath(QStringLiteral("../share/mp3quillbeck")));
    }
    folders.removeDuplicates();
    return folders;
}

bool takeSettingsDirOption(QStringList& args, QString* error)
{
    static const QString kOption = QStringLiteral("--settings-dir");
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
