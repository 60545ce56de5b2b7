#pragma once
// The batch behind "Ausführen" of the page "Tag -> Name" and the command
// "tag2name": each file's tag through the pattern, then the common road of
// preview, batch header, renames and error list.
#include "filelist/filemask.h"
#include "metadata/tagformat.h"
#include "undo/renamebatch.h"

#include <QStringList>

struct TagToNameJob {
    QStringList selection; // full paths, folders without a trailing separator
    QString pattern;       // Edit6
    QString fill;          // what a space of the expansion becomes
    bool recursive = false;
    FileMask mask;
    TagFormat tagFormat; // whether ID3v2 is read, the ID3v1 code page
    // Where the names go: "" below each file's own folder, else below this
    // folder (a library), which is created when missing.
    QString targetFolder;
};

// The new paths, and per file why it had better keep its name ("" for none).
struct TagToNamePlan {
    QStringList newPaths;
    QStringList heldBack;
};

// The files the batch works on: with recursion each folder's contents follow
// the folder in enumeration order (so the running number counts in name
// order); folders themselves are dropped.
QStringList tagToNameFiles(const TagToNameJob& job);

// One new path per file: its folder (or the target folder) + the relative
// path of its expanded pattern. The running number restarts at 1 in each new
// folder. A file whose tags give the pattern no value at all, or whose name
// would be empty, is held back: renamed so, untagged files of one folder
// would all want the same empty name, and their good names would be gone.
// Steps progress once per file.
TagToNamePlan planTagToName(const QStringList& files, const TagToNameJob& job, Progress& progress);

// The held-back reasons of planTagToName.
inline const QString kNoTagValues = QStringLiteral("no tag values for this pattern");
inline const QString kEmptyName = QStringLiteral("the pattern gives an empty name");

// The whole batch; returns the error list (old path, system message per
// failure) and whether nothing was left to rename.
BatchResult runTagToName(const TagToNameJob& job, const BatchEnvironment& env);
