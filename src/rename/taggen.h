#pragma once
// Tags from names: a pattern takes the parts of a file name (and of the names
// of the folders above it) apart, templates put them together into the tag's
// texts.
#include "config/name2tag.h"
#include "metadata/tagrecord.h"

#include <QList>
#include <QString>

// One capture: a placeholder letter and the text taken for it. A "%" at the
// very end of a pattern leaves a capture without a letter.
struct Texpstrarr {
    QChar letter;
    QString text;
};
using Captures = QList<Texpstrarr>;

namespace renaming {

// Appends the captures one name gives for pattern. The text of a placeholder
// ends before the literal text that follows it in the pattern; the last one
// runs to the end of the name, less its extension unless keepExtension.
// Returns false when a literal of the pattern was not found in the name (the
// captures are appended all the same).
bool matchNamePattern(const QString& pattern, const QString& name, Captures& captures, bool keepExtension);

// "%x" becomes the text of the first capture of letter x (nothing when there
// is none); a "%" at the end is dropped.
QString expandTemplate(const QString& templ, const Captures& captures);

// A template that keeps the file's value from before: "%old" in any case.
bool isOldTemplate(const QString& templ);

struct NameParsing {
    bool presets = true;   // parse with preset, else with fastTag
    Tname2tagrec preset;   // the album preset chosen in tag_album_wahl
    QString fastTag;       // "schnelles Taggen"
    QString fill;          // the fill text; one character is trimmed off the ends
};

// Sets title, artist, album, comment, year and track of tag from the file
// name and the names of its folders. Year and track keep their old value
// unless the names give a decimal whole number. Returns false when a pattern
// did not match its name.
bool parseNameToTag(const QString& fileName, const QString& folder, Ttagrec& tag, const NameParsing& parsing);

// A "%" code of a quick pattern that name to tag does not fill: its text is
// taken apart from the name and then dropped, without a word.
struct UnknownNameCode {
    QChar letter;
    QChar meant; // the code it probably stands for ("%T", the track of tag to name, is "%N" here); null for no guess
};
// The unknown codes of a quick pattern (%S, %K, %A, %C, %J and %N are known),
// each once, in the order met.
QList<UnknownNameCode> unknownQuickPatternCodes(const QString& pattern);

} // namespace renaming
