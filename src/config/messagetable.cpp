/*
 * Supplies the program's built-in German message texts as one fixed list, in which a text is
 * identified by its position alone.
 */
#include "config/messagetable.h"

const QStringList& defaultMessages()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs. Inserting or removing a text shifts the index of each one after it, so the
    // order must be kept. Leading and trailing blanks, as in "Beispiel: ", belong to the texts.
    static const QStringList texts{
        QStringLiteral("Beispiel: "),
        QStringLiteral("TAG gefunden!"),
        QStringLiteral("Kein TAG gefunden"),
        QStringLiteral("Keine Aktionen gewählt - NIX ZU TUN :("),
        QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :("),
        QStringLiteral(" Fehler beim Umbenennen!"),
        QStringLiteral("Tags erstellen"),
        QStringLiteral("Hole von Datei"),
        QStringLiteral("Alles auswählen?"),
        QStringLiteral("\".mp3\" am Ende als Erweiterung zufügen?"),
        QStringLiteral("Vorne Zahl davorschreiben?"),
        QStringLiteral("Mp3''s zur bestehenden Playlist hinzufügen?"),
        QStringLiteral("Keine Dateien gefunden!"),
        QStringLiteral("Datei ist schreibgeschützt!"),
        QStringLiteral("Dateien"),
        QStringLiteral("Dateien selektiert"),
        QStringLiteral("Keine Dateien selektiert!"),
        QStringLiteral("Zuerst Dateien eines kompletten Albums auswählen!"),
        QStringLiteral("Ve3 Duzevir Datei"),
        QStringLiteral("Sprache wählen"),
        QStringLiteral("Winamp Playlist erzeugen "),
        QStringLiteral("keine"),
        QStringLiteral("&Immer im Vordergrund"),
        QStringLiteral("Alle Dateien"),
        QStringLiteral("cddb Dateien"),
        QStringLiteral("Neuer Ordner"),
    };
    return texts;
}
