/*
 * Turns a selection into parallel lists of old and new paths and hands both to the shared rename
 * batch. The selection is first expanded where asked, then each name goes through the actions and
 * is sanitized while its folder stays. All names are computed before the first rename, so a bad
 * typed number ends the run with nothing renamed.
 */
#include "rename/renameactionsworker.h"

#include "filelist/enumeratefolder.h"
#include "filelist/offsetprogress.h"
#include "undo/sanitize.h"

QStringList expandRenameSelection(const QStringList& selection, bool recursive, const FileMask& mask)
{
    return recursive ? expandFolders(selection, mask, InsertOrder::Enumeration) : selection;
}

QStringList expandRenameSelection(const RenameActionsJob& job)
{
    return expandRenameSelection(job.selection, job.recursive, job.mask);
}

RenameActionPaths computeRenameActionPaths(const QStringList& oldPaths, const renaming::RenameActionSettings& s,
                                           Progress& progress)
{
    RenameActionPaths result;
    result.newPaths.reserve(oldPaths.size());
    for (qsizetype i = 0; i < oldPaths.size(); ++i) {
        const QString& oldPath = oldPaths.at(i);
        // The folder's length is where the name begins. No separator is added when the new path is
        // joined, so the folder part must end with it.
        const qsizetype folderSize = folderOfPath(oldPath).size();
        const QString name = oldPath.mid(folderSize);
        const renaming::RenameActionsResult r = renaming::applyRenameActions(name, s);
        if (!r.ok()) {
            result.newPaths.clear();
            result.userError = r.error;
            return result;
        }
        // Most names of a batch often stay: those share the old path.
        const QString clean = sanitizeFileName(r.name);
        result.newPaths << (clean == name ? oldPath : QStringView(oldPath).first(folderSize) + clean);
        progress.step(int(i + 1));
    }
    return result;
}

RenameActionsRun runRenameActions(const RenameActionsJob& job, const BatchEnvironment& env)
{
    RenameActionsRun run;
    const QStringList oldPaths = expandRenameSelection(job);
    const int n = int(oldPaths.size());
    // Each entry counts twice: 3 entries make a total of 6, of which the names take steps 1 to 3.
    // The renames get n as their offset.
    env.progress.start(2 * n);
    RenameActionPaths paths = computeRenameActionPaths(oldPaths, job.settings, env.progress);
    if (!paths.userError.isEmpty()) {
        // The progress was already started, so this early way out has to finish it as well.
        env.progress.finish();
        run.userError = paths.userError;
        return run;
    }
    OffsetProgress renames(env.progress, n);
    BatchResult batch =
        runRenameBatch(oldPaths, std::move(paths.newPaths), {env.options, env.log, env.preview, renames, env.observer});
    env.progress.finish();
    run.errors = std::move(batch.errors);
    run.nothingToDo = batch.nothingToDo;
    return run;
}
