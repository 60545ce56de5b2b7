// Where the program finds its pieces and keeps its settings, seen from the
// folder of its executable: a build tree, an unpacked folder, an install.
#include "config/programlayout.h"
#include "testutil.h"
#include "xdghome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString under(const QString& root, const char* folder)
{
    // cleanPath folds doubled slashes and parts such as "..", so the expected path can be compared
    // as text whatever form the configured folder has.
    return QDir::cleanPath(root + QLatin1Char('/') + QString::fromUtf8(folder));
}

// The program's own subfolder of an install folder: share becomes share/mp3quillbeck. The bin
// folder is used without it.
QString ownFolder(const char* installFolder)
{
    return QString::fromUtf8(installFolder) + QStringLiteral("/mp3quillbeck");
}

} // namespace

TEST(ProgramLayout, AnInstallIsToldFromABuildTreeOrAnUnpackedFolder)
{
    // These folders come from the build configuration, so the cases follow whatever was chosen
    // there. They are joined below a prefix and so have to be relative.
    const QString bin = QStringLiteral(QUILLBECK_INSTALL_BINDIR);
    const QString libexec = ownFolder(QUILLBECK_INSTALL_LIBEXECDIR);
    const QString share = ownFolder(QUILLBECK_INSTALL_DATADIR);
    // Being in a bin or libexec folder is not enough to count as installed: the program's share
    // folder must also exist under the same prefix. The copy made by hand lacks that folder; the
    // unpacked program has it, but its executable does not lie in an install folder.
    const struct {
        const char* what;
        QStringList folders;   // made below the test's root
        QString executableIn; // the executable's folder below the root
        bool installed;
    } cases[] = {
        {"a build tree", {QStringLiteral("src/build")}, QStringLiteral("src/build"), false},
        {"an unpacked folder that also holds a share folder",
         {QStringLiteral("quillbeck"), QStringLiteral("quillbeck/") + share},
         QStringLiteral("quillbeck"), false},
        {"a program copied into a bin folder by hand", {QStringLiteral("home/") + bin}, QStringLiteral("home/") + bin, false},
        {"a program of a prefix", {QStringLiteral("my prefix/") + bin, QStringLiteral("my prefix/") + share},
         QStringLiteral("my prefix/") + bin, true},
        {"the uninstaller of a prefix", {QStringLiteral("my prefix/") + libexec, QStringLiteral("my prefix/") + share},
         QStringLiteral("my prefix/") + libexec, true},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that folders made for one case do not decide the next.
        XdgHome home;
        for (const QString& f : c.folders)
            ASSERT_TRUE(QDir().mkpath(home.root() + QLatin1Char('/') + f));
        const QString exeFolder = home.root() + QLatin1Char('/') + c.executableIn;
        const ProgramLayout layout = programLayout(exeFolder);
        EXPECT_EQ(layout.installed, c.installed) << c.what;
        if (!c.installed) {
            // Everything beside the executable, settings too.
            EXPECT_EQ(layout.programFolder, exeFolder) << c.what;
            // The cases create folders but no files, so the layout has to name the uninstaller
            // without finding one there.
            EXPECT_EQ(layout.uninstaller, exeFolder + QStringLiteral("/uninstall")) << c.what;
            EXPECT_EQ(QFileInfo(layout.keychainModule).absolutePath(), exeFolder) << c.what;
            // Stays empty even for the unpacked folder, where a share folder does exist.
            EXPECT_EQ(layout.shareFolder, QString()) << c.what;
            EXPECT_EQ(settingsFolderOf(layout), exeFolder) << c.what;
            EXPECT_EQ(stateFolderOf(layout), exeFolder) << c.what;
            continue;
        }
        // Both installed cases use this prefix, so the executable in bin and the one in libexec
        // must lead to the same layout.
        const QString prefix = home.root() + QStringLiteral("/my prefix");
        EXPECT_EQ(layout.prefix, prefix) << c.what;
        EXPECT_EQ(layout.programFolder, under(prefix, QUILLBECK_INSTALL_BINDIR)) << c.what;
        EXPECT_EQ(layout.uninstaller, prefix + QLatin1Char('/') + libexec + QStringLiteral("/uninstall")) << c.what;
        // Only the folder is compared, which leaves the file name of the module open.
        EXPECT_EQ(QFileInfo(layout.keychainModule).absolutePath(),
                  prefix + QLatin1Char('/') + ownFolder(QUILLBECK_INSTALL_LIBDIR))
            << c.what;
        EXPECT_EQ(layout.shareFolder, prefix + QLatin1Char('/') + share) << c.what;
        // Never beside programs that other users share.
        EXPECT_EQ(settingsFolderOf(layout), home.configHome() + QStringLiteral("/mp3quillbeck")) << c.what;
        // The history is state, not configuration.
        EXPECT_EQ(stateFolderOf(layout), home.stateHome() + QStringLiteral("/mp3quillbeck")) << c.what;
    }
}

// The XDG rules ignore a relative $XDG_CONFIG_HOME: the settings of an
// installed program never depend on the folder it was started from.
TEST(ProgramLayout, ARelativeConfigHomeIsIgnored)
{
    XdgHome home;
    EXPECT_EQ(userConfigFolder(), home.configHome() + QStringLiteral("/mp3quillbeck"));
    home.set("XDG_CONFIG_HOME", QStringLiteral("relative/config"));
    EXPECT_EQ(userConfigFolder(), QDir::homePath() + QStringLiteral("/.config/mp3quillbeck"));
    // A null string must end in the same place as the relative path above: .config below the home
    // folder.
    home.set("XDG_CONFIG_HOME", QString());
    EXPECT_EQ(userConfigFolder(), QDir::homePath() + QStringLiteral("/.config/mp3quillbeck"));
    // The config variable has been changed twice by now and must have no effect on the state
    // folder.
    EXPECT_EQ(userStateFolder(), home.stateHome() + QStringLiteral("/mp3quillbeck"));
    // The same two values for the other variable, with .local/state as the fallback.
    for (const QString& stateHome : {QStringLiteral("relative/state"), QString()}) {
        home.set("XDG_STATE_HOME", stateHome);
        EXPECT_EQ(userStateFolder(), QDir::homePath() + QStringLiteral("/.local/state/mp3quillbeck"));
    }
}
