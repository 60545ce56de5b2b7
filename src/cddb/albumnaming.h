#pragma once
// Naming an album from its database entry: one file per track in selection
// order, named by the file-name pattern, the folder after the disc title,
// and optionally the tags written. Always through the preview and one batch.
#include "metadata/tagformat.h"
#include "undo/renamebatch.h"

#include <QStringList>

struct AlbumNamingJob {
    QStringList selection; // full paths of the tracks, in order
    QString entry;         // the xmcd text
    QString matchTitle;    // "Artist / Album" of the chosen match
    QString category;      // of the chosen match; empty when unknown
    QString pattern;       // dateiformat
    QString fill;          // what a space becomes
    bool renameFolder = true; // renamedir
    // Direct tags (directtag) and their panel.
    bool writeTags = false;
    bool compilation = false; // cddb_compilation
    QString year;             // Edit9
    QString genreText;        // ComboBox4
    QString comment;          // LyricsCombobox1
    bool respectReadOnly = false;
    bool allowLyrics3 = true;
    TagFormat tagFormat; // ID3v2 and the ID3v1 code page of the direct tags
};

struct AlbumPlan {
    QStringList oldPaths;  // the folder first when it is renamed, then the tracks
    QStringList newPaths;
    QStringList titles;    // one per track
    bool withFolder = false;
};

// The genre number for the pattern: the category's genre, 12 ("Other") when
// it names none.
int patternGenre(const QString& category);
AlbumPlan planAlbumNaming(const AlbumNamingJob& job);

struct AlbumNamingResult {
    BatchResult batch;
    QStringList tagErrors; // path, reason for each tag not written
    int tagsWritten = 0;
};

// Plans, shows the preview (whatever the option says) and renames; tags are
// written to each track where it now is. When every name stays as it is,
// nothing is renamed and the tags are written all the same.
AlbumNamingResult runAlbumNaming(const AlbumNamingJob& job, const BatchEnvironment& env);
// The tag writes of a run: every track of the plan that result.batch kept,
// at the path the renames gave it (its old one when it was not renamed).
void writeAlbumTags(const AlbumNamingJob& job, const AlbumPlan& plan, AlbumNamingResult& result);
