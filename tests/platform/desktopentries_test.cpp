#include "platform/defaultapp.h"
#include "platform/desktopentries.h"
#include "platform/desktopentryfile.h"
#include "platform/mimeapps.h"
#include "testutil.h"
#include "xdghome.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// desktop-file-validate's verdict; its messages go into the failure text.
QString validationErrors(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("desktop-file-validate"), {path});
    if (!p.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode() == 0 && !out.contains(QStringLiteral("error")) ? QString() : out;
}

QString programFolderIn(const XdgHome& home, const QString& name)
{
    const QString folder = home.root() + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    testutil::writeAll(folder + QStringLiteral("/mp3quillbeck"), "#!/bin/sh\n");
    testutil::writeAll(folder + QStringLiteral("/uninstall"), "#!/bin/sh\n");
    QFile(folder + QStringLiteral("/uninstall")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

TEST(DesktopEntries, RegisterWritesValidEntriesThatStartTheProgramWithThePath)
{
    // Odd folder names must come back whole out of the Exec line. The
    // program part of each line is written out as the desktop entry format
    // has it: quoted, a backslash before " ` $ and backslash, then every
    // backslash doubled by the file's string syntax, and %% for a percent sign.
    const struct {
        const char* name;
        const char* program; // the Exec line's program part, after the test's own folder
    } cases[] = {
        {"plain", "\"%1/plain/mp3quillbeck\""},
        {"with blank", "\"%1/with blank/mp3quillbeck\""},
        {"quote\" dollar$ back\\slash `tick` 100%",
         "env \"%1/quote\\\\\" dollar\\\\$ back\\\\\\\\slash \\\\`tick\\\\` 100%%/mp3quillbeck\""},
    };
    for (const auto& [name, program] : cases) {
        XdgHome home;
        const QString folder = programFolderIn(home, QString::fromUtf8(name));
        const auto entries = platform::userDesktopEntries(folder, folder + QStringLiteral("/uninstall"));
        EXPECT_FALSE(entries->openWithRegistered());
        EXPECT_EQ(entries->registerOpenWith(), QString());
        EXPECT_EQ(entries->writeMenuEntry(), QString());
        EXPECT_TRUE(entries->openWithRegistered());

        const QString openWith = home.applications() + QLatin1Char('/') + platform::openWithEntryName();
        const QString menu = home.applications() + QLatin1Char('/') + platform::menuEntryName();
        EXPECT_EQ(validationErrors(openWith), QString()) << name;
        EXPECT_EQ(validationErrors(menu), QString()) << name;
        const QByteArray text = testutil::readAll(openWith);
        EXPECT_TRUE(text.contains("MimeType=audio/mpeg;inode/directory;"));
        EXPECT_TRUE(text.contains("Name=Quillbeck\n"));
        EXPECT_TRUE(testutil::readAll(menu).contains("Name=Mp3 Quillbeck\n"));
        const QByteArray exec = "\nExec=" + QString::fromUtf8(program).arg(home.root()).toUtf8() + " %f\n";
        EXPECT_TRUE(text.contains(exec)) << exec.constData() << text.constData();
        EXPECT_TRUE(testutil::readAll(menu).contains(exec)) << name;

        const QString song = QStringLiteral("/music/a b.mp3");
        const QStringList viaEnv = folder.contains(QLatin1Char('%')) ? QStringList{QStringLiteral("env")} : QStringList();
        const QStringList expected = viaEnv + QStringList{folder + QStringLiteral("/mp3quillbeck"), song};
        EXPECT_EQ(platform::execCommand(openWith, {song}), expected) << name;
        // And a real launcher starts the program with the song, from either entry.
        testutil::writeAll(folder + QStringLiteral("/mp3quillbeck"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.started\"\n");
        QFile(folder + QStringLiteral("/mp3quillbeck")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString started = folder + QStringLiteral("/mp3quillbeck.started");
        for (const QString& entry : {openWith, menu}) {
            QFile::remove(started);
            QProcess gio;
            gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry, song});
            ASSERT_TRUE(gio.waitForFinished(30000));
            EXPECT_EQ(gio.exitCode(), 0) << name << gio.readAllStandardError().constData();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(started).size() > 0; }, 20000)) << name;
            EXPECT_EQ(testutil::readAll(started), song.toUtf8()) << name << " " << entry.toStdString();
        }
    }
}

