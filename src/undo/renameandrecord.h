#pragma once
// The one operation behind every rename of the program.
#include "config/options.h"
#include "undo/renameobserver.h"
#include "undo/undolog.h"

#include <QString>

// Renames oldPath to newPath and records the pair in log.
//  - Equal paths (exact, letter case included): nothing happens, returns 0.
//  - With the collecting folder on (afterrename, afterrenamedir not empty)
//    a renamed folder, and a renamed file unless afterrenameOnlydirs, goes
//    into the collecting folder under its new name.
//  - Missing folders of the target are created.
//  - The move never replaces an existing target; a name that differs only in
//    letter case is renamed through an intermediate name where the volume
//    ignores case.
//  - The observer hears of the rename; then old and new path are appended to
//    the log. A log that cannot be written leaves the rename unrecorded.
// Returns 0, or the system's error code of the failed move (nothing recorded);
// systemErrorText() gives its message.
int renameAndRecord(const QString& oldPath, const QString& newPath, const Options& options, UndoLog& log,
                    RenameObserver* observer = nullptr);

// The system's message text for an error code of renameAndRecord.
QString systemErrorText(int code);
