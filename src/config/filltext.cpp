/*
 * Turns the text chosen or typed in a fill box into the characters to put in, by looking the
 * choice up among the items shown and mapping the built-in German word at the same position.
 */
#include "config/filltext.h"

#include "config/options.h"

namespace renaming {

QString fillOfWord(const QString& word)
{
    if (word == QLatin1String("Leerzeichen"))
        return QStringLiteral(" ");
    if (word == QLatin1String("Unterstriche"))
        return QStringLiteral("_");
    if (word == QLatin1String("Punkte"))
        return QStringLiteral(".");
    if (word == QLatin1String("nichts"))
        return QString();
    return word;
}

QString resolveFillText(const QString& text, const QStringList& itemTexts, const QStringList& builtinItems)
{
    // With items "Space", "Dots" over "Leerzeichen", "Punkte", the text "Dots" has index 1 and
    // gives "."; a typed "Punkte" is not found and stays a word.
    const qsizetype i = itemTexts.indexOf(text);
    if (i >= 0 && i < builtinItems.size())
        return fillOfWord(builtinItems.at(i));
    return text;
}

QStringList wasentfernenItems()
{
    return {QStringLiteral("Unterstriche"), QStringLiteral("Punkte")};
}

QStringList inwasandernItems()
{
    return {QStringLiteral("Leerzeichen"), QStringLiteral("nichts")};
}

QStringList spaceOrDotItems()
{
    return {QStringLiteral("Leerzeichen"), QStringLiteral("Punkte")};
}

QStringList zwischenraumwahlItems()
{
    return {QStringLiteral("Leerzeichen"), QStringLiteral("Unterstriche"), QStringLiteral("Punkte")};
}

QString optionsFillText(const Options& options)
{
    // The German items serve as both lists, so the option is matched as a German word.
    return resolveFillText(options.zwischenraumwahl, zwischenraumwahlItems(), zwischenraumwahlItems());
}

} // namespace renaming
