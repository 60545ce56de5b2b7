#pragma once
// The batch behind "Ausführen" of the page "Umbennen Aktionen" and the
// command "actions": new names through the rename-action pipeline, then the
// common road of preview, batch header, renames and error list.
#include "filelist/filemask.h"
#include "filelist/progress.h"
#include "rename/renameactions.h"
#include "undo/renamebatch.h"

#include <QStringList>

struct RenameActionsJob {
    QStringList selection; // full paths, folders without a trailing separator
    renaming::RenameActionSettings settings;
    bool recursive = false; // "Rekursiv in Verzeichnisse"
    FileMask mask;          // the mask of the recursive walk
};

// The selection with each folder's contents inserted right behind it when
// recursive, so the renames (last to first) reach them before the folder.
QStringList expandRenameSelection(const RenameActionsJob& job);
// The same for any renaming batch that honours "Rekursiv in Verzeichnisse".
QStringList expandRenameSelection(const QStringList& selection, bool recursive, const FileMask& mask);

struct RenameActionPaths {
    QStringList newPaths; // one per old path: its folder + the sanitized new name
    QString userError;    // a typed number that is no whole number; newPaths empty then
};
// The new path of every entry; steps progress once per name (start and
// finish are the caller's).
RenameActionPaths computeRenameActionPaths(const QStringList& oldPaths, const renaming::RenameActionSettings& s,
                                           Progress& progress);

struct RenameActionsRun {
    // Two texts per failed rename (old path, system message), selection order.
    QStringList errors;
    // A typed number that is no whole number: nothing was renamed or logged.
    QString userError;
    // Nothing was left to rename after the preview; no header was written.
    bool nothingToDo = false;
};

// The whole batch: expansion, names (one progress step each), preview,
// header with the folder of the last entry, renames last to first (one step
// each), error list.
RenameActionsRun runRenameActions(const RenameActionsJob& job, const BatchEnvironment& env);
