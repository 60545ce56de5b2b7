#pragma once
// The batch behind "Umbenennen" of the page "Ovel's Expression" and the
// command "script": each name through the expression script, cleaned by
// sanitizeFileName, then the common road.
#include "filelist/filemask.h"
#include "rename/expressionbatch.h"
#include "rename/expressionscript.h"

struct ExpressionRenameJob {
    QStringList selection; // full paths, folders without a trailing separator
    renaming::CompiledScript script;
    bool recursive = false; // "Rekursiv in Verzeichnisse": contents before their folder
    FileMask mask;
};

// The new path of every entry: its folder + sanitizeFileName of the script's
// result. A regexp command that gives up on a name fails that entry with the
// message. Steps progress once per name.
ComputedPaths computeExpressionRenamePaths(const QStringList& oldPaths, const renaming::CompiledScript& script,
                                           Progress& progress);

// The whole batch: expansion, names, preview, header, renames last to first,
// error list (failed names and failed renames, selection order).
ExpressionBatchRun runExpressionRename(const ExpressionRenameJob& job, const BatchEnvironment& env);
