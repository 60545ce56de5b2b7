#pragma once
// Fill texts: a choice box offers "Leerzeichen", "Unterstriche", "Punkte" or
// "nichts", or takes any typed text. A language pack may translate the items,
// so a choice is resolved against the box's current item texts by position.
#include <QString>
#include <QStringList>

struct Options;

namespace renaming {

// The text a built-in fill word stands for: "Leerzeichen" a space,
// "Unterstriche" an underscore, "Punkte" a dot, "nichts" nothing; any other
// text is itself.
QString fillOfWord(const QString& word);

// text equal to itemTexts[i] means builtinItems[i] (the box's German items in
// the same order); any other text is used unchanged.
QString resolveFillText(const QString& text, const QStringList& itemTexts, const QStringList& builtinItems);

// The built-in items of the fill boxes.
QStringList wasentfernenItems();     // "Unterstriche", "Punkte"
QStringList inwasandernItems();      // "Leerzeichen", "nichts"
QStringList spaceOrDotItems();       // "Leerzeichen", "Punkte": wasinsertspace, wasteileleer
QStringList zwischenraumwahlItems(); // "Leerzeichen", "Unterstriche", "Punkte"

// The program-wide fill text: the option "Zwischenräume als" resolved.
QString optionsFillText(const Options& options);

} // namespace renaming
