#include "undo/undomenu.h"

#include "undo/undolog.h"

#include <QRegularExpression>
#include <climits>

int strictInteger(const QString& text, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    *ok = false;
    if (!re.match(text).hasMatch())
        return 0;
    const qlonglong v = text.toLongLong(ok);
    if (!*ok || v < INT_MIN || v > INT_MAX) {
        *ok = false;
        return 0;
    }
    return int(v);
}

UndoMenuEntry undoMenuEntry(const QString& header, int index)
{
    UndoMenuEntry e;
    e.index = index;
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
    bool ok = false;
    const int n = strictInteger(count, &ok);
    if (!ok) {
        menu.error = QStringLiteral("'%1' is not a valid integer value").arg(count);
        return menu;
    }
    const int shown = std::max(0, std::min(n, int(headers.size())));
    for (int i = 0; i < shown; ++i)
        menu.entries << undoMenuEntry(headers.at(i), i);
    menu.showAll = shown < headers.size();
    return menu;
}
