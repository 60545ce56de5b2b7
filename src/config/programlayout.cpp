/*
 * Works out where the program's companion files lie and where settings and state go. An executable
 * folder that fits the configured install layout yields paths below its prefix; otherwise the
 * files are expected beside the program. The settings folder follows from that layout, and the
 * state folder from the settings folder.
 */
#include "config/programlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The install's folders relative to its prefix, as the build was configured.
#ifndef QUILLBECK_INSTALL_BINDIR
#error "the build passes the install folders"
#endif

namespace {

// Cleaned so that a configured "bin/" compares equal to the end of a cleaned path.
QString relative(const char* folder)
{
    return QDir::cleanPath(QString::fromUtf8(folder));
}

// The prefix when folder is prefix/relativeFolder, else an empty text.
QString prefixBelow(const QString& folder, const QString& relativeFolder)
{
    // The leading slash makes the match start at a folder name: "/usr/sbin" does not end with
    // "/bin".
    const QString tail = QLatin1Char('/') + relativeFolder;
    if (!folder.endsWith(tail))
        return {};
    // "/bin" leaves nothing after the cut. It becomes "/", because an empty result means no match.
    const QString prefix = folder.chopped(tail.size());
    return prefix.isEmpty() ? QStringLiteral("/") : prefix;
}

// Cleaning also removes the double slash that arises when the prefix is "/".
QString join(const QString& folder, const QString& relativePath)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + relativePath);
}

ProgramLayout besideEachOther(const QString& folder)
{
    ProgramLayout layout;
    layout.programFolder = folder;
    layout.uninstaller = join(folder, QStringLiteral("uninstall"));
    layout.keychainModule = join(folder, QStringLiteral(QUILLBECK_KEYCHAIN_MODULE));
    return layout;
}

ProgramLayout installedIn(const QString& prefix)
{
    const QString program = QStringLiteral("mp3quillbeck");
    ProgramLayout layout;
    layout.installed = true;
    layout.prefix = prefix;
    layout.programFolder = join(prefix, relative(QUILLBECK_INSTALL_BINDIR));
    layout.uninstaller = join(prefix, relative(QUILLBECK_INSTALL_LIBEXECDIR) + QLatin1Char('/') + program
                                          + QStringLiteral("/uninstall"));
    layout.keychainModule = join(prefix, relative(QUILLBECK_INSTALL_LIBDIR) + QLatin1Char('/') + program
                                             + QStringLiteral("/" QUILLBECK_KEYCHAIN_MODULE));
    layout.shareFolder = join(prefix, relative(QUILLBECK_INSTALL_DATADIR) + QLatin1Char('/') + program);
    return layout;
}

} // namespace

ProgramLayout programLayout(const QString& executableFolder)
{
    const QString folder = QDir::cleanPath(QDir(executableFolder).absolutePath());
    const QString uninstallerFolder = relative(QUILLBECK_INSTALL_LIBEXECDIR) + QStringLiteral("/mp3quillbeck");
    // The running program may be the main one or the uninstaller, which sit in different folders;
    // either leads back to the same prefix.
    for (const QString& own : {relative(QUILLBECK_INSTALL_BINDIR), uninstallerFolder}) {
        const QString prefix = prefixBelow(folder, own);
        if (prefix.isEmpty())
            continue;
        const ProgramLayout layout = installedIn(prefix);
        // The folder name alone proves little, as a build folder may also end in the configured
        // name. Only an existing share folder makes it an install.
        if (QFileInfo(layout.shareFolder).isDir())
            return layout;
    }
    return besideEachOther(folder);
}

// applicationDirPath() needs an application object; before one exists the current folder is used.
ProgramLayout runningLayout()
{
    return programLayout(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath());
}

QString userConfigFolder()
{
    // The XDG rules: a relative $XDG_CONFIG_HOME is invalid and ignored, so
    // that the settings and the undo log never depend on the current folder.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome) + QStringLiteral("/mp3quillbeck");
    return QDir::homePath() + QStringLiteral("/.config/mp3quillbeck");
}

QString userStateFolder()
{
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (!stateHome.isEmpty() && QDir::isAbsolutePath(stateHome))
        return QDir::cleanPath(stateHome) + QStringLiteral("/mp3quillbeck");
    return QDir::homePath() + QStringLiteral("/.local/state/mp3quillbeck");
}

// State goes to its own folder only when the settings are in the user's configuration folder.
// Settings kept beside the program keep their state there too.
QString stateFolderOf(const ProgramLayout& layout)
{
    const QString settings = settingsFolderOf(layout);
    return settings == userConfigFolder() ? userStateFolder() : settings;
}

QString settingsFolderOf(const ProgramLayout& layout)
{
    if (layout.installed)
        return userConfigFolder();
    // Write permission is tested on each call, so a program folder that becomes read-only moves
    // the answer to the user's folder.
    const QFileInfo beside(layout.programFolder);
    return beside.isDir() && beside.isWritable() ? layout.programFolder : userConfigFolder();
}
