#pragma once
// Remote control of the desktop's media player: the first MPRIS 2 player on
// the session bus, one that is playing preferred. Without a player every
// command does nothing and says so only by its result.
#include <QDBusConnection>
#include <memory>

namespace platform {

class MediaPlayerRemote {
public:
    virtual ~MediaPlayerRemote() = default;
    // Pauses a playing player, starts it otherwise. Each command returns
    // false when no player was reached.
    virtual bool pausePlay() = 0;
    virtual bool stop() = 0;
    virtual bool previous() = 0;
    virtual bool next() = 0;
};

std::unique_ptr<MediaPlayerRemote> mprisRemote(const QDBusConnection& bus = QDBusConnection::sessionBus());

} // namespace platform
