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

// When a tag is written, as both tags' options say it.
enum class TagWrite {
    Never,    // not at all
    Existing, // only into a file that has one
    Always,   // also a file without one gets one
};
// The ID3v2 tag: a file's own is kept in step with the trailing tags; a new
// one is of version newId3v2Major.
using Id3v2Write = TagWrite;
// The ID3v1 tag (always by default). A Lyrics3 tag always brings the ID3v1
// tag it needs; where none is written, the trailing tags stay as they are.
using Id3v1Write = TagWrite;

struct TagFormat {
    bool readId3v2 = false;
    Id3v2Write writeId3v2 = Id3v2Write::Never;
    Id3v1Write writeId3v1 = Id3v1Write::Always;
    int newId3v2Major = 3; // 3 or 4: the version of a tag a file gets new
    TagCodec codec;
};

namespace tagformat {

// Either option's text (immer, nur vorhandene, nie), or the CLI word
// (always, existing, never).
std::optional<TagWrite> writeModeOf(const QString& text);

// The major version of new tags for the option's text ("v2.3", "v2.4") or
// the CLI word ("2.3", "2.4").
std::optional<int> newTagMajorOf(const QString& text);

// The format the options choose; an unknown text falls back to the default.
TagFormat fromOptions(const Options& options);

} // namespace tagformat
