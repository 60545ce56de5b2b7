#pragma once
// The image list winampImageList1: tool-bar and menu pictures by index, from
// the desktop's icon theme, else the style's own, else drawn here, so that
// no button is ever blank.
#include <QIcon>

namespace img {
enum Index {
    Play, Pause, Stop, Last, Next, Winamp, Undo, Report, Refresh, Nichts,
    Alles, Optionen, Hilfezeiger, About, Liste, GSymbole, KSymbole, Details, Playlist, LevelUp,
    Diskette, Hdd, Net, Cd, RamLaufwerk, Mp3VonCddb, Joliet, WaveHeader, Folder, File,
    Count
};
// Drive buttons use 18 + the drive kind (2 removable .. 6 RAM disk).
inline constexpr int kDriveBase = 18;
} // namespace img

QIcon imageListIcon(int index);
// The same picture without the theme (tests and the screenshots use it to
// check that every index has a picture of its own).
QIcon builtInImage(int index);
