/*
 * Filters folders out of a play request before a single hand-over, and turns each player command
 * into one call on the remote.
 */
#include "links/playerremote.h"

#include "platform/defaultapp.h"
#include "platform/mediaplayer.h"

#include <QFileInfo>

namespace links {

QString playFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& p : paths)
        if (!QFileInfo(p).isDir())
            files << p;
    // A selection of nothing but folders counts as no error.
    if (files.isEmpty())
        return {};
    return platform::openWithDefaultApplication(QStringLiteral("audio/mpeg"), files);
}

bool sendToPlayer(PlayerCommand command, platform::MediaPlayerRemote& player)
{
    switch (command) {
    case PlayerCommand::Pause:
        return player.pausePlay();
    case PlayerCommand::Stop:
        return player.stop();
    case PlayerCommand::Previous:
        return player.previous();
    case PlayerCommand::Next:
        return player.next();
    }
    // Reached only by a value outside the four enumerators.
    return false;
}

} // namespace links
