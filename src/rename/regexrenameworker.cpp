/*
 * Expands the selection once, then has runExpressionBatch call back for the new paths, each the
 * folder plus what the expression list makes of the last part of the path.
 */
#include "rename/regexrenameworker.h"

#include "rename/renameactionsworker.h"

ComputedPaths computeRegexRenamePaths(const QStringList& oldPaths, const renaming::ExpressionList& list,
                                      Progress& progress)
{
    ComputedPaths out;
    out.newPaths.reserve(oldPaths.size());
    for (qsizetype i = 0; i < oldPaths.size(); ++i) {
        const QString& old = oldPaths.at(i);
        const QString folder = folderOfPath(old);
        const renaming::RegexResult r = renaming::applyExpressionList(old.mid(folder.size()), list);
        if (r.valid)
            out.newPaths << folder + r.text;
        else
            out.newPaths << old;
        // An invalid result keeps the old path, but only gaveUp adds a failure: an expression that
        // does not compile would otherwise bring the same message for every name.
        if (r.gaveUp)
            out.failures << old << r.message;
        progress.step(int(i + 1));
    }
    return out;
}

ExpressionBatchRun runRegexRename(const RegexRenameJob& job, const BatchEnvironment& env)
{
    const QStringList oldPaths = expandRenameSelection(job.selection, job.recursive, job.mask);
    return runExpressionBatch(
        oldPaths, [&](Progress& p) { return computeRegexRenamePaths(oldPaths, job.list, p); }, env);
}
