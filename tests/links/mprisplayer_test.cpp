// The player remote against a real MPRIS player: mpv with the mpv-mpris
// plug-in, sound and picture off, on a private session bus.
#include "links/playerremote.h"
#include "platform/mediaplayer.h"
#include "testutil.h"
#include "xdghome.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

const QString kMprisPlugin = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");

// dbus-run-session keeps its bus while the shell inside waits on stdin.
class PrivateBus {
public:
    // The shell prints the address of its new bus and then blocks in "read x", which keeps the bus
    // alive. If no address arrives within 20 seconds, bus stays null, and the test has to check
    // that before using it.
    PrivateBus()
    {
        session_.start(QStringLiteral("dbus-run-session"),
                       {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; read x")});
        if (session_.waitForReadyRead(20000))
            address = QString::fromUtf8(session_.readLine()).trimmed();
        // A named connection of its own, apart from QDBusConnection::sessionBus(), so the
        // desktop's real session bus is not touched.
        if (!address.isEmpty())
            bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("mpristest")));
    }
    ~PrivateBus()
    {
        // The connection is given up before its bus ends: first this handle, then the one Qt keeps
        // under the name. Closing stdin then lets "read x" return.
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("mpristest"));
        session_.closeWriteChannel(); // the shell ends, and the bus with it
        if (!session_.waitForFinished(10000))
            session_.kill();
    }
    QString address;
    std::unique_ptr<QDBusConnection> bus;

private:
    QProcess session_;
};

// Returns the first name with the prefix that MPRIS players register under, or an empty string
// while there is none. On a private bus the only such name is that of the player started here.
QString playerName(QDBusConnection& bus)
{
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    for (const QString& n : names.value())
        if (n.startsWith(QLatin1String("org.mpris.MediaPlayer2.")))
            return n;
    return {};
}

// A failed call gives an invalid QVariant, which status() turns into an empty string. A poll that
// comes too early therefore just tries again.
QVariant property(QDBusConnection& bus, const QString& player, const QString& name)
{
    QDBusMessage m = QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
    m << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
    const QDBusReply<QDBusVariant> reply = bus.call(m);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QString status(QDBusConnection& bus, const QString& player)
{
    return property(bus, player, QStringLiteral("PlaybackStatus")).toString();
}

// The file name of the track the player is on.
QString track(QDBusConnection& bus, const QString& player)
{
    // The metadata is a D-Bus map that Qt hands over still packed, so it has to be read out
    // through QDBusArgument. fileName() decodes the URL: "first%20song.mp3" comes back as "first
    // song.mp3".
    const QVariant v = property(bus, player, QStringLiteral("Metadata"));
    QVariantMap map;
    v.value<QDBusArgument>() >> map;
    return QUrl(map.value(QStringLiteral("xesam:url")).toString()).fileName();
}

// Makes a 440 Hz tone of 120 seconds, long enough that a track does not normally end by itself
// between two checks. At 32 kbit/s that is about 480 kB. The path is returned whether or not
// ffmpeg succeeded.
QString makeMp3(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=120"), QStringLiteral("-ac"),
                  QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("22050"), QStringLiteral("-b:a"),
                  QStringLiteral("32k"), QStringLiteral("-y"), path});
    ffmpeg.waitForFinished(60000);
    return path;
}

// The player this test started ends with the test, whatever happens.
struct PlayerGuard {
    uint pid = 0;
    ~PlayerGuard()
    {
        // 0 means there is nothing to end. It must not reach kill(), where it would signal the
        // test's own process group, and 1 is the init process.
        if (pid > 1)
            ::kill(pid_t(pid), SIGTERM);
    }
};

} // namespace

