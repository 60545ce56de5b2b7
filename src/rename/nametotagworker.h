#pragma once
// The worker behind "TAG schreiben" and "Tags erstellen" of the page
// "Name -> Tag" and the command "name2tag": each file's tag from the edit
// fields or from its name, locked fields handled as the lock buttons say,
// written with writeTag.
#include "filelist/filemask.h"
#include "filelist/progress.h"
#include "metadata/tagformat.h"
#include "rename/taggen.h"

#include <QStringList>
#include <array>

// The fields that have a lock button, in the order of their buttons
// CheckBox9 .. CheckBox15.
enum class TagField { Title, Artist, Album, Year, Comment, Genre, Track, Count };

struct NameToTagJob {
    QStringList selection;
    bool fromName = false; // "Tags erstellen"; else "TAG schreiben"
    bool recursive = false;
    FileMask mask;
    renaming::NameParsing parsing; // its preset also decides "%old" in both modes
    // The edit fields' texts (Edit1, Edit2, Edit3, Edit4, Edit5, ComboBox1, Edit8).
    std::array<QString, size_t(TagField::Count)> fields;
    std::array<bool, size_t(TagField::Count)> locks{};
    bool leaveold = false;
    bool notagthere = false;
    bool respectReadOnly = false; // achtungschreibschutz
    bool allowLyrics3 = true;     // lyrcstag
    TagFormat tagFormat;          // ID3v2 and the ID3v1 code page
};

struct NameToTagResult {
    QStringList errors;    // path, then why it was not written, per file
    QStringList unencodable; // path, then the members written with '?', per file
    QStringList unmatched; // files whose names did not fit the pattern (written all the same)
    int written = 0;
};

// The files the worker visits: folders expanded when recursive (behind
// their folder), folders themselves skipped.
QStringList nameToTagFiles(const NameToTagJob& job);

// The record a file gets, from its tag as read (old) and its name.
Ttagrec nameToTagRecord(const QString& path, const Ttagrec& old, const NameToTagJob& job, bool* matched = nullptr);

// Reads, builds and writes every file; one progress step each.
NameToTagResult runNameToTag(const NameToTagJob& job, Progress& progress);
