/*
 * Runs a batch in two phases, computing the new paths and then renaming, under one progress bar
 * and with one error list. Failures of the first phase are held back until the renames are done,
 * then both lists are merged in selection order.
 */
#include "rename/expressionbatch.h"

#include "filelist/offsetprogress.h"

#include <QHash>

QStringList mergeFailures(const QStringList& oldPaths, const QStringList& computeFailures,
                          const QStringList& renameErrors)
{
    // With nothing to merge, the rename errors are returned just as the batch gave them.
    if (computeFailures.isEmpty())
        return renameErrors;
    QHash<QString, QString> message;
    for (const QStringList* list : {&computeFailures, &renameErrors}) {
        // Texts come in pairs. Rename errors are inserted last, so for a path in both lists their
        // message wins.
        for (qsizetype i = 0; i + 1 < list->size(); i += 2)
            message.insert(list->at(i), list->at(i + 1));
    }
    QStringList out;
    out.reserve(computeFailures.size() + renameErrors.size());
    for (const QString& p : oldPaths) {
        const auto it = message.constFind(p);
        if (it == message.cend())
            continue;
        out << p << *it;
        message.erase(it); // a path given twice is reported once
    }
    return out;
}

ExpressionBatchRun runExpressionBatch(const QStringList& oldPaths,
                                      const std::function<ComputedPaths(Progress&)>& compute,
                                      const BatchEnvironment& env)
{
    const int n = int(oldPaths.size());
    // Ten names make 20 steps: compute takes the first ten, and the offset puts the renames on the
    // rest.
    env.progress.start(2 * n);
    ComputedPaths paths = compute(env.progress);
    OffsetProgress renames(env.progress, n);
    BatchEnvironment batchEnv{env.options, env.log, env.preview, renames, env.observer};
    batchEnv.namesStayInFolder = true;
    BatchResult batch = runRenameBatch(oldPaths, std::move(paths.newPaths), batchEnv);
    env.progress.finish();
    return {mergeFailures(oldPaths, paths.failures, batch.errors), batch.nothingToDo};
}
