#pragma once
// Names from tags: the placeholders of "Tag -> Name" and the relative path a
// pattern's result stands for. Also used by album naming, which passes a
// record and number of its own.
#include "metadata/tagrecord.h"

#include <QString>

namespace renaming {

// %N running number ('01'..'09', '10', '100'), %T track ('7' -> '07'),
// %S title, %K artist, %A album, %C comment, %J year, %G genre name ("-"
// without one), %U the first run of digits in the comment, %B the album
// artist (the artist where the tag names none), %D the disc number where the
// album has more than one disc (empty for one disc, or when the tag does not
// say how many). "%[" ... "%]" is an optional part: dropped whole when the
// placeholders inside it all come out without a value ("%[%D-%]%T" gives
// "2-03" on a two-disc album, "03" elsewhere); a part without placeholders
// stays. "%" before any other character drops both; a "%" at the end is
// dropped. Every space of the result then becomes fill.
QString expandTagPattern(const QString& pattern, const Ttagrec& tag, int number, const QString& fill);

struct TagPatternExpansion {
    QString text;
    bool hasTagCodes = false; // the pattern holds a placeholder filled from the tag (any but %N)
    bool anyTagValue = false; // and at least one of them gave a value ("-" for no genre and "00" give none)
};
// expandTagPattern, telling whether the tag gave the name anything.
TagPatternExpansion expandTagPatternWithValues(const QString& pattern, const Ttagrec& tag, int number,
                                               const QString& fill);

// The relative path of an expanded pattern: "\" separates subfolders from the
// file name, each part is sanitized and loses leading and trailing spaces,
// the file name gets extension (".mp3" for MPEG audio; a file of another
// format keeps its own, see tagNameExtension). Parts are joined with the
// platform's separator.
QString tagPatternRelativePath(const QString& expanded, const QString& extension = QStringLiteral(".mp3"));

// The extension a file renamed from its tags gets: ".mp3" for MPEG audio,
// the file's own (".flac", or none) for a file of another format.
QString tagNameExtension(const QString& path, const QString& foreignFormat);

// The subfolder part of tagPatternRelativePath, with its trailing separator
// (the example shows only this when the file name comes out empty).
QString tagPatternSubfolders(const QString& relativePath);

// Whether the pattern holds the placeholder (e.g. "%K"): ticks its check box.
bool hasPlaceholder(const QString& pattern, QChar letter);

} // namespace renaming

namespace renaming {

// The pattern after a placeholder check box was ticked: placeholder (with a
// space in front when the pattern is not empty) inserted at the caret,
// replacing the selection [selStart, selStart + selLength), when the edit had
// the focus, else at the end; not inserted when the pattern holds it already
// and once is set (the separator button inserts every time).
QString insertPlaceholder(const QString& pattern, const QString& placeholder, bool once, bool hadFocus, int caret,
                          int selStart, int selLength);

// The pattern after a check box was unticked: the placeholder's first
// occurrence goes with the blanks and "-" that follow it, then one trailing
// blank of the pattern.
QString removePlaceholder(const QString& pattern, const QString& placeholder);

} // namespace renaming
