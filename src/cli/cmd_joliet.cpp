// "joliet": shortens names that a Joliet CD would cut, as "Joliet kompatibel
// machen" does.
#include "cli/clipreview.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "rename/joliet.h"
#include "rename/jolietworker.h"

namespace {

// Finds the files whose names are too long, works out shorter ones and passes both lists to the
// shared rename command. run takes the confirm options out of the arguments, then the selection,
// and copies the latter into a JolietJob for computeJolietPaths. Asking, renaming and the exit
// status after that are left to runRenameCommand.
const QString kCommand = QStringLiteral("joliet");

void printHelp()
{
    // The limit is filled in from the constant in both places, so the help follows when the
    // constant changes.
    const QStringList lines{
        QStringLiteral("Usage: mp3quillbeck-cli joliet [-r] [--mask GLOB] [--dry-run | --yes] PATH..."),
        QString(),
        QStringLiteral("Shortens every file name longer than %1 characters (counted in UTF-16 units, as")
            .arg(joliet::kMaxNameLength),
        QStringLiteral("Joliet counts) to %1, keeping its extension: the front of the name is kept.")
            .arg(joliet::kMaxNameLength),
        QStringLiteral("Folders are never renamed. The batch gets its own entry in the undo log."),
        QString(),
        QStringLiteral("  -r, --recursive   also the files inside folders and their subfolders"),
        QStringLiteral("  --mask GLOB       the files a recursive walk takes (default *.mp3)"),
    };
    for (const QString& l : lines)
        cli::out(l);
    for (const QString& l : cli::confirmOptionsHelp(20))
        cli::out(l);
    cli::out(QStringLiteral("Exit status: 0 done, 1 some renames failed (two names with the same front: the"));
    cli::out(QStringLiteral("second is listed on stderr), 2 usage error (nothing renamed)."));
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    // A copy that can be changed: the confirm options are taken out first, so that takeSelection
    // does not meet --yes or --dry-run among the paths.
    QStringList args = arguments;
    cli::ConfirmOptions confirm;
    cli::takeConfirmOptions(args, confirm);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    JolietJob job;
    job.selection = sel.paths;
    job.recursive = sel.recursive;
    job.mask = FileMask(sel.mask);
    const JolietPaths paths = computeJolietPaths(job);
    // Having nothing to shorten is a success: the note goes to stderr, the status is kOk, and the
    // rename command with its question is not reached.
    if (paths.oldPaths.isEmpty()) {
        cli::err(QStringLiteral("Nothing to rename: every name fits a Joliet CD."));
        return cli::kOk;
    }
    return cli::runRenameCommand(kCommand, paths.oldPaths, paths.newPaths, confirm, nullptr, true);
}

const cli::Registration kRegistration({kCommand, QStringLiteral("shorten names longer than a Joliet CD keeps"), run});

} // namespace
