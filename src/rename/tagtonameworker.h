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
};

// The files the batch works on: with recursion each folder's contents follow
// the folder in enumeration order (so the running number counts in name
// order); folders themselves are dropped.
QStringList tagToNameFiles(const TagToNameJob& job);

// One new path per file: its folder + the relative path of its expanded
// pattern. The running number restarts at 1 in each new folder. Steps
// progress once per file.
QStringList computeTagToNamePaths(const QStringList& files, const TagToNameJob& job, Progress& progress);

// The whole batch; returns the error list (old path, system message per
// failure) and whether nothing was left to rename.
BatchResult runTagToName(const TagToNameJob& job, const BatchEnvironment& env);
