// "playlist": writes the M3U playlist of the given files, or prints the files
// a playlist names.
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "config/messagetable.h"
#include "filelist/m3u.h"
#include "filelist/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Writes a playlist from the selected files or prints the files that an existing playlist names.
// run takes the verb off the arguments and passes the rest to write or read. write strips its own
// options first, lets takeSelection interpret what remains, and gives the bare names to
// schreibeplaylist together with a FixedAnswer that settles its question in advance. Results go to
// standard output, while messages go to the error stream.
const QString kCommand = QStringLiteral("playlist");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli playlist write [--output FILE] [--append] PATH...",
        "       mp3quillbeck-cli playlist read FILE",
        "",
        "write  writes the bare names of the files, in the order given, one a line (UTF-8, CR LF),",
        "       to FILE, or to '<folder>.m3u' in the folder of the first file. An existing",
        "       playlist is replaced, or added to with --append.",
        "read   prints the files a playlist names, one full path a line: lines starting with",
        "       '#' and empty lines are skipped; a line names a file as written, else relative",
        "       to the playlist's folder; lines that name no file are left out.",
        "Exit status: 0 success, 1 the playlist could not be written or read, 2 usage error.",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
}

// Stands in for a dialog: the playlist writer asks through Prompt, and the answer was already
// fixed on the command line. Messages go to the error stream, so that standard output carries only
// the path write prints.
class FixedAnswer final : public Prompt {
public:
    explicit FixedAnswer(Answer a) : answer_(a) {}
    bool confirm(const QString&) override { return answer_ == Answer::Yes; }
    Answer question(const QString&) override { return answer_; }
    void information(const QString& text) override { cli::err(text); }
    void error(const QString& text) override { cli::err(text); }

private:
    Answer answer_;
};

int write(QStringList args)
{
    QString output;
    bool append = false;
    // The index moves on only when an argument stays. After a removal the next argument has moved
    // to position i; for "--append a.mp3" the second round again looks at 0 and finds a.mp3.
    for (qsizetype i = 0; i < args.size();) {
        // An "--output" with nothing after it does not match here; it stays in args and is left to
        // takeSelection.
        if (args.at(i) == QLatin1String("--output") && i + 1 < args.size()) {
            output = args.at(i + 1);
            args.remove(i, 2);
        } else if (args.at(i).startsWith(QLatin1String("--output="))) {
            // Nine is the length of "--output=", so mid(9) keeps just the value.
            output = args.takeAt(i).mid(9);
        } else if (args.at(i) == QLatin1String("--append")) {
            append = true;
            args.remove(i);
        } else {
            ++i;
        }
    }
    cli::Selection sel;
    // Must come after the loop, since args may then hold only paths and the options that
    // takeSelection knows.
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    QStringList names;
    for (const QString& p : sel.paths)
        names << QFileInfo(p).fileName();
    // The first path decides the folder of the automatic name, so the selection must not be empty
    // here. An empty value, as in "--output=", also leads to the automatic name.
    const QString path = output.isEmpty() ? playlist::autoPlaylistPath(sel.paths.first(), QStringLiteral("<directoryname>.m3u"))
                                          : QFileInfo(output).absoluteFilePath();
    // The answer counts when the playlist already exists: Yes adds to it, No replaces it.
    FixedAnswer prompt(append ? Prompt::Answer::Yes : Prompt::Answer::No);
    const QString error = playlist::schreibeplaylist(path, names, true, prompt, defaultMessages().at(msg::ZurPlaylist));
    if (!error.isEmpty()) {
        cli::err(QStringLiteral("%1: %2").arg(path, error));
        return cli::kSomeFailed;
    }
    // Shows where the list went, which matters when the name was chosen automatically.
    cli::out(path);
    return cli::kOk;
}

int read(const QStringList& args)
{
    if (args.size() != 1)
        return cli::usageError(kCommand, QStringLiteral("read takes one playlist"));
    // Checked beforehand because readPlaylist returns only a list: a missing file could not be
    // told from a playlist that names nothing.
    if (!QFileInfo(args.first()).isFile()) {
        cli::err(QStringLiteral("mp3quillbeck-cli %1: %2").arg(kCommand, cli::noSuchPath(args.first())));
        return cli::kUsage;
    }
    for (const QString& f : playlist::readPlaylist(args.first()))
        cli::out(QFileInfo(f).absoluteFilePath());
    return cli::kOk;
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    QStringList args = arguments;
    // Without arguments the verb is empty, matches neither word and ends in the usage error.
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    if (verb == QLatin1String("write"))
        return write(args);
    if (verb == QLatin1String("read"))
        return read(args);
    return cli::usageError(kCommand, QStringLiteral("say write or read"));
}

const cli::Registration kRegistration({kCommand, QStringLiteral("writes or reads M3U playlists (see --help)"), run});

} // namespace
