#pragma once
// The tag deletion commands of the page "Name -> Tag": all tags, ID3v2 tags,
// Lyrics3 tags, and the trailing ID3v1 tag (with the Lyrics3 tag in front
// of it, which cannot stand alone).
#include "filelist/progress.h"
#include "filelist/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class TagRemoval {
    All,     // "Alle"
    Id3v2,   // "ID3v2 Tags"
    Lyrics3, // "Lyrics3v2 Tags", "LyricsTag löschen"
    Id3v1,   // "ID3 Tag löschen"
};

struct TagRemovalSettings {
    bool recursive = false;                  // "Rekursiv in Verzeichnisse"
    QString mask = QStringLiteral("*.*");    // the mask of the recursive walk
    bool respectReadOnly = false;            // option achtungschreibschutz
    QString nothingSelected = QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :(");
};

struct TagRemovalFailure {
    QString path;
    QString message;
};

struct TagRemovalResult {
    bool ran = false; // false when nothing was selected
    int files = 0;    // files worked on (folders skipped)
    QList<TagRemovalFailure> failures;
};

// One file. True when it ends up without the tags; false with the reason
// when it could not be changed (it then is as it was).
bool removeTagsFromFile(TagRemoval what, const QString& path, bool respectReadOnly, QString* error = nullptr);

// The command over a selection: an empty selection gives the message
// nothingSelected through prompt and does nothing; with recursive set every
// folder is followed by its enumeration in reverse order; one progress step
// per entry; failures are collected and the batch goes on.
TagRemovalResult removeTags(TagRemoval what, const QStringList& selection, const TagRemovalSettings& settings,
                            Prompt& prompt, Progress& progress);

inline TagRemovalResult removeAllTags(const QStringList& list, const TagRemovalSettings& s, Prompt& p, Progress& pr)
{
    return removeTags(TagRemoval::All, list, s, p, pr);
}
inline TagRemovalResult removeId3v2Tags(const QStringList& list, const TagRemovalSettings& s, Prompt& p, Progress& pr)
{
    return removeTags(TagRemoval::Id3v2, list, s, p, pr);
}
inline TagRemovalResult removeLyrics3Tags(const QStringList& list, const TagRemovalSettings& s, Prompt& p,
                                          Progress& pr)
{
    return removeTags(TagRemoval::Lyrics3, list, s, p, pr);
}
