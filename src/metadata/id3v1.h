#pragma once
// The ID3v1.1 tag at the end of a file and the three file operations on the
// tag record: read, write (with a Lyrics3 v2.00 tag for long texts), remove.
#include "metadata/tagformat.h"
#include "metadata/tagfile.h"
#include "metadata/tagrecord.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

constexpr qint64 kId3v1Size = 128;

// Clears tag and fills it from the file; true when the file has an ID3v1 tag
// (and is longer than 137 bytes). Without one the record stays cleared but for
// id3v2Version. openError, when given, receives why a file could not be
// opened (missing, a folder, no permission), and stays empty otherwise.
// When format reads ID3v2, the values of a leading ID3v2 tag replace the
// trailing tags' ones where it has them (at their full length), and a file
// with only such a tag gives true too. ID3v1 and Lyrics3 texts are read in
// format's code page. foreignFormat, when given, receives the name of a
// format the file's bytes show that takes no tags of ours (foreignformat.h),
// and is emptied otherwise.
bool readTag(const QString& path, Ttagrec& tag, QString* openError = nullptr, const TagFormat& format = {},
             QString* foreignFormat = nullptr);

// The same from an open file (or bytes in memory); fileName stays empty.
bool readTagFrom(TagFile& file, Ttagrec& tag, const TagFormat& format = {});

// Replaces the file's trailing tags by a Lyrics3 v2.00 tag (when
// allowLyrics3 is set and the record needs one) and the ID3v1 tag of the
// record. respectReadOnly leaves read-only files alone; otherwise their
// read-only state is lifted for the write and put back. Returns false, with
// the reason in error, when the file was not written.
// With format writing ID3v2, a file's ID3v2 tag (or, with Id3v2Write::Always,
// a new ID3v2.4 tag) gets the record's title to genre as well: the file is
// then rewritten whole, safely, and every other frame stays.
bool writeTag(const QString& path, const Ttagrec& tag, bool respectReadOnly, bool allowLyrics3,
              QString* error = nullptr, const TagFormat& format = {});

// readTag, then writeTag of the record decide makes from what was read
// (nullopt: the file stays as it is), with the same results, through one
// open file where the write goes in place: a file its owner may write whose
// trailing tags are rewritten. Other files take the two steps as they are.
struct TagRewrite {
    QString openError;    // why the file could not be read; nothing else happened
    bool hasTag = false;  // what readTag returned
    bool decided = false; // decide gave a record
    bool written = false;
    QString error; // why the record was not written
};
TagRewrite rewriteTag(const QString& path, Ttagrec& old, const std::function<std::optional<Ttagrec>(bool hasTag)>& decide,
                      bool respectReadOnly, bool allowLyrics3, const TagFormat& format = {});

// The members whose text the code page cannot hold whole (written with '?'
// in its place): title, artist, album, year, comment, and the Lyrics3
// members when a Lyrics3 tag is written. Given the record as read before the
// write, a member it left as it was is not named: it keeps its old bytes.
QStringList unencodableMembers(const Ttagrec& tag, bool allowLyrics3, const TagCodec& codec,
                               const Ttagrec* before = nullptr);

// Cuts an ID3v1 tag and then one Lyrics3 tag off the end of the file. True
// when the file now ends without them (also when it had none).
bool removeTrailingTags(const QString& path, bool respectReadOnly, QString* error = nullptr);

// Replaces the file's bytes from start to its end by tail, in place (the
// read-only state is lifted for it and put back). A failure leaves the
// file as it was.
bool replaceFileTail(const QString& path, qint64 start, const QByteArray& tail, QString* error = nullptr);

// Replaces the file's first bytes, which must be expected, by head of the
// same size, in place (the read-only state is lifted for it and put back).
// A failure leaves the file as it was.
bool replaceFileHead(const QString& path, const QByteArray& expected, const QByteArray& head, QString* error = nullptr);

// The 128 bytes of the ID3v1 tag built from the record. Given the file's old
// ID3v1 tag, every field whose text the record leaves as it read keeps its
// old bytes.
QByteArray buildId3v1(const Ttagrec& tag, const TagCodec& codec = TagCodec(), const QByteArray& oldTag = {});
// The track byte for a track text: 1..255 for a decimal whole number in that
// range, 0 (no track number) for anything else.
int trackByte(const QString& track);
// Where the file's trailing tags (an ID3v1 tag and one Lyrics3 tag in front
// of it) begin; the file's size when it has none.
qint64 trailingTagsStart(TagFile& file);
