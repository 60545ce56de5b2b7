#pragma once
// The main window's message table StrHolder1: 26 texts addressed by index.
// A language pack replaces the whole list, so the indices never move.
#include <QStringList>

namespace msg {
enum Index {
    Beispiel = 0,
    TagGefunden = 1,
    KeinTagGefunden = 2,
    KeineAktionen = 3,
    KeineDateien = 4,
    FehlerBeimUmbenennen = 5,
    TagsErstellen = 6,
    HoleVonDatei = 7,
    AllesAuswaehlen = 8,
    Mp3Erweiterung = 9,
    ZahlDavor = 10,
    ZurPlaylist = 11,
    KeineDateienGefunden = 12,
    Schreibgeschuetzt = 13,
    Dateien = 14,
    DateienSelektiert = 15,
    KeineDateienSelektiert = 16,
    AlbumAuswaehlen = 17,
    Ve3Datei = 18,
    SpracheWaehlen = 19,
    PlaylistErzeugen = 20,
    Keine = 21,
    ImmerImVordergrund = 22,
    AlleDateien = 23,
    CddbDateien = 24,
    NeuerOrdner = 25,
    Count = 26
};
} // namespace msg

// The built-in German texts, in index order.
const QStringList& defaultMessages();
