/*
 * Expands the selection once into oldPaths, then gives runExpressionBatch that list and a callback
 * that runs the compiled script over the last part of each path; computing the new paths renames
 * nothing by itself.
 */
#include "rename/expressionrenameworker.h"

#include "rename/renameactionsworker.h"
#include "undo/sanitize.h"

#include <QFileInfo>

ComputedPaths computeExpressionRenamePaths(const QStringList& oldPaths, const renaming::CompiledScript& script,
                                           Progress& progress)
{
    ComputedPaths out;
    out.newPaths.reserve(oldPaths.size());
    for (qsizetype i = 0; i < oldPaths.size(); ++i) {
        const QString& old = oldPaths.at(i);
        const QString folder = folderOfPath(old);
        const renaming::RegexResult r = script.apply(old.mid(folder.size()), QFileInfo(old).isDir());
        if (r.valid) {
            out.newPaths << folder + sanitizeFileName(r.text);
        } else {
            // The old path fills the slot, so newPaths keeps one entry per old path at the same
            // index; failures gets two texts, path and message.
            out.newPaths << old;
            out.failures << old << r.message;
        }
        progress.step(int(i + 1));
    }
    return out;
}

ExpressionBatchRun runExpressionRename(const ExpressionRenameJob& job, const BatchEnvironment& env)
{
    const QStringList oldPaths = expandRenameSelection(job.selection, job.recursive, job.mask);
    return runExpressionBatch(
        oldPaths, [&](Progress& p) { return computeExpressionRenamePaths(oldPaths, job.script, p); }, env);
}
