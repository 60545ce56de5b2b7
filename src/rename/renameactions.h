#pragma once
// The thirteen rename actions as one pipeline: the page "Umbennen Aktionen"
// (and the command "actions") collect their controls into
// RenameActionSettings, and applyRenameActions runs every switched-on action
// over a name in a fixed order.
#include <QString>

namespace renaming {

struct RenameActionSettings {
    // The action switches, named after their check boxes.
    bool groupname = false;
    bool entfernen = false;
    bool kuerzen = false;
    bool entklammern = false;
    bool cutspaces = false;
    bool zweistellig = false;
    bool insertspace = false;
    bool loeschen = false;
    bool zeichenloeschen = false;
    bool tauschen = false;
    bool addieren = false;
    bool gkschreibung = false;
    bool teileleer = false;

    // Fill boxes hold their resolved fill text (see filltext.h).
    QString wasentfernen = QStringLiteral("_");
    QString inwasandern = QStringLiteral(" ");
    int wasentklammern = 0; // 0 "Nummern": two-digit numbers; 1 "Namen (Alles)": any brackets
    int woentklammern = 0;  // 0 "wenn vorne", 1 "überall"
    QString wasinsertspace = QStringLiteral(" ");
    int firstEvery = 0;     // 0 "Erstes ", 1 "Jedes"
    QString wasloeschen;
    QString durchloeschen;
    // Typed numbers, converted strictly when their action runs; empty skips it.
    QString woloeschen = QStringLiteral("1");
    QString anzahlzeichen = QStringLiteral("1");
    int wasmachen = 0;      // 0 "löschen", 1 "einfügen"
    QString increment = QStringLiteral("1");
    int wiegross = 0;       // 0 sentence, 1 every word, 2 all upper, 3 all lower
    QString wasteileleer = QStringLiteral(" ");

    // From the options: the fill text of "Zwischenräume als" and the separator.
    QString fill = QStringLiteral(" ");
    QString trenner = QStringLiteral("-");

    bool anyAction() const;
};

struct RenameActionsResult {
    QString name;
    QString error; // "'%s' is not a valid integer value" when a typed number is bad
    bool ok() const { return error.isEmpty(); }
};

// Runs the switched-on actions over name (the last path component). On a bad
// typed number the result carries the message and the name unchanged.
RenameActionsResult applyRenameActions(const QString& name, const RenameActionSettings& s);

// The mode word of a wiegross item index ("Aaa", "Aa", "AA", "aa"); empty
// for an index outside the list, which changes nothing.
QString caseModeWord(int wiegrossIndex);

} // namespace renaming
