// "player": the player remote of the menu "Datei > Winamp".
#include "cli/command.h"
#include "cli/console.h"
#include "links/playerremote.h"
#include "platform/mediaplayer.h"

namespace {

// Turns one action word into either a hand-over of files or a command to a running media player.
// run takes the word off the list and treats what is left as paths. Only "play" accepts paths and
// can report a failure; the other words are looked up in a small table and sent through the MPRIS
// remote.
void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli player play PATH..."));
    cli::out(QStringLiteral("       mp3quillbeck-cli player pause|stop|previous|next"));
    cli::out(QString());
    cli::out(QStringLiteral("play      hands the files, in the order given, to the desktop's default audio"));
    cli::out(QStringLiteral("          application in one go (folders are left out)"));
    cli::out(QStringLiteral("pause     pauses the media player when it plays, starts it otherwise"));
    cli::out(QStringLiteral("stop, previous, next  as named"));
    cli::out(QStringLiteral("The player is the first MPRIS player on the session bus (one that plays first);"));
    cli::out(QStringLiteral("without one nothing happens and the exit status is still 0."));
}

int run(const QStringList& arguments)
{
    QStringList args = arguments;
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    if (args.isEmpty())
        return cli::usageError(QStringLiteral("player"), QStringLiteral("expects play, pause, stop, previous or next"));
    // After this args holds only what followed the action word, which both branches below rely on.
    const QString what = args.takeFirst();
    if (what == QLatin1String("play")) {
        // An empty text means success. "play" without paths passes an empty list on, as the number
        // of paths is not checked here.
        const QString error = links::playFiles(args);
        if (error.isEmpty())
            return cli::kOk;
        cli::err(error);
        return cli::kSomeFailed;
    }
    // A new remote action needs a row here and a mention in the help text and the usage message.
    // "play" is no row because it takes paths and has an error to report.
    const struct {
        const char* name;
        links::PlayerCommand command;
    } commands[] = {{"pause", links::PlayerCommand::Pause},
                    {"stop", links::PlayerCommand::Stop},
                    {"previous", links::PlayerCommand::Previous},
                    {"next", links::PlayerCommand::Next}};
    for (const auto& c : commands) {
        if (what != QLatin1String(c.name))
            continue;
        // Extra arguments are refused before anything is sent, so "pause song.mp3" leaves the
        // player as it is.
        if (!args.isEmpty())
            return cli::usageError(QStringLiteral("player"),
                                   QStringLiteral("'%1' takes no paths").arg(what));
        // No result is looked at, so the exit status is 0 whether or not a player was there to
        // react.
        links::sendToPlayer(c.command, *platform::mprisRemote());
        return cli::kOk;
    }
    return cli::usageError(QStringLiteral("player"), QStringLiteral("unknown action '%1'").arg(what));
}

const cli::Registration kRegistration({QStringLiteral("player"),
                                       QStringLiteral("play files or remote-control the media player"), run});

} // namespace
