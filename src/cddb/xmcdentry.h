#pragma once
// Reading an xmcd database entry (the CDDB text format): the disc title and
// the track titles as file-name parts.
#include <QString>
#include <QStringList>

// The value of a stretch of entry text that starts with a field name: line
// ends removed, the field name and "=" dropped, one continuation line of a
// track title joined, "/" turned into "-", then sanitizeFileName.
QString cddbFieldText(const QString& stretch);
// Leading and trailing blanks removed (only blanks).
QString trimSpaces(const QString& text);

struct XmcdDiscTitle {
    QString value;       // the DTITLE lines' values joined, as sent
    QString artist;      // before the first " /", as a name part
    QString album;       // after the first "/ ", as a name part (the whole title without " / ")
    QString folderTitle; // the whole value as a name part
};
// The disc title from the DTITLE lines (continued lines joined); the lines
// that follow them (DYEAR, DGENRE, ...) are no part of it.
XmcdDiscTitle xmcdDiscTitle(const QString& entry);

// One title per file, n files: file i takes the stretch from TTITLEi to
// TTITLEi+1, the last file from its TTITLE to EXTD, so that when the disc
// has more tracks than files, the last file's title holds the rest. A track
// without its field gets an empty title.
QStringList xmcdTrackTitles(const QString& entry, int n);
