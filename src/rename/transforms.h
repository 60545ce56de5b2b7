#pragma once
// The thirteen name transforms. Each takes a name (last path component,
// extension included) and returns the new name; none fails or touches a file.
// Positions are 1-based character positions, as the user types them.
#include <QString>

namespace renaming {

// Replaces every x by y, resuming behind each inserted y. The dot of a
// three-character extension is kept when x is ".".
QString replaceAll(const QString& name, const QString& x, const QString& y);
QString replaceFirst(const QString& name, const QString& x, const QString& y);
// 'Song-NBD.mp3' -> 'Song.mp3': a short tag after a dash, before the extension.
QString removeGroupName(const QString& name);
// Drops everything before the first pair of digits that is followed by something.
QString cutToNumber(const QString& name);
// all: the first bracket pair of any content (else two-digit numbers in
// brackets); frontOnly: only a bracket that opens the name.
QString unbracket(const QString& name, bool all, bool frontOnly);
QString collapseSpaces(const QString& name);
QString padNumber(const QString& name);
QString insertBeforeCapitals(const QString& name, const QString& text);
// Deletes count characters at position, or inserts fill count times there.
QString insertOrDeleteAt(const QString& name, qint64 count, qint64 position, bool deleteChars,
                         const QString& fill);
// '01 Artist - Title.mp3' -> '01 Title - Artist.mp3'.
QString swapArtistTitle(const QString& name, const QString& fill, const QString& separator);
QString addToNumber(const QString& name, qint64 n);
// mode "Aaa" sentence case, "Aa" every word, "AA" upper, "aa" lower (by the
// first characters of the mode word); any other mode changes nothing.
QString changeCase(const QString& name, const QString& mode);
// '01-Artist-Song.mp3' with " " -> '01 - Artist - Song.mp3'.
QString padSeparators(const QString& name, const QString& fill, const QString& separator);

// The extension: from the last "." to the end, dot included; empty without a dot.
QString extensionOf(const QString& name);

// A name produced by inserting is never allowed to grow beyond this many
// inserted characters: no file system takes such a name, and an absurd count
// would otherwise eat the memory.
inline constexpr qint64 kMaxInsertedChars = 4096;

} // namespace renaming
