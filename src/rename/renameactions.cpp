/*
 * Rewrites one name in a fixed chain of optional steps, each taking the text the step before it
 * left, so the order of the ifs decides the result. Typed numbers are converted only when their
 * step is reached; a bad one ends the chain and gives the original name back with the message.
 */
#include "rename/renameactions.h"

#include "config/strictint.h"
#include "rename/transforms.h"

#include <optional>

namespace renaming {

bool RenameActionSettings::anyAction() const
{
    // A new switch has to be added here as well as to the chain in applyRenameActions, or that
    // action chosen alone would count as no action.
    return groupname || entfernen || kuerzen || entklammern || cutspaces || zweistellig || insertspace
        || loeschen || zeichenloeschen || tauschen || addieren || gkschreibung || teileleer;
}

QString caseModeWord(int wiegrossIndex)
{
    switch (wiegrossIndex) {
    case 0:
        return QStringLiteral("Aaa");
    case 1:
        return QStringLiteral("Aa");
    case 2:
        return QStringLiteral("AA");
    case 3:
        return QStringLiteral("aa");
    default:
        return QString();
    }
}

namespace {

// A typed number of an action; sets error when the text is no whole number.
std::optional<int> number(const QString& text, QString& error)
{
    const std::optional<int> v = strictInteger(text);
    if (!v)
        error = notValidIntegerMessage(text);
    return v;
}

} // namespace

RenameActionsResult applyRenameActions(const QString& name, const RenameActionSettings& s)
{
    RenameActionsResult r{name, QString()};
    QString& n = r.name;
    if (s.groupname)
        n = removeGroupName(n);
    if (s.entfernen)
        n = replaceAll(n, s.wasentfernen, s.inwasandern);
    if (s.kuerzen)
        n = cutToNumber(n);
    if (s.entklammern)
        n = unbracket(n, s.wasentklammern == 1, s.woentklammern == 0);
    if (s.cutspaces)
        n = collapseSpaces(n);
    if (s.zweistellig)
        n = padNumber(n);
    if (s.insertspace)
        n = insertBeforeCapitals(n, s.wasinsertspace);
    if (s.loeschen)
        n = s.firstEvery == 0 ? replaceFirst(n, s.wasloeschen, s.durchloeschen)
                              : replaceAll(n, s.wasloeschen, s.durchloeschen);
    if (s.zeichenloeschen && !s.anzahlzeichen.isEmpty() && !s.woloeschen.isEmpty()) {
        const std::optional<int> count = number(s.anzahlzeichen, r.error);
        // The position is converted only after a good count, so the message is that of the first
        // bad text, and the one test of position below catches both failures.
        const std::optional<int> position = count ? number(s.woloeschen, r.error) : std::nullopt;
        if (!position)
            return {name, r.error};
        n = insertOrDeleteAt(n, *count, *position, s.wasmachen == 0, s.fill);
    }
    if (s.tauschen)
        n = swapArtistTitle(n, s.fill, s.trenner);
    if (s.addieren && !s.increment.isEmpty()) {
        const std::optional<int> add = number(s.increment, r.error);
        // The result takes name, not n, so what the earlier steps changed is dropped too.
        if (!add)
            return {name, r.error};
        n = addToNumber(n, *add);
    }
    if (s.gkschreibung)
        n = changeCase(n, caseModeWord(s.wiegross));
    if (s.teileleer)
        n = padSeparators(n, s.wasteileleer, s.trenner);
    return r;
}

} // namespace renaming
