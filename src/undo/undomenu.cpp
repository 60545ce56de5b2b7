/*
 * Turns the undo header list into menu entries: the count text limits how many headers are shown,
 * and each shown header is split into caption and hint.
 */
#include "undo/undomenu.h"

#include "config/strictint.h"
#include "undo/undolog.h"

UndoMenuEntry undoMenuEntry(const QString& header, int index)
{
    UndoMenuEntry e;
    e.index = index;
    if (isTagBatchItem(header)) {
        // A batch of tag writes: marked, so that it is not taken for renames.
        UndoMenuEntry inner = undoMenuEntry(header.mid(kTagBatchMark.size()), index);
        inner.caption = QStringLiteral("[Tags] ") + inner.caption;
        // Both hints below start with "G", which mid(1) cuts off: "Geändert am 01.02.24 um ..."
        // becomes "Tags geändert am 01.02.24 um ...".
        inner.hint = QStringLiteral("Tags g") + inner.hint.mid(1);
        return inner;
    }
    if (const auto parts = parseBatchHeader(header)) {
        e.caption = parts->folder;
        e.hint = QStringLiteral("Geändert am ") + parts->date + QStringLiteral(" um ") + parts->time;
    } else {
        QString inner = header.mid(1);
        if (inner.endsWith(QLatin1Char(']')))
            inner.chop(1);
        e.caption = inner;
        e.hint = QStringLiteral("Geändert am ?");
    }
    return e;
}

UndoMenuModel buildUndoMenu(const QStringList& headers, const QString& count)
{
    UndoMenuModel menu;
    const std::optional<int> n = renaming::strictInteger(count);
    if (!n) {
        menu.error = renaming::notValidIntegerMessage(count);
        return menu;
    }
    // Clamped to the list: 5 headers and a count of 3 give entries 0 to 2 and showAll; a negative
    // count gives none.
    const int shown = std::max(0, std::min(*n, int(headers.size())));
    for (int i = 0; i < shown; ++i)
        menu.entries << undoMenuEntry(headers.at(i), i);
    menu.showAll = shown < headers.size();
    return menu;
}
