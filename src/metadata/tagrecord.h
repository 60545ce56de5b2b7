#pragma once
// The one in-memory tag record every tag feature reads into and writes from.
#include <QList>
#include <QString>
#include <QStringList>

// A Lyrics3 v2.00 field that has no member of its own in Ttagrec.
struct Tfield {
    QString id;       // three-letter field name
    QString sizeText; // the five-digit size as read
    QString value;
};

struct TLyrtag {
    QList<Tfield> fields; // in the order met in the file
};

struct Ttagrec {
    QString fileName; // set by readTag only when the file has an ID3v1 tag
    QString title;
    QString artist;
    QString album;
    QString comment;
    QString year;  // at most 4 bytes
    QString track; // decimal text; "0" means none
    int genre = -1; // -1 none, 0..147 ID3v1 genres, 148 undefined ("-")
    QString info;
    QString lyrics;
    QString author; // at most 250 bytes
    QString images; // image lines separated by CR LF
    TLyrtag lyrtag;
    quint8 lyricsKind = 0;   // 0 none, 1 Lyrics3 v1, 2 Lyrics3 v2.00
    quint8 id3v2Version = 0; // major version of a leading ID3v2 tag, 0 none
    bool hasId3v1 = false;   // the file ends in an ID3v1 tag
    QStringList id3v2Frames; // the ID3v2 frames that title to genre were taken from
    QString otherFormat;     // the format whose own tags title to genre came from ("FLAC", "Opus", ...)
    // Read for names only, never written: the album artist (TPE2,
    // ALBUMARTIST), the disc number and how many discs the album has (TPOS
    // "1/2", DISCNUMBER, DISCTOTAL); "" where the tag does not say.
    QString albumArtist;
    QString disc;
    QString discTotal;

    // Empties every member but keeps the texts' storage, so that reading
    // thousands of tags into one record does not allocate for each.
    void clear()
    {
        fileName = QString(); // shares the caller's path; emptying it in place would copy
        for (QString* s : {&title, &artist, &album, &comment, &year, &track, &info, &lyrics, &author, &images,
                           &albumArtist, &disc, &discTotal})
            if (!s->isEmpty())
                s->resize(0);
        genre = -1;
        lyrtag.fields.clear();
        lyricsKind = 0;
        id3v2Version = 0;
        hasId3v1 = false;
        id3v2Frames.clear();
        otherFormat.clear();
    }
    bool operator==(const Ttagrec&) const = default;
};

inline bool operator==(const Tfield& a, const Tfield& b)
{
    return a.id == b.id && a.sizeText == b.sizeText && a.value == b.value;
}
inline bool operator==(const TLyrtag& a, const TLyrtag& b)
{
    return a.fields == b.fields;
}
