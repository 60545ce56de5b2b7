/*
 * Checks how the default application for a MIME type is found, how its Exec line becomes a
 * command, and that the command really starts with the files. Each test builds its own XDG home
 * and writes small desktop entries there, so the answers depend on those files and not on the
 * machine's installed programs. The lookup test adds its sources one by one from the weakest up,
 * since a stronger one would hide the others. The last test goes the whole way, from the MIME type
 * to a started script.
 */
#include "platform/defaultapp.h"
#include "testutil.h"
#include "xdghome.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The Exec text goes into the file as it is, so callers must do any escaping of the entry format
// themselves. An entry with the same id is overwritten.
QString writeEntry(const QString& folder, const QString& id, const QByteArray& exec)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + id;
    testutil::writeAll(path, "[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\n");
    return path;
}

} // namespace

TEST(DefaultApplication, TheUsersChoiceComesFirstThenTheSystemsThenTheCache)
{
    XdgHome home;
    const QString userApps = home.applications();
    const QString systemApps = home.root() + QStringLiteral("/usr/share/applications");
    const QString mine = writeEntry(userApps, QStringLiteral("mine.desktop"), "mine %F");
    const QString cached = writeEntry(systemApps, QStringLiteral("cached.desktop"), "cached %U");
    EXPECT_EQ(platform::defaultDesktopEntry(QStringLiteral("audio/mpeg")), QString());

    // The cache names an entry without a file first, so the lookup has to go on to the second id
    // to find one that exists.
    testutil::writeAll(systemApps + QStringLiteral("/mimeinfo.cache"), "[MIME Cache]\naudio/mpeg=gone.desktop;cached.desktop;\n");
    EXPECT_EQ(platform::defaultDesktopEntry(QStringLiteral("audio/mpeg")), cached);

    // A default that is not installed is passed over.
    testutil::writeAll(home.configHome() + QStringLiteral("/mimeapps.list"),
                       "[Added Associations]\naudio/mpeg=cached.desktop;\n"
                       "[Default Applications]\naudio/mpeg=gone.desktop;mine.desktop;\n");
    // The cached entry is still installed and also listed under the added associations, yet the
    // default group wins.
    EXPECT_EQ(platform::defaultDesktopEntry(QStringLiteral("audio/mpeg")), mine);
    EXPECT_EQ(platform::defaultDesktopEntry(QStringLiteral("audio/x-wav")), QString());
}

TEST(DefaultApplication, ExecLinesTakeAllFilesInOneCommand)
{
    XdgHome home;
    const QStringList files{QStringLiteral("/m/a b.mp3"), QStringLiteral("/m/c.mp3")};
    const QStringList urls{QStringLiteral("file:///m/a%20b.mp3"), QStringLiteral("file:///m/c.mp3")};
    // Singular codes such as %f, and a line with no code at all, get all files too. In the case
    // with the quote, the file holds two backslashes before it: the string syntax makes them one,
    // and the quoting rules then turn backslash and quote into a plain quote. An unterminated
    // quote or an empty line gives no command.
    const struct {
        QByteArray exec;
        QStringList command;
    } cases[] = {
        {"mpv %F", QStringList{QStringLiteral("mpv")} + files},
        {"vlc --started-from-file %U", QStringList{QStringLiteral("vlc"), QStringLiteral("--started-from-file")} + urls},
        {"single %f", QStringList{QStringLiteral("single")} + files},
        {"\"/opt/my player/run\" %u", QStringList{QStringLiteral("/opt/my player/run")} + urls},
        {"bare", QStringList{QStringLiteral("bare")} + files},
        {"app %i %c %k --volume=100%% %F", QStringList{QStringLiteral("app"), QStringLiteral("--volume=100%")} + files},
        {"\"/opt/q\\\\\"x/run\" %F", QStringList{QStringLiteral("/opt/q\"x/run")} + files},
        {"\"unterminated %F", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const QString entry = writeEntry(home.applications(), QStringLiteral("case.desktop"), c.exec);
        EXPECT_EQ(platform::execCommand(entry, files), c.command) << c.exec.constData();
    }
}

TEST(DefaultApplication, FilesAreHandedOverInOrderToOneProcess)
{
    XdgHome home;
    const QString record = home.root() + QStringLiteral("/handed-over.txt");
    const QString script = home.root() + QStringLiteral("/player.sh");
    // Each start appends one line with all its arguments.
    testutil::writeAll(script, "#!/bin/sh\nprintf '%s|' \"$@\" >> \"" + record.toUtf8() + "\"\necho >> \"" +
                                   record.toUtf8() + "\"\n");
    QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeEntry(home.applications(), QStringLiteral("player.desktop"), "\"" + script.toUtf8() + "\" %F");
    testutil::writeAll(home.configHome() + QStringLiteral("/mimeapps.list"),
                       "[Default Applications]\naudio/mpeg=player.desktop\n");

    const QStringList files{QStringLiteral("/m/3.mp3"), QStringLiteral("/m/1 one.mp3"), QStringLiteral("/m/2.mp3")};
    EXPECT_EQ(platform::openWithDefaultApplication(QStringLiteral("audio/mpeg"), files), QString());
    // The player runs on its own after the call returns. The script writes the line break last, so
    // a record ending in one is complete.
    EXPECT_TRUE(QTest::qWaitFor([&] { return testutil::readAll(record).endsWith("\n"); }, 20000));
    // One line with three arguments shows a single start; a start for each file would have left
    // three lines.
    EXPECT_EQ(testutil::readAll(record), QByteArray("/m/3.mp3|/m/1 one.mp3|/m/2.mp3|\n"));

    EXPECT_FALSE(platform::openWithDefaultApplication(QStringLiteral("audio/x-none"), files).isEmpty());
}
