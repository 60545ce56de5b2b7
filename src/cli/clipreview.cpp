/*
 * Shows planned renames on the command line, gets them confirmed and turns the outcome into
 * messages and an exit status. runRenameCommand hands a CliPreview to the batch; its showPreview
 * sets held-back files aside, prints the plan and empties the path lists unless the renames are
 * confirmed. reportRenameBatch later reads the outcome from that same preview, so both must be
 * given one object. The plan goes to stdout, while notices and errors go to stderr.
 */
#include "cli/clipreview.h"

#include "cli/cliprogress.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/tagflags.h"
#include "config/appfolder.h"
#include "config/inifile.h"
#include "undo/namecollisions.h"
#include "undo/renamebatch.h"
#include "undo/undolog.h"

#include <string>

namespace cli {
namespace {

bool askOnTerminal(qsizetype count)
{
    return askYesNo(QStringLiteral("Rename %1 entries?").arg(count));
}

// Lists on stderr the planned renames that would fail because their new name
// is taken, so they can be seen before the answer; stdout keeps the plan.
void reportCollisions(const QStringList& oldPaths, const QStringList& newPaths)
{
    const QList<Collision> marks = findNameCollisions(oldPaths, newPaths, {});
    const qsizetype n = collisionCount(marks);
    if (n == 0)
        return;
    err(QStringLiteral("mp3quillbeck-cli: %1 of these renames would fail, as their new name is taken "
                       "(nothing is overwritten):").arg(n));
    // marks runs parallel to the two path lists, so one index serves all three.
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (marks.at(i) == Collision::None)
            continue;
        err(QStringLiteral("  %1 -> %2: %3")
                .arg(oldPaths.at(i), newPaths.at(i),
                     marks.at(i) == Collision::InBatch ? QStringLiteral("another entry gets the same name")
                                                       : QStringLiteral("a file of that name is already there")));
    }
}

} // namespace

void takeConfirmOptions(QStringList& args, ConfirmOptions& options)
{
    for (qsizetype i = 0; i < args.size();) {
        // This is a reference into args: after args.remove(i) it must not be read again in the
        // same pass.
        const QString& a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--dry-run")) {
            options.dryRun = true;
            args.remove(i);
        } else if (a == QLatin1String("--yes") || a == QLatin1String("-y")) {
            options.yes = true;
            args.remove(i);
        } else {
            ++i;
        }
    }
}

QStringList confirmOptionsHelp(int column)
{
    const auto line = [column](const QString& option, const QString& text) -> QString {
        // leftJustified pads but does not cut: "  --dry-run " has 12 characters and gets 9 more
        // for column 21. An option longer than the column still keeps one blank before its text.
        return QString(QStringLiteral("  ") + option + QLatin1Char(' ')).leftJustified(column) + text;
    };
    return {line(QStringLiteral("--dry-run"), QStringLiteral("print the renames (old -> new) and stop")),
            line(QStringLiteral("-y, --yes"), QStringLiteral("rename without asking (required when stdin is not a terminal)"))};
}

Options loadOptions()
{
    Options o;
    // The tag format flags are applied after the restore, so that the saved settings cannot
    // overwrite them.
    optionsstore::restore(SettingsFile(settingsPath()).load(), o);
    applyTagFormatFlags(o);
    return o;
}

qsizetype CliPreview::listHeldBack(const QStringList& oldPaths, const QStringList& newPaths, QList<bool>& keep) const
{
    qsizetype held = 0;
    // The first pass counts, because the headline with the number is printed before the entries.
    // Reasons are looked up by position in the full lists, so this has to run before showPreview
    // shortens them.
    for (qsizetype i = 0; i < oldPaths.size(); ++i)
        held += heldBackReason(i).isEmpty() ? 0 : 1;
    if (held == 0)
        return 0;
    err(held == 1 ? QStringLiteral("mp3quillbeck-cli: 1 file keeps its name:")
                  : QStringLiteral("mp3quillbeck-cli: %1 files keep their names:").arg(held));
    for (qsizetype i = 0; i < oldPaths.size(); ++i) {
        const QString reason = heldBackReason(i);
        if (reason.isEmpty())
            continue;
        // keep must already have one element per path; showPreview sizes it before the call.
        keep[i] = false;
        err(QStringLiteral("  %1: %2 (it would be %3)").arg(oldPaths.at(i), reason, newPaths.at(i)));
    }
    return held;
}