TEST(DesktopEntries, UnregisterRemovesOnlyOurEntries)
{
    XdgHome home;
    const QString folder = programFolderIn(home, QStringLiteral("bin"));
    const auto entries = platform::userDesktopEntries(folder, folder + QStringLiteral("/uninstall"));
    const QString other = home.applications() + QStringLiteral("/other.desktop");
    testutil::writeAll(other, "[Desktop Entry]\n");
    // Removing what is not there is no failure.
    EXPECT_EQ(entries->unregisterOpenWith(), QString());
    EXPECT_EQ(entries->removeMenuEntry(), QString());
    entries->registerOpenWith();
    entries->writeMenuEntry();
    EXPECT_EQ(entries->unregisterOpenWith(), QString());
    EXPECT_EQ(entries->removeMenuEntry(), QString());
    EXPECT_FALSE(entries->openWithRegistered());
    // Beside the other program's entry only the desktop's MIME cache stays.
    EXPECT_EQ(QDir(home.applications()).entryList(QDir::Files),
              (QStringList{QStringLiteral("mimeinfo.cache"), QStringLiteral("other.desktop")}));
}

TEST(DesktopEntries, MenuEntryNeedsTheUninstaller)
{
    XdgHome home;
    const QString folder = home.root() + QStringLiteral("/bare");
    QDir().mkpath(folder);
    EXPECT_EQ(platform::userDesktopEntries(folder, folder + QStringLiteral("/uninstall"))->writeMenuEntry(), QString());
    EXPECT_FALSE(QFileInfo::exists(home.applications() + QLatin1Char('/') + platform::menuEntryName()));
}

TEST(DesktopEntries, AFolderNameWithALineBreakIsRefused)
{
    XdgHome home;
    const auto entries = platform::userDesktopEntries(home.root() + QStringLiteral("/a\nb"), QString());
    EXPECT_FALSE(entries->registerOpenWith().isEmpty());
    EXPECT_FALSE(entries->openWithRegistered());
}

// Launchers find the "open with" entry through the folder's MIME cache,
// which must follow both ways.
TEST(DesktopEntries, TheDesktopDatabaseFollowsTheOpenWithEntry)
{
    XdgHome home;
    const QString folder = programFolderIn(home, QStringLiteral("bin"));
    const auto entries = platform::userDesktopEntries(folder, folder + QStringLiteral("/uninstall"));
    const QString cache = home.applications() + QStringLiteral("/mimeinfo.cache");
    ASSERT_EQ(entries->registerOpenWith(), QString());
    const QByteArray line = "audio/mpeg=" + platform::openWithEntryName().toUtf8();
    EXPECT_TRUE(testutil::readAll(cache).contains(line))
        << testutil::readAll(cache).constData();
    ASSERT_EQ(entries->unregisterOpenWith(), QString());
    EXPECT_TRUE(QFileInfo::exists(cache));
    EXPECT_FALSE(testutil::readAll(cache).contains(platform::openWithEntryName().toUtf8()));
}

