#pragma once
// The tags of the other audio formats a collection holds beside MP3 (FLAC,
// Ogg Vorbis, Opus, MP4/M4A), read through TagLib into the tag record, so
// that showing tags and naming files from them work on a mixed folder.
// Nothing here writes: tag writes leave such files alone (foreignformat.h).
#include "metadata/tagrecord.h"

#include <QString>

// Reads the tags of the file at path, whose bytes show format (a name
// foreignFormatOf gives), into tag: title, artist, album, year, comment,
// track and genre where the format has them, and tag.otherFormat names the
// format the values came from. False when the format is none of these or the
// file cannot be read as one.
bool readOtherFormatTag(const QString& path, const QString& format, Ttagrec& tag);
