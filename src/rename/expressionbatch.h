#pragma once
// What the two expression workers (regular-expression list, expression
// script) share on the common road: new paths where an entry may fail before
// any rename (an expression that gives up on its name), and a batch in which
// every new name must stay a plain name in its folder.
#include "filelist/progress.h"
#include "undo/renamebatch.h"

#include <QStringList>

#include <functional>

struct ComputedPaths {
    // One per old path; an entry that failed keeps its old path, so nothing
    // is renamed for it.
    QStringList newPaths;
    // Two texts per failed entry, old path then message, in selection order.
    QStringList failures;
};

struct ExpressionBatchRun {
    // Two texts per failure (before or during the renames), selection order.
    QStringList errors;
    // Nothing was left to rename after the preview; no header was written.
    bool nothingToDo = false;
};

// compute steps progress once per name; the renames continue the bar. The
// batch runs with namesStayInFolder.
ExpressionBatchRun runExpressionBatch(const QStringList& oldPaths,
                                      const std::function<ComputedPaths(Progress&)>& compute,
                                      const BatchEnvironment& env);

// The failures of both phases in the order of oldPaths.
QStringList mergeFailures(const QStringList& oldPaths, const QStringList& computeFailures,
                          const QStringList& renameErrors);