void CliPreview::showPreview(QStringList& oldPaths, QStringList& newPaths, QList<bool>& keep)
{
    keep = QList<bool>(oldPaths.size(), true);
    heldBackCount_ = listHeldBack(oldPaths, newPaths, keep);
    qsizetype changing = 0;
    for (qsizetype i = 0; i < oldPaths.size(); ++i) {
        // Unchanged and held-back entries are neither printed nor counted: of five entries with
        // one of each, three are listed and the question names 3.
        if (oldPaths.at(i) == newPaths.at(i) || !keep.at(i))
            continue;
        out(oldPaths.at(i) + QStringLiteral(" -> ") + newPaths.at(i));
        ++changing;
    }
    // With --yes the answer is given already; the failures are listed after the batch.
    if (changing > 0 && !options_.yes)
        reportCollisions(oldPaths, newPaths);
    // The order decides. --dry-run is tested before --yes, so giving both renames nothing, and the
    // terminal test comes before the question, so a script is not left waiting for an answer on a
    // pipe.
    if (changing == 0)
        outcome_ = Outcome::NothingChanges;
    else if (options_.dryRun)
        outcome_ = Outcome::DryRun;
    else if (options_.yes)
        outcome_ = Outcome::Confirmed;
    else if (!stdinIsTerminal())
        outcome_ = Outcome::NotInteractive;
    else
        outcome_ = askOnTerminal(changing) ? Outcome::Confirmed : Outcome::Declined;
    if (outcome_ != Outcome::Confirmed) {
        // Empty lists leave the batch nothing to rename. keep retains its original length, all
        // false, so it can still be matched with the caller's files.
        oldPaths.clear();
        newPaths.clear();
        keep.fill(false);
        return;
    }
    QStringList keptOld, keptNew;
    // An entry whose name does not change stays in the lists. For a -> b, c -> c and a held-back
    // d, the lists become a, c and b, c, while keep reads true, true, false.
    for (qsizetype i = 0; i < oldPaths.size(); ++i)
        if (keep.at(i)) {
            keptOld << oldPaths.at(i);
            keptNew << newPaths.at(i);
        }
    oldPaths = std::move(keptOld);
    newPaths = std::move(keptNew);
}

int runRenameCommand(const QString& command, const QStringList& oldPaths, const QStringList& newPaths,
                     const ConfirmOptions& confirm, QList<bool>* keep, bool namesStayInFolder,
                     const QStringList& heldBack)
{
    const Options options = loadOptions();
    UndoLog log;
    // Set before the batch starts, so that a notice from the undo log during it reaches stderr.
    log.setBusyNotice([](const QString& notice) { err(notice); });
    CliPreview preview(confirm);
    CliProgress progress;
    BatchEnvironment env{options, log, preview, progress, nullptr};
    env.namesStayInFolder = namesStayInFolder;
    const BatchResult result = runRenameBatch(oldPaths, newPaths, env, heldBack);
    // The flags follow the order of the paths passed in, which lets the caller tell which of its
    // entries went ahead.
    if (keep)
        *keep = result.keep;
    return reportRenameBatch(command, preview, result);
}

int reportRenameBatch(const QString& command, const CliPreview& preview, const BatchResult& result)
{
    switch (preview.outcome()) {
    case CliPreview::Outcome::NotInteractive:
        err(QStringLiteral("mp3quillbeck-cli %1: nothing renamed: stdin is not a terminal, pass --yes to confirm").arg(command));
        return kUsage;
    case CliPreview::Outcome::Declined:
        err(QStringLiteral("Nothing renamed."));
        // Answering no is a valid end and gives kOk, unlike the missing --yes above, which is a
        // usage error.
        return kOk;
    case CliPreview::Outcome::NothingChanges:
        err(preview.heldBackCount() > 0 ? QStringLiteral("Nothing renamed: the files listed above keep their names.")
                                        : QStringLiteral("Nothing to rename: every name stays as it is."));
        // Held-back files count as a partial failure even when nothing else was to be renamed.
        return preview.heldBackCount() > 0 ? kSomeFailed : kOk;
    default:
        break;
    }
    // Errors come in pairs of path and message, printed as "path: message". Confirmed batches and
    // dry runs both get here.
    for (qsizetype i = 0; i + 1 < result.errors.size(); i += 2)
        err(result.errors.at(i) + QStringLiteral(": ") + result.errors.at(i + 1));
    if (result.stopped)
        err(QStringLiteral("Batch stopped: the undo log could not take its records. The entries listed as not renamed "
                           "keep their names; every rename done is in the undo log."));
    return result.errors.isEmpty() && preview.heldBackCount() == 0 ? kOk : kSomeFailed;
}

} // namespace cli
