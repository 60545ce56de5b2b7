#pragma once
// The values of an ID3v2 tag (versions 2.2 to 2.4, any text encoding) that
// the tag record has members for, read through TagLib. Only the members'
// frames are changed on write; every other frame keeps its bytes.
#include "metadata/id3v2splice.h"
#include "metadata/tagrecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct Id3v2Values {
    std::optional<QString> title;   // TIT2
    std::optional<QString> artist;  // TPE1
    std::optional<QString> album;   // TALB
    std::optional<QString> comment; // COMM, the first one without a description
    std::optional<QString> year;    // TDRC (TYER in 2.3), its first four characters
    std::optional<QString> track;   // TRCK, the number before any "/"
    std::optional<int> genre;       // TCON, 0..147 when it names a genre of the table
    bool customGenre = false;       // TCON holds a genre the table does not know
    QString albumArtist;            // TPE2 (read for names, never written)
    QString discPart;               // TPOS as it stands, "1/2"
    QStringList frames;             // the frames the values came from, in the order above
};

// The values of a whole tag as it stands in the file (header, body, and a
// footer when there is one); none when it cannot be parsed.
std::optional<Id3v2Values> readId3v2Values(const QByteArray& tagBytes);

// The record's title to genre taken from the values where the tag has them;
// the frames go to id3v2Frames.
void applyId3v2Values(const Id3v2Values& values, Ttagrec& tag);

// The tag with the record's title to genre set where they differ from what
// it holds; every other frame keeps its bytes, and the tag its version. An
// empty oldTag makes a new tag of version 2.newMajor. oldId3v1Genre is the genre of the
// file's ID3v1 tag, which a genre the table does not know is compared with.
// A tag that cannot be changed frame by frame comes back as it was, with the
// reason in refusal.
id3v2::Splice renderId3v2InStep(const QByteArray& oldTag, const Ttagrec& tag, int oldId3v1Genre, int newMajor = 3);
