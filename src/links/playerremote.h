#pragma once
// The player remote: "Play" hands files to the desktop's default audio
// application, the other commands go to the running media player.
#include <QString>
#include <QStringList>

namespace platform {
class MediaPlayerRemote;
}

namespace links {

enum class PlayerCommand { Pause, Stop, Previous, Next };

// The files of paths in their order, folders left out, in one hand-over to
// the default application for MP3 files. Nothing to play does nothing.
// Returns "" or why nothing was started.
QString playFiles(const QStringList& paths);

// Sends command to the player; false (and nothing else) without a player.
bool sendToPlayer(PlayerCommand command, platform::MediaPlayerRemote& player);

} // namespace links