TEST(MprisPlayer, RemoteDrivesARealPlayer)
{
    ASSERT_TRUE(QFileInfo::exists(kMprisPlugin)) << "mpv-mpris is not installed";
    XdgHome home;
    PrivateBus bus;
    ASSERT_TRUE(bus.bus && bus.bus->isConnected()) << "no private session bus";

    // Without a player nothing happens and nothing fails.
    const auto remote = platform::mprisRemote(*bus.bus);
    // This has to come before the player starts, as it relies on the bus having no MPRIS name yet.
    for (auto command : {links::PlayerCommand::Pause, links::PlayerCommand::Stop, links::PlayerCommand::Previous,
                         links::PlayerCommand::Next})
        EXPECT_FALSE(links::sendToPlayer(command, *remote));

    // mpv is the desktop's player for MP3 files here; "Play" starts it on both files.
    const QString first = makeMp3(home.root() + QStringLiteral("/first song.mp3"));
    const QString second = makeMp3(home.root() + QStringLiteral("/second.mp3"));
    // %F passes all files to a single start, so both songs land in one playlist, which Next and
    // Previous need. --idle=yes keeps mpv running after Stop, so it can still be asked for its
    // status.
    testutil::writeAll(home.applications() + QStringLiteral("/testplayer.desktop"),
                       "[Desktop Entry]\nType=Application\nName=Test player\nExec=mpv --no-config --really-quiet --ao=null --vo=null "
                       "--idle=yes --script=" + kMprisPlugin.toUtf8() + " %F\n");
    testutil::writeAll(home.configHome() + QStringLiteral("/mimeapps.list"),
                       "[Default Applications]\naudio/mpeg=testplayer.desktop\n");
    // Set before the player starts, so that mpv and later the command-line program find the
    // private bus.
    home.set("DBUS_SESSION_BUS_ADDRESS", bus.address);
    ASSERT_EQ(links::playFiles({first, home.root(), second}), QString()); // the folder is left out

    QString player;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(player = playerName(*bus.bus)).isEmpty(); }, 30000));
    // Set up as soon as the player is known, so that a failing ASSERT further down still ends it.
    // If the pid cannot be had, value() is 0 and the guard does nothing.
    PlayerGuard guard{bus.bus->interface()->servicePid(player).value()};
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(*bus.bus, player) == QLatin1String("Playing"); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return track(*bus.bus, player) == QLatin1String("first song.mp3"); }, 10000));

    EXPECT_TRUE(links::sendToPlayer(links::PlayerCommand::Pause, *remote));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status(*bus.bus, player) == QLatin1String("Paused"); }, 10000));
    // Pause is a toggle: sent to a paused player, it makes it play again. Each step therefore
    // depends on the state the one before it left.
    EXPECT_TRUE(links::sendToPlayer(links::PlayerCommand::Pause, *remote));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status(*bus.bus, player) == QLatin1String("Playing"); }, 10000));

    EXPECT_TRUE(links::sendToPlayer(links::PlayerCommand::Next, *remote));
    EXPECT_TRUE(QTest::qWaitFor([&] { return track(*bus.bus, player) == QLatin1String("second.mp3"); }, 10000));
    EXPECT_TRUE(links::sendToPlayer(links::PlayerCommand::Previous, *remote));
    EXPECT_TRUE(QTest::qWaitFor([&] { return track(*bus.bus, player) == QLatin1String("first song.mp3"); }, 10000));

    // The command-line program reaches the same player.
    QProcess cli;
    // A process of its own, which gets neither the remote nor the connection and has to find the
    // player through the environment.
    cli.start(QStringLiteral(QUILLBECK_CLI_PATH), {QStringLiteral("player"), QStringLiteral("pause")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    // The player was playing, so the toggle from the command line pauses it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status(*bus.bus, player) == QLatin1String("Paused"); }, 10000));

    EXPECT_TRUE(links::sendToPlayer(links::PlayerCommand::Stop, *remote));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status(*bus.bus, player) == QLatin1String("Stopped"); }, 10000));

    bus.bus->call(QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                 QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit")));
    // The pid is dropped only once the name has left the bus. If the player does not quit within
    // 10 seconds, the guard keeps it and sends SIGTERM.
    if (QTest::qWaitFor([&] { return playerName(*bus.bus).isEmpty(); }, 10000))
        guard.pid = 0;
}
