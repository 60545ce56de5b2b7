#pragma once
// The one operation behind every rename of the program.
#include "config/options.h"
#include "platform/filemove.h"
#include "undo/renameobserver.h"
#include "undo/undolog.h"

#include <QSet>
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
//  - Old and new path go into the log before the move, so that a process
//    killed in between leaves a record undo can pass over, never a rename
//    undo cannot find; a failed move takes its record back. A log that
//    cannot take the pair means no rename.
//  - A path the log cannot hold as one line (a line break, a lone surrogate,
//    a NUL) is refused with kNameNotRecordable.
//  - The observer hears of the rename once it stands.
// Returns 0, or the error code of the failed move or record (then nothing
// was renamed); systemErrorText() gives its message.
int renameAndRecord(const QString& oldPath, const QString& newPath, const Options& options, UndoLog& log,
                    RenameObserver* observer = nullptr);

// renameAndRecord's result, telling a rename that failed from one the log
// could not take (after which a batch must stop: nothing it renamed later
// could be undone).
struct RenameOutcome {
    int error = 0;
    bool logFailed = false;
};
// What a batch keeps from one rename to the next: the target folders it has
// seen to exist, so that each rename need not ask the file system again (one
// that went away meanwhile is made anew), and the folder it renames in.
struct KnownFolders {
    QSet<QString> existing;
    platform::MoveInFolder mover;
};

RenameOutcome renameAndRecordOutcome(const QString& oldPath, const QString& newPath, const Options& options,
                                     UndoLog& log, RenameObserver* observer = nullptr, KnownFolders* known = nullptr);

// The code for a name the line-based log cannot record; outside the range
// of the system's codes.
constexpr int kNameNotRecordable = 0x7F01;

// The system's message text for an error code of renameAndRecord (and the
// program's own for kNameNotRecordable).
QString systemErrorText(int code);