TEST(DesktopEntries, TheUninstallActionStartsTheUninstallerWhereverItLies)
{
    XdgHome home;
    const QString folder = programFolderIn(home, QStringLiteral("prefix/bin"));
    const QString uninstaller = home.root() + QStringLiteral("/prefix/libexec/mp3quillbeck/uninstall");
    QDir().mkpath(QFileInfo(uninstaller).absolutePath());
    testutil::writeAll(uninstaller, "#!/bin/sh\n");
    QFile(uninstaller).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(platform::userDesktopEntries(folder, uninstaller)->writeMenuEntry(), QString());
    const QString menu = home.applications() + QLatin1Char('/') + platform::menuEntryName();
    const QByteArray action = "\nExec=\"" + uninstaller.toUtf8() + "\"\n";
    EXPECT_TRUE(testutil::readAll(menu).contains(action)) << testutil::readAll(menu).constData();
    EXPECT_EQ(validationErrors(menu), QString());
}

TEST(DesktopDefaults, ChangingOneDefaultKeepsTheRestOfTheList)
{
    const struct {
        const char* before;
        const char* type;
        const char* ids;
        const char* after;
    } cases[] = {
        // No list yet, and a list without the group.
        {"", "audio/mpeg", "mpv.desktop;", "[Default Applications]\naudio/mpeg=mpv.desktop;\n"},
        {"[Added Associations]\naudio/mpeg=vlc.desktop;\n", "audio/mpeg", "mpv.desktop;",
         "[Added Associations]\naudio/mpeg=vlc.desktop;\n\n[Default Applications]\naudio/mpeg=mpv.desktop;\n"},
        // A setting is replaced where it stands; another type's and the
        // other groups stay, comments too.
        {"# mine\n[Default Applications]\ntext/plain=vim.desktop\naudio/mpeg=a.desktop;\n\n[Added Associations]\n"
         "audio/mpeg=b.desktop;\n",
         "audio/mpeg", "c.desktop;",
         "# mine\n[Default Applications]\ntext/plain=vim.desktop\naudio/mpeg=c.desktop;\n\n[Added Associations]\n"
         "audio/mpeg=b.desktop;\n"},
        // A new setting goes to the end of its group, before the blank line.
        {"[Default Applications]\ntext/plain=vim.desktop\n\n[Added Associations]\ntext/plain=a.desktop\n",
         "inode/directory", "files.desktop;",
         "[Default Applications]\ntext/plain=vim.desktop\ninode/directory=files.desktop;\n\n[Added Associations]\n"
         "text/plain=a.desktop\n"},
        // Removing takes the line away, and is no change when there is none.
        {"[Default Applications]\naudio/mpeg=a.desktop;\ntext/plain=vim.desktop\n", "audio/mpeg", "",
         "[Default Applications]\ntext/plain=vim.desktop\n"},
        {"[Added Associations]\naudio/mpeg=a.desktop;\n", "audio/mpeg", "",
         "[Added Associations]\naudio/mpeg=a.desktop;\n"},
    };
    for (const auto& [before, type, ids, after] : cases) {
        EXPECT_EQ(platform::withDefaultApplication(QString::fromUtf8(before), QString::fromUtf8(type),
                                                   QString::fromUtf8(ids)),
                  QString::fromUtf8(after))
            << before;
    }
}

namespace {

// What a tool prints, with the C locale's wording.
QString toolOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("(%1 did not finish)").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The default application for mimeType as GIO, xdg-mime and the player
// remote each see it, as "gio xdg-mime remote".
QString defaultsSeenFor(const QString& mimeType)
{
    const QString gioFirst = toolOutput(QStringLiteral("gio"), {QStringLiteral("mime"), mimeType}).section(u'\n', 0, 0);
    const QString gio = gioFirst.contains(QStringLiteral(": ")) ? gioFirst.section(QStringLiteral(": "), -1) : QStringLiteral("-");
    const QString xdg =
        toolOutput(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType}).trimmed();
    const QString remote = QFileInfo(platform::defaultDesktopEntry(mimeType)).fileName();
    return gio + u' ' + (xdg.isEmpty() ? QStringLiteral("-") : xdg) + u' ' + (remote.isEmpty() ? QStringLiteral("-") : remote);
}

} // namespace

