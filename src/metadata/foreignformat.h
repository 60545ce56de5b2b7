#pragma once
// Files this program must not write its tags into: other audio formats
// (FLAC, Ogg, MP4, ...) and other kinds of file, told by their bytes, not by
// their names. An ID3v1 tag appended to a FLAC or Ogg file breaks its
// stream; such files are left as they are and named.
#include "metadata/tagfile.h"

#include <QString>

// The name of the format the file's bytes show when it is one of those (at
// its start, or behind a leading ID3v2 tag); empty for MPEG audio, WAV and
// anything else.
QString foreignFormatOf(TagFile& file);

// The message for a file of that format that a tag write leaves alone.
QString foreignFormatRefusal(const QString& format);

// True when tags may be written into the open file; false, with that
// message in error, for a file of a foreign format.
bool takesOurTags(TagFile& file, QString* error);
