// "history": the batches of the undo log, newest first.
#include "cli/command.h"
#include "cli/console.h"
#include "undo/undolog.h"

namespace {

// Prints the undo log as one tab-separated line per batch and takes no argument besides a request
// for help. run fetches the batches, walks them from the last to the first and numbers them on the
// way. Headers go through parseBatchHeader, and one it cannot split is shown as text instead of
// being left out.
void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli history"));
    cli::out(QString());
    cli::out(QStringLiteral("Lists the batches of the undo log and the tag journal (shared with mp3quillbeck), newest"));
    cli::out(QStringLiteral("first, one a line:"));
    cli::out(QStringLiteral("  NUMBER<TAB>DATE TIME<TAB>RENAMES<TAB>FOLDER"));
    cli::out(QStringLiteral("NUMBER 1 is the newest batch; 'undo --batches NUMBER' undoes down to that batch."));
    cli::out(QStringLiteral("RENAMES 0 marks a batch in which no rename stands (all failed): undoing it moves no file."));
    cli::out(QStringLiteral("A batch of tag writes (tags write, tags remove, name2tag, strip-wav, --tags, and the same"));
    cli::out(QStringLiteral("commands of the window) shows \"tags:N\" as RENAMES, N being the changes it recorded in"));
    cli::out(QStringLiteral("the tag journal; undoing it puts back the tags it replaced."));
    cli::out(QStringLiteral("A header not written by this program shows \"?\" as its date and its whole text as folder."));
}

int run(const QStringList& args)
{
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    if (!args.isEmpty())
        return cli::usageError(QStringLiteral("history"), QStringLiteral("unknown argument '%1'").arg(args.first()));
    const QList<UndoBatch> batches = UndoLog().batches();
    // The list is oldest first, so the index runs down while the number runs up: of three batches,
    // index 2 prints as 1 and index 0 as 3. With an empty log the signed index starts at -1 and
    // nothing is printed.
    for (qsizetype i = batches.size() - 1, number = 1; i >= 0; --i, ++number) {
        const UndoBatch& b = batches.at(i);
        QString when = QStringLiteral("?");
        // Fallback text for a header that does not parse, without its brackets: [abc] has size 5,
        // so mid(1, 3) gives abc. With no closing bracket the length -1 takes the rest of the
        // text.
        QString folder = b.header.mid(1, b.header.endsWith(QLatin1Char(']')) ? b.header.size() - 2 : -1);
        if (const auto parts = parseBatchHeader(b.header)) {
            when = parts->date + QLatin1Char(' ') + parts->time;
            folder = parts->folder;
        }
        const QString count = b.tags ? QStringLiteral("tags:") + QString::number(b.pairs) : QString::number(b.pairs);
        // All four strings go into one arg call, so a folder name that contains %1 is not mistaken
        // for a place marker.
        cli::out(QStringLiteral("%1\t%2\t%3\t%4").arg(QString::number(number), when, count, folder));
    }
    return cli::kOk;
}

const cli::Registration kRegistration({QStringLiteral("history"),
                                       QStringLiteral("list the batches of the undo log, newest first"), run});

} // namespace
