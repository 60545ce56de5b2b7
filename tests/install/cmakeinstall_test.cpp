// Installs the build into a temporary prefix and works with what landed
// there: the programs run, the desktop files validate, and the installed
// uninstaller takes it all away again.
#include "testutil.h"
#include "xdghome.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Installs the finished build with cmake into a throwaway folder, then starts the installed
// programs as separate processes and looks at their exit codes, their output and the files left on
// disk. The first test follows one install from the copy through registering and settings to the
// uninstall, so its steps build on each other and their order matters. The second tampers with the
// list of installed files before uninstalling, and the third only tries the uninstaller's options.
// The programs cmake, desktop-file-validate and appstreamcli must be on the path.
struct ProgramRun {
    // Stays at -1 for a program that did not start, crashed or ran out of time, so no such run
    // passes for a success.
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and returns its exit code with both output streams, standard output
// first. The arguments go over as a list without a shell, so spaces in paths need no quoting.
ProgramRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(program, args);
    // The program reads an end of file at once, so one that asks a question cannot wait for an
    // answer until the time limit.
    p.closeWriteChannel();
    // Five minutes at most. The wait also returns false when the program could not be started.
    if (!p.waitForFinished(300000))
        return {-1, QStringLiteral("did not finish: ") + program};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Lists the files below a folder as sorted relative paths, hidden ones included. Folders are not
// listed, so empty ones left behind do not show up in the comparison.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

TEST(CmakeInstall, InstalledProgramsRunValidateAndUninstall)
{
    XdgHome home;
    // The space in the name puts the quoting in the desktop file and the uninstaller's handling of
    // paths to the test.
    const QString prefix = home.root() + QStringLiteral("/inst prefix");
    // The build folder is taken from the place of the command line program, which lies directly in
    // it.
    const QString build = QFileInfo(QStringLiteral(QUILLBECK_CLI_PATH)).absolutePath();
    const ProgramRun install = run(QStringLiteral("cmake"), {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix});
    // Everything below needs the installed files, so a failed install ends the test here and
    // prints cmake's output.
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QString bin = prefix + QStringLiteral("/bin/");
    for (const char* name : {"bin/mp3quillbeck", "bin/mp3quillbeck-cli", "libexec/mp3quillbeck/uninstall",
                             "lib/mp3quillbeck/libquillbeck_keychain.so"})
        EXPECT_TRUE(QFileInfo::exists(prefix + QLatin1Char('/') + QLatin1String(name))) << name;
    // The whole content of bin is compared, so a helper installed there by mistake fails the test.
    EXPECT_EQ(QDir(bin).entryList(QDir::Files), (QStringList{QStringLiteral("mp3quillbeck"), QStringLiteral("mp3quillbeck-cli")}));
    EXPECT_TRUE(QFileInfo::exists(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/mp3quillbeck.svg")));
    const QString manifest = prefix + QStringLiteral("/share/mp3quillbeck/install-manifest.txt");
    ASSERT_TRUE(QFileInfo::exists(manifest));
    // The manifest holds absolute paths, one a line. The line end in the search text keeps a
    // longer name from matching.
    EXPECT_TRUE(testutil::readAll(manifest).contains((bin + QStringLiteral("mp3quillbeck-cli\n")).toUtf8()));

    const ProgramRun version = run(bin + QStringLiteral("mp3quillbeck-cli"), {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.startsWith(QStringLiteral("mp3quillbeck-cli "))) << version.output.toStdString();
    EXPECT_TRUE(version.output.contains(QStringLiteral("GPL-3.0-or-later"))) << version.output.toStdString();

    const QString desktop = prefix + QStringLiteral("/share/applications/org.quillbeck.Mp3Quillbeck.desktop");
    const ProgramRun desktopCheck = run(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(desktopCheck.exitCode, 0) << desktopCheck.output.toStdString();
    const QByteArray entry = testutil::readAll(desktop);
    // The program path must stand in quotes because of the space in the prefix; %f stays outside
    // them as the field code for one file.
    EXPECT_TRUE(entry.contains((QStringLiteral("Exec=\"") + bin + QStringLiteral("mp3quillbeck\" %f")).toUtf8()));
    EXPECT_TRUE(entry.contains((QStringLiteral("Exec=\"") + prefix + QStringLiteral("/libexec/mp3quillbeck/uninstall\"\n")).toUtf8()));
    // Opening every folder with this program is the user's choice, made
    // through the entry of their own.
    EXPECT_TRUE(entry.contains("\nMimeType=audio/mpeg;\n")) << entry.constData();
    const ProgramRun metaCheck = run(QStringLiteral("appstreamcli"),
                              {QStringLiteral("validate"), QStringLiteral("--no-net"),
                               prefix + QStringLiteral("/share/metainfo/org.quillbeck.Mp3Quillbeck.metainfo.xml")});
    EXPECT_EQ(metaCheck.exitCode, 0) << metaCheck.output.toStdString();

    // The user's entries, then the uninstaller removes them with the rest.
    EXPECT_EQ(run(bin + QStringLiteral("mp3quillbeck-cli"), {QStringLiteral("desktop"), QStringLiteral("register")}).exitCode, 0);
    // Registering may leave other files in this folder too, such as the cache checked further
    // down, so only the desktop files are counted.
    const QStringList userEntries = filesUnder(home.applications()).filter(QStringLiteral(".desktop"));
    ASSERT_EQ(userEntries.size(), 2);
    for (const QString& entry : userEntries) {
        const ProgramRun check = run(QStringLiteral("desktop-file-validate"), {home.applications() + QLatin1Char('/') + entry});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    }
    // An installed program keeps its settings in the user's config folder.
    EXPECT_EQ(run(bin + QStringLiteral("mp3quillbeck-cli"),
                  {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text"), QStringLiteral("+")})
                  .exitCode,
              0);
    const QString settings = home.configHome() + QStringLiteral("/mp3quillbeck/mp3quillbeck.ini");
    EXPECT_TRUE(testutil::readAll(settings).contains("trenner_Text=+"));
    // A file of some other program, put there after the install and so absent from the manifest.
    // It must survive, and the folder that holds it with it.
    testutil::writeAll(prefix + QStringLiteral("/share/applications/other.desktop"), "[Desktop Entry]\n");

    // The option --yes replaces the confirmation, which nobody could give on the closed input.
    const ProgramRun uninstall = run(prefix + QStringLiteral("/libexec/mp3quillbeck/uninstall"),
                                     {QStringLiteral("--yes"), QStringLiteral("--keep-settings")});
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output.toStdString();
    // The desktop's own cache of the folder stays, no longer naming us.
    EXPECT_TRUE(filesUnder(home.applications()).filter(QStringLiteral(".desktop")).isEmpty());
    EXPECT_FALSE(testutil::readAll(home.applications() + QStringLiteral("/mimeinfo.cache")).contains("Quillbeck"));
    // Nothing of the install is left in the prefix, and the foreign file is still there.
    EXPECT_EQ(filesUnder(prefix), QStringList{QStringLiteral("share/applications/other.desktop")});
    EXPECT_TRUE(QFileInfo::exists(settings));
}

// The real uninstaller, given a manifest line that leads out of the prefix
// through a linked folder: what lies outside stays.
TEST(CmakeInstall, UninstallerFollowsNoLinkOutOfThePrefix)
{
    XdgHome home;
    const QString prefix = home.root() + QStringLiteral("/prefix");
    const QString build = QFileInfo(QStringLiteral(QUILLBECK_CLI_PATH)).absolutePath();
    const ProgramRun install = run(QStringLiteral("cmake"), {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const QString elsewhere = home.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    testutil::writeAll(elsewhere + QStringLiteral("/victim"), "keep");
    // By its text the path share/link/victim lies inside the prefix, but the link leads it to the
    // folder next door. A check on the text alone would let it through.
    ASSERT_TRUE(QFile::link(elsewhere, prefix + QStringLiteral("/share/link")));
    const QString manifest = prefix + QStringLiteral("/share/mp3quillbeck/install-manifest.txt");
    // The line is added after the real ones, so the manifest still names all that was installed.
    testutil::writeAll(manifest, testutil::readAll(manifest) + prefix.toUtf8() + "/share/link/victim\n");

    const ProgramRun uninstall =
        run(prefix + QStringLiteral("/libexec/mp3quillbeck/uninstall"), {QStringLiteral("--yes"), QStringLiteral("--keep-settings")});
    // The refused line must be visible to the caller, both in the exit code and by its path in the
    // output.
    EXPECT_NE(uninstall.exitCode, 0) << uninstall.output.toStdString();
    EXPECT_TRUE(uninstall.output.contains(QStringLiteral("link/victim"))) << uninstall.output.toStdString();
    EXPECT_EQ(testutil::readAll(elsewhere + QStringLiteral("/victim")), QByteArray("keep"));
    // One refused line does not stop the rest: the installed programs are removed all the same.
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin/mp3quillbeck-cli")));
}

TEST(CmakeInstall, UninstallHelpPrintsItsUsageAndRemovesNothing)
{
    // This is the uninstaller in the build folder, so the test needs no install.
    const QString uninstall = QFileInfo(QStringLiteral(QUILLBECK_CLI_PATH)).absolutePath() + QStringLiteral("/uninstall");
    const ProgramRun help = run(uninstall, {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.output.toStdString();
    EXPECT_TRUE(help.output.startsWith(QStringLiteral("Usage: uninstall"))) << help.output.toStdString();
    // The help must end the run before any removal starts; the script itself would be among the
    // first things missed.
    EXPECT_TRUE(QFileInfo::exists(uninstall));
    // An unknown option ends with 2 and is not skipped over, so a mistyped one cannot start an
    // uninstall.
    EXPECT_EQ(run(uninstall, {QStringLiteral("--bogus")}).exitCode, 2);
}
