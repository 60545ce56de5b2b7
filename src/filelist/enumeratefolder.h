#pragma once
// The recursive listing behind "Rekursiv in Verzeichnisse".
#include "filelist/filemask.h"

#include <QStringList>

// folder ends with a separator. Result: each subfolder in file-system order,
// each followed by its own complete result, then the folder's files that match
// mask, sorted by name without regard to case. A folder that cannot be read
// contributes nothing. Folders reached through symbolic links are listed but
// not entered, so a link loop cannot make the walk endless.
QStringList enumerateFolder(const QString& folder, const FileMask& mask);

enum class InsertOrder {
    Enumeration, // results behind the folder in the order enumerateFolder gives
    Reverse,     // each result inserted at the same place: reverse order
};

// For every entry of list that is an existing folder, inserts enumerateFolder
// of it directly behind the entry; the folder's own entry stays.
QStringList expandFolders(const QStringList& list, const FileMask& mask, InsertOrder order);
// The files of list, in the order expandFolders gives when recursive: every
// folder (given or found) left out, with no second look at the entries the
// walk has already seen.
QStringList filesOf(const QStringList& list, bool recursive, const FileMask& mask, InsertOrder order);
