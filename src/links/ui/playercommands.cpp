#include "links/ui/playercommands.h"

#include "filelist/ui/pagehost.h"
#include "links/playerremote.h"
#include "platform/mediaplayer.h"

PlayerCommands::PlayerCommands(PageHost& host) : QObject(&host.pageSignals()), host_(host)
{
    host_.bindCommand(QStringLiteral("Play1"), [this] { winampClick(); });
    const struct {
        const char* name;
        links::PlayerCommand command;
    } remote[] = {{"Pause1", links::PlayerCommand::Pause},
                  {"Stop1", links::PlayerCommand::Stop},
                  {"letztes1", links::PlayerCommand::Previous},
                  {"nchstes1", links::PlayerCommand::Next}};
    // Without a player nothing happens and nothing is said.
    for (const auto& r : remote)
        host_.bindCommand(QString::fromLatin1(r.name), [command = r.command] {
            links::sendToPlayer(command, *platform::mprisRemote());
        });
}

void PlayerCommands::winampClick()
{
    playFiles(host_.isExplorerStyle() ? host_.fileListSelection() : host_.getliste());
}

void PlayerCommands::playFiles(const QStringList& files)
{
    // A file the player cannot open is its business; only a missing player
    // application is worth a word in the status bar.
    const QString error = links::playFiles(files);
    if (!error.isEmpty())
        host_.showStatusText(error);
}