// A desktop where the user never chose a default: mpv (its installed entry)
// plays MP3 files and a file manager opens folders. Registering adds the
// program to "open with" and leaves both defaults; only the user's asking
// makes it the default, and unregistering gives the types back.
TEST(DesktopDefaults, RegisteringLeavesTheDefaultsUnlessTheUserAsks)
{
    const QString mpv = QStringLiteral("/usr/share/applications/mpv.desktop");
    for (const QString& tool : {QStringLiteral("gio"), QStringLiteral("xdg-mime"), QStringLiteral("update-desktop-database")})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool.toStdString() << " is not installed (./test.sh installs it)";
    if (!QFileInfo::exists(mpv))
        GTEST_SKIP() << "mpv is not installed (./test.sh installs it)";
    XdgHome home;
    home.set("XDG_CURRENT_DESKTOP", QString()); // xdg-mime's own lookup, not a desktop's tool
    const QString systemApps = home.root() + QStringLiteral("/usr/share/applications");
    QDir().mkpath(systemApps);
    ASSERT_TRUE(QFile::copy(mpv, systemApps + QStringLiteral("/mpv.desktop")));
    testutil::writeAll(systemApps + QStringLiteral("/files.desktop"),
                       "[Desktop Entry]\nType=Application\nName=Files\nExec=true %U\nMimeType=inode/directory;\n");
    QProcess database;
    database.start(QStringLiteral("update-desktop-database"), {systemApps});
    ASSERT_TRUE(database.waitForFinished(30000));

    const QString ours = platform::openWithEntryName();
    const QString mp3 = QStringLiteral("audio/mpeg"), folder = QStringLiteral("inode/directory");
    const QString mpvEverywhere = QStringLiteral("mpv.desktop mpv.desktop mpv.desktop");
    const QString filesEverywhere = QStringLiteral("files.desktop files.desktop files.desktop");
    const QString oursEverywhere = QStringList{ours, ours, ours}.join(u' ');
    ASSERT_EQ(defaultsSeenFor(mp3), mpvEverywhere);
    ASSERT_EQ(defaultsSeenFor(folder), filesEverywhere);

    testutil::CliResult r = testutil::runCli({QStringLiteral("desktop"), QStringLiteral("register")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(defaultsSeenFor(mp3), mpvEverywhere);
    EXPECT_EQ(defaultsSeenFor(folder), filesEverywhere);
    // Offered all the same, for both types.
    EXPECT_TRUE(toolOutput(QStringLiteral("gio"), {QStringLiteral("mime"), mp3}).contains(ours));
    EXPECT_TRUE(toolOutput(QStringLiteral("gio"), {QStringLiteral("mime"), folder}).contains(ours));
    EXPECT_EQ(testutil::runCli({QStringLiteral("desktop"), QStringLiteral("status")}).out, "registered\n");
    // Registering again finds its own entry in place and keeps the defaults.
    ASSERT_EQ(testutil::runCli({QStringLiteral("desktop"), QStringLiteral("register")}).exitCode, 0);
    EXPECT_EQ(defaultsSeenFor(mp3), mpvEverywhere);

    r = testutil::runCli({QStringLiteral("desktop"), QStringLiteral("register"), QStringLiteral("--default")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(defaultsSeenFor(mp3), oursEverywhere);
    EXPECT_EQ(defaultsSeenFor(folder), oursEverywhere);
    EXPECT_EQ(testutil::runCli({QStringLiteral("desktop"), QStringLiteral("status")}).out, "registered\ndefault\n");

    r = testutil::runCli({QStringLiteral("desktop"), QStringLiteral("unregister")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(defaultsSeenFor(mp3), mpvEverywhere);
    EXPECT_EQ(defaultsSeenFor(folder), filesEverywhere);
    EXPECT_EQ(testutil::runCli({QStringLiteral("desktop"), QStringLiteral("status")}).out, "not registered\n");
}
