#pragma once
// The batch behind "Joliet kompatibel machen" and the command "joliet": every
// file name longer than a Joliet CD keeps is shortened, keeping its
// extension, through the common road of preview, batch header, renames and
// error list.
#include "filelist/filemask.h"
#include "undo/renamebatch.h"

#include <QStringList>

struct JolietJob {
    QStringList selection; // full paths, folders without a trailing separator
    bool recursive = false; // "Rekursiv in Verzeichnisse": folders are searched, never renamed
    FileMask mask;          // the mask of the recursive walk
};

struct JolietPaths {
    // Only the names that change, last selected first (each folder's contents
    // searched in reverse walk order behind it).
    QStringList oldPaths;
    QStringList newPaths;
};
JolietPaths computeJolietPaths(const JolietJob& job);

struct JolietRun {
    // Two texts per failed rename (old path, system message): two long names
    // with the same front are listed here, not lost.
    QStringList errors;
    bool nothingToDo = false; // no long name, or the preview was cancelled
    int longNames = 0;        // names over the Joliet limit that were found
};

// The batch gets its own header in the undo log, so the shortening is undone
// by itself and never rides along with the batch before it.
JolietRun runJoliet(const JolietJob& job, const BatchEnvironment& env);
