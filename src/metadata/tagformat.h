#pragma once
// How the tag readers and writers treat the formats beyond ID3v1.1: whether
// an ID3v2 tag is read, when one is written, and the code page of ID3v1 and
// Lyrics3 texts. The default is plain ID3v1.1 and Lyrics3 in Windows-1252.
#include "config/tagoptions.h"
#include "metadata/tagcodec.h"

#include <QString>
#include <QStringList>
#include <optional>

struct Options;

enum class Id3v2Write {
    Never,    // only the trailing tags are written
    Existing, // a file's ID3v2 tag is kept in step with them
    Always,   // also a file without one gets an ID3v2 tag (of newId3v2Major)
};

// When the ID3v1 tag is written: always (the default), only into files that
// have one, or never. A Lyrics3 tag always brings the ID3v1 tag it needs.
// Where none is written, the file's trailing tags stay as they are.
enum class Id3v1Write { Never, Existing, Always };

struct TagFormat {
    bool readId3v2 = false;
    Id3v2Write writeId3v2 = Id3v2Write::Never;
    Id3v1Write writeId3v1 = Id3v1Write::Always;
    int newId3v2Major = 3; // 3 or 4: the version of a tag a file gets new
    TagCodec codec;
};

namespace tagformat {

// The option's text, or the CLI word (existing, always, never).
std::optional<Id3v2Write> writeModeOf(const QString& text);

// The same for the ID3v1 tag's option (immer, nur vorhandene, nie).
std::optional<Id3v1Write> id3v1WriteModeOf(const QString& text);

// The major version of new tags for the option's text ("v2.3", "v2.4") or
// the CLI word ("2.3", "2.4").
std::optional<int> newTagMajorOf(const QString& text);

// The format the options choose; an unknown text falls back to the default.
TagFormat fromOptions(const Options& options);

} // namespace tagformat
