#pragma once
// The entries of the undo drop-down menu, computed from the undo header list.
#include <QList>
#include <QString>
#include <QStringList>

struct UndoMenuEntry {
    QString caption; // the batch's folder
    QString hint;    // "Geändert am <date> um <time>"
    int index = 0;   // position in the header list: choosing it undoes index + 1 batches
};

struct UndoMenuModel {
    QList<UndoMenuEntry> entries;
    // More headers exist than entries are shown: add "Alle Undo-Einträge anzeigen...".
    bool showAll = false;
    // Set when the entry count is no whole number; the menu stays empty then.
    QString error;
};

inline const QString kShowAllUndoEntries = QStringLiteral("Alle Undo-Einträge anzeigen...");

// count is the text of anzahlundo_Text.
UndoMenuModel buildUndoMenu(const QStringList& headers, const QString& count);
// Caption and hint of one header. A header of another shape (not written by
// this program) shows whole between its brackets, and the hint "Geändert am ?".
UndoMenuEntry undoMenuEntry(const QString& header, int index);
