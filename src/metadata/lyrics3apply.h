#pragma once
// The four Lyrics3 texts that have no field on the page "Name -> Tag"
// (author, image references, information, lyrics), written into files by the
// Lyrics3 editor's "Anwenden".
#include "filelist/filemask.h"
#include "filelist/progress.h"
#include "metadata/tagformat.h"
#include "metadata/tagrecord.h"

#include <QStringList>
#include <array>

enum class Lyrics3Text { Author, Images, Info, Lyrics, Count };

struct Lyrics3Texts {
    QString author;
    QStringList images; // one reference a line
    QString info;
    QString lyrics;
};

struct Lyrics3ApplyJob {
    QStringList selection;
    bool recursive = false;
    FileMask mask;
    Lyrics3Texts texts;
    // A pressed lock keeps each file's own value of that text.
    std::array<bool, size_t(Lyrics3Text::Count)> locks{};
    bool respectReadOnly = false; // achtungschreibschutz
    bool allowLyrics3 = true;     // lyrcstag
    TagFormat tagFormat;          // ID3v2 and the ID3v1 code page
};

// An image reference: file, description and time stamp joined by "||".
QString imageReference(const QString& file, const QString& comment, const QString& timestamp);

// The image references a record holds, one a line.
QStringList imageLines(const Ttagrec& tag);

// Puts the unlocked texts into tag (author cut to what the tag holds, each
// image line followed by CR LF).
void applyLyrics3Texts(Ttagrec& tag, const Lyrics3ApplyJob& job);

// Reads, changes and writes every file of the selection (folders expanded
// when recursive, then skipped). Returns path and reason for each file that
// was not written.
QStringList applyLyrics3Editor(const Lyrics3ApplyJob& job, Progress& progress);
