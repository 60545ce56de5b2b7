#pragma once
// The batch behind "Ausführen" of the page "Regular Expression" and the
// command "regex": each name's stem through the expression list, without
// sanitizeFileName, then the common road.
#include "filelist/filemask.h"
#include "rename/expressionbatch.h"
#include "rename/expressionlist.h"

struct RegexRenameJob {
    QStringList selection; // full paths, folders without a trailing separator
    renaming::ExpressionList list;
    bool recursive = false; // "Rekursiv in Verzeichnisse": contents before their folder
    FileMask mask;
};

// The new path of every entry: its folder + the list's result for its name.
// An invalid list leaves every path as it is (silently: the page shows "No
// valid expression" already); an expression that gives up on a name fails
// that entry with the message. Steps progress once per name.
ComputedPaths computeRegexRenamePaths(const QStringList& oldPaths, const renaming::ExpressionList& list,
                                      Progress& progress);

// The whole batch: expansion, names, preview, header, renames last to first,
// error list (failed names and failed renames, selection order).
ExpressionBatchRun runRegexRename(const RegexRenameJob& job, const BatchEnvironment& env);
