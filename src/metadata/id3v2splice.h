#pragma once
// Changing the frames of an ID3v2 tag that the tag record has members for,
// and nothing else: every other frame is copied as it stands, header, flags
// and body, in its place. A change that cannot be made that way is refused
// and the tag left as it was.
#include "metadata/id3v2frames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace id3v2 {

enum class Field { Title, Artist, Album, Comment, Year, Track, Genre };

// A member's new text; an empty text removes its frame.
struct FieldEdit {
    Field field;
    QString text;
};

struct Splice {
    QByteArray tag;  // the new tag; the old one when nothing changes
    QString refusal; // why the tag was left as it was; empty on success
};

// Room left behind the frames when a tag must grow, so that the next change
// fits without moving the audio again.
constexpr qsizetype kGrowthPadding = 1024;

// oldTag with the edits made. The comment is the COMM frame without a
// description; other comments (iTunes' volume and gapless data, say) are
// never touched. Frames that stay keep their bytes; the tag keeps its size
// while the frames fit its padding. An empty oldTag gives a new tag of
// version newMajor (3 or 4). Refused, with the reason, when the old tag cannot be
// taken apart frame by frame, is unsynchronised as a whole, has an extended
// header with a checksum, or a frame to replace is stored compressed,
// encrypted or grouped.
Splice spliceFrames(const QByteArray& oldTag, const QList<FieldEdit>& edits, int newMajor = 3);

// The frame names that hold a field in a tag of that version, the one a new
// frame gets first.
QList<QByteArray> frameIdsOf(Field field, int major);

// True when a COMM (COM) frame's body has an empty description: the comment
// players show, as against comments that other programs keep data in.
bool isPlainComment(const QByteArray& body);

// The comment of a whole tag, taken apart as raw: the text of its first COMM
// frame without a description, as other taggers read it. No value when the
// tag has none; none at all when that frame is stored compressed or
// encrypted.
std::optional<std::optional<QString>> plainCommentOf(const QByteArray& tag, const RawTag& raw);

} // namespace id3v2
