// "undo": moves the renames of the newest batches of the undo log back.
#include "cli/clipreview.h"
#include "cli/command.h"
#include "cli/console.h"
#include "config/strictint.h"
#include "undo/undolog.h"

namespace {

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli undo [--batches N]"));
    cli::out(QString());
    cli::out(QStringLiteral("Undoes the newest batch of the undo log (shared with mp3quillbeck), or the N newest,"));
    cli::out(QStringLiteral("newest first: each recorded rename is moved back and the batch leaves the log."));
    cli::out(QStringLiteral("A batch of tag writes puts back the tags it replaced, into the files that still hold"));
    cli::out(QStringLiteral("what it wrote; a file changed since is listed and left alone."));
    cli::out(QStringLiteral("Prints one line per batch undone. A rename that cannot be moved back, or a file whose"));
    cli::out(QStringLiteral("tags cannot be put back, is listed on stderr (exit status 1); its batch leaves the log"));
    cli::out(QStringLiteral("all the same. See 'history'."));
    cli::out(QString());
    cli::out(QStringLiteral("  --batches N      how many batches to undo (default 1)"));
}

// Takes the first --batches option out of args, in either spelling, and stores its number;
// everything else stays in args for run to reject. The search ends there, so "--batches 2
// --batches 3" leaves the second pair behind and run reports it as an unknown argument. Without
// the option, batches keeps the value the caller gave it.
bool takeBatches(QStringList& args, int& batches, QString* error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (args.at(i) == QLatin1String("--batches")) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("--batches needs a number");
                return false;
            }
            value = args.at(i + 1);
            args.remove(i, 2);
        } else if (args.at(i).startsWith(QLatin1String("--batches="))) {
            // The prefix is ten characters long, so "--batches=3" leaves "3".
            value = args.at(i).mid(10);
            args.remove(i);
        } else {
            continue;
        }
        const std::optional<int> n = renaming::strictInteger(value);
        // The test for a missing number has to come first, since n may only be dereferenced when
        // it holds one. Zero and negative counts are refused here, so the loop in run always has
        // at least one batch to try.
        if (!n || *n < 1) {
            *error = QStringLiteral("--batches takes a whole number from 1 on, not '%1'").arg(value);
            return false;
        }
        batches = *n;
        return true;
    }
    return true;
}

// "16.12.26 02:54:29 /music/album/ (2 renames)"; a header of another kind whole.
QString describe(const UndoBatch& b)
{
    QString text = b.header;
    if (const auto parts = parseBatchHeader(b.header))
        text = parts->date + QLatin1Char(' ') + parts->time + QLatin1Char(' ') + parts->folder;
    if (b.tags)
        return QStringLiteral("tags of ") + text + QStringLiteral(" (%1 changes)").arg(b.pairs);
    return text + QStringLiteral(" (%1 renames)").arg(b.pairs);
}

// Checks the arguments, takes hold of the log, then repeats "read the newest batch, undo it,
// report it" until the count is reached, the log is empty or an undo does not succeed. Failures of
// single entries are gathered along the way and listed at the end.
int run(const QStringList& arguments)
{
    QStringList args = arguments;
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    int batches = 1;
    QString error;
    if (!takeBatches(args, batches, &error))
        return cli::usageError(QStringLiteral("undo"), error);
    // Whatever takeBatches left over is an error, found before the log is touched, so a mistyped
    // command undoes nothing.
    if (!args.isEmpty())
        return cli::usageError(QStringLiteral("undo"), QStringLiteral("unknown argument '%1'").arg(args.first()));

    UndoLog log;
    log.setBusyNotice([](const QString& notice) { cli::err(notice); });
    // Read once and captured by value, so each batch of this run follows the same setting.
    const bool removeFolders = cli::loadOptions().undoRemovesCreatedFolders;
    log.setRemoveCreatedFolders([removeFolders] { return removeFolders; });
    // Held throughout, so that no batch slips in between the batches read
    // here and the ones undone.
    const UndoLogHold held(log);
    if (!held.error().isEmpty()) {
        cli::err(held.error());
        return cli::kSomeFailed;
    }
    QStringList failures;
    int undone = 0;
    bool stuck = false;
    for (; undone < batches; ++undone) {
        // Read before the undo, because the batch has left the log afterwards and could no longer
        // be described.
        const std::optional<UndoBatch> latest = log.latestBatch();
        if (!latest)
            break;
        if (log.undoLatestBatch(nullptr, &failures) != UndoLog::UndoStatus::Undone) {
            stuck = true;
            break;
        }
        cli::out(QStringLiteral("undone: ") + describe(*latest));
        // A batch whose renames all failed moves nothing back: say so, and
        // which batch a second undo would take.
        if (latest->pairs == 0 && !latest->tags) {
            // The batch just undone is gone by now, so this reads the one that was beneath it.
            const std::optional<UndoBatch> next = log.latestBatch();
            cli::err(QStringLiteral("note: that batch held no renames, so no file moved; ")
                     + (next ? QStringLiteral("the newest batch is now ") + describe(*next)
                             : QStringLiteral("the undo log holds no other batch")));
        }
    }
    // With three batches asked for and two in the log, the loop breaks with undone at 2 and the
    // second message is printed. When stuck is set, the loop did not end for lack of batches, so
    // neither message would be true.
    if (undone == 0 && !stuck)
        cli::err(QStringLiteral("Nothing to undo: the undo log holds no batch."));
    else if (undone < batches && !stuck)
        cli::err(undone == 1 ? QStringLiteral("Only 1 batch was in the undo log.")
                             : QStringLiteral("Only %1 batches were in the undo log.").arg(undone));
    // The list holds pairs, an entry followed by its message, hence the step of two; the bound i +
    // 1 keeps an unpaired last element from being read past.
    for (qsizetype i = 0; i + 1 < failures.size(); i += 2)
        cli::err(failures.at(i) + QStringLiteral(": ") + failures.at(i + 1));
    return failures.isEmpty() ? cli::kOk : cli::kSomeFailed;
}

// Constructed during static initialisation, which puts run into the registry before main looks up
// the command name.
const cli::Registration kRegistration({QStringLiteral("undo"),
                                       QStringLiteral("undo the newest batch of renames, or the N newest: undo --batches N"), run});

} // namespace
