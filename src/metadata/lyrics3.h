#pragma once
// The Lyrics3 tags in front of the ID3v1 tag: v1 is read and removed, v2.00
// is read, written and removed.
#include "metadata/tagcodec.h"
#include "metadata/tagfile.h"
#include "metadata/tagrecord.h"

#include <QByteArray>
#include <QStringList>

namespace lyrics3 {
// The size digits limit a field value and the whole tag; the writer keeps
// within them so that every tag it writes reads back.
constexpr qint64 kMaxValueBytes = 99999;
constexpr qint64 kMaxTagBytes = 999999;
constexpr qint64 kMaxV1Search = 5100;
constexpr qint64 kMaxAuthorBytes = 250;
} // namespace lyrics3

// Both readers get the position where the Lyrics3 tag ends (the first byte of
// the ID3v1 tag) and fill the record as readTag needs. Texts are in the
// code page of codec, here and in the functions below.
void readLyrics3v1(TagFile& file, qint64 end, Ttagrec& tag, const TagCodec& codec = TagCodec());
void readLyrics3v2(TagFile& file, qint64 end, Ttagrec& tag, const TagCodec& codec = TagCodec());

// Whether writeTag adds a Lyrics3 v2.00 tag for this record: a title, artist
// or album over 30 bytes, or any of info, lyrics, author, images.
bool needsLyrics3(const Ttagrec& tag, const TagCodec& codec = TagCodec());
// What writeLyrics3v2 has to cut to stay within the size digits, one text
// per member ("lyrics: 123456 bytes, cut to 99999"); empty when nothing is.
QStringList lyrics3Cuts(const Ttagrec& tag, const TagCodec& codec = TagCodec());
// Appends the Lyrics3 v2.00 tag of the record to out.
void writeLyrics3v2(QByteArray& out, const Ttagrec& tag, const TagCodec& codec = TagCodec());
// Appends one field (name, five-digit size, value); returns its byte count.
qint64 writeField(QByteArray& out, const QByteArray& name, const QByteArray& value);

// The first byte of a Lyrics3 tag (either version) that ends right at end,
// or -1 when none is there or it is not laid out as its markers say.
qint64 lyrics3Start(TagFile& file, qint64 end);
