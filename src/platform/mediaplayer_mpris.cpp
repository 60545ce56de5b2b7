/*
 * Controls a media player over D-Bus through the MPRIS interface. Each command looks the player up
 * afresh on the bus, so no player is remembered between calls, and then sends it one method call.
 * Calls to players block, each for at most kCallTimeoutMs, and one command can make several in a
 * row: a status query for each player examined, then the command itself.
 */
#include "platform/mediaplayer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform {

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// A player that hangs must not hang the window with it.
constexpr int kCallTimeoutMs = 2000;

class MprisRemote final : public MediaPlayerRemote {
public:
    explicit MprisRemote(const QDBusConnection& bus) : bus_(bus) {}

    bool pausePlay() override
    {
        const QString player = findPlayer();
        if (player.isEmpty())
            return false;
        // findPlayer returns only a name, which may belong to a player that is not playing, so the
        // status is asked again. Any answer but "Playing", a failed query included, leads to Play.
        const bool playing = playbackStatus(player) == QLatin1String("Playing");
        return call(player, playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    }
    bool stop() override { return send(QStringLiteral("Stop")); }
    bool previous() override { return send(QStringLiteral("Previous")); }
    bool next() override { return send(QStringLiteral("Next")); }

private:
    bool send(const QString& method)
    {
        const QString player = findPlayer();
        return !player.isEmpty() && call(player, method);
    }

    bool call(const QString& player, const QString& method)
    {
        const QDBusMessage m = QDBusMessage::createMethodCall(player, kPath, kPlayer, method);
        // A timeout or a refusal comes back as an error message instead of a reply, so true means
        // that the player answered.
        return bus_.call(m, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
    }

    QString playbackStatus(const QString& player)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(player, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("Get"));
        m << kPlayer << QStringLiteral("PlaybackStatus");
        const QDBusReply<QDBusVariant> reply = bus_.call(m, QDBus::Block, kCallTimeoutMs);
        // The empty string of a failed query compares unequal to "Playing", so a player that does
        // not answer counts as not playing.
        return reply.isValid() ? reply.value().variant().toString() : QString();
    }

    // The first player on the bus, or the first one playing.
    QString findPlayer()
    {
        if (!bus_.isConnected() || !bus_.interface())
            return {};
        const QDBusReply<QStringList> names = bus_.interface()->registeredServiceNames();
        if (!names.isValid())
            return {};
        QString first;
        for (const QString& name : names.value()) {
            if (!name.startsWith(kPrefix))
                continue;
            if (playbackStatus(name) == QLatin1String("Playing"))
                return name;
            // With A paused and B playing the loop returns B; with both paused it ends and A is
            // returned.
            if (first.isEmpty())
                first = name;
        }
        return first;
    }

    QDBusConnection bus_;
};

} // namespace

std::unique_ptr<MediaPlayerRemote> mprisRemote(const QDBusConnection& bus)
{
    return std::make_unique<MprisRemote>(bus);
}

} // namespace platform
