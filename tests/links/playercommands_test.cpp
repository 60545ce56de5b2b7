#include "links/ui/playercommands.h"
#include "pagehostdouble.h"
#include "testutil.h"
#include "xdghome.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A stand-in audio application that notes every start with its arguments.
struct RecordingPlayer {
    XdgHome home;
    QString record = home.root() + QStringLiteral("/started.txt");

    RecordingPlayer()
    {
        const QString script = home.root() + QStringLiteral("/player.sh");
        testutil::writeAll(script, "#!/bin/sh\nprintf '%s|' \"$@\" >> \"" + record.toUtf8() + "\"\necho >> \"" +
                                       record.toUtf8() + "\"\n");
        QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        testutil::writeAll(home.applications() + QStringLiteral("/rec.desktop"),
                           "[Desktop Entry]\nType=Application\nName=Rec\nExec=\"" + script.toUtf8() + "\" %F\n");
        testutil::writeAll(home.configHome() + QStringLiteral("/mimeapps.list"),
                           "[Default Applications]\naudio/mpeg=rec.desktop\n");
    }
    QByteArray started()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return testutil::readAll(record).endsWith("\n"); }, 20000));
        return testutil::readAll(record);
    }
};

} // namespace

TEST(PlayerCommands, PlayHandsTheSelectedFilesOverInListOrder)
{
    RecordingPlayer player;
    PageHostDouble host;
    PlayerCommands commands(host);
    // Nothing selected: nothing starts. The start that follows is the sign
    // the player had its chance: its line is the only one.
    host.command(QStringLiteral("Play1"))->trigger();
    host.selection = {QStringLiteral("/m/b.mp3"), player.home.root(), QStringLiteral("/m/a b.mp3")};
    host.command(QStringLiteral("Play1"))->trigger();
    EXPECT_EQ(player.started(), QByteArray("/m/b.mp3|/m/a b.mp3|\n"));
    EXPECT_TRUE(host.statusTexts.isEmpty());

    // The list-style list's hook plays what it is given, the same way.
    QFile::remove(player.record);
    commands.playFiles({QStringLiteral("/x/1.mp3")});
    EXPECT_EQ(player.started(), QByteArray("/x/1.mp3|\n"));
}

TEST(PlayerCommands, WithoutAnAudioApplicationTheStatusBarSaysSo)
{
    XdgHome home;
    PageHostDouble host;
    PlayerCommands commands(host);
    host.selection = {QStringLiteral("/m/a.mp3")};
    host.command(QStringLiteral("Play1"))->trigger();
    ASSERT_EQ(host.statusTexts.size(), 1);
    EXPECT_TRUE(host.statusTexts.first().contains(QStringLiteral("audio/mpeg")));
}
