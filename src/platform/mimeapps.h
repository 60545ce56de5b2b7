#pragma once
// The user's choice of default applications: [Default Applications] in
// $XDG_CONFIG_HOME/mimeapps.list, the list every launcher (GIO, xdg-mime,
// KDE) reads first. The program writes into it only what keeps a choice as
// it was, or what the user asked for.
#include <QString>

namespace platform {

// text (a mimeapps.list) with mimeType's default set to entryIds (a
// ";"-separated list), or the key removed when entryIds is empty; every
// other line, group and comment stays as it was.
QString withDefaultApplication(const QString& text, const QString& mimeType, const QString& entryIds);

// The entries named for mimeType in the user's own list, "" when none.
QString userDefaultApplication(const QString& mimeType);
// Sets or (entryIds empty) removes mimeType's default in the user's list.
// Returns "" or the system's message.
QString setUserDefaultApplication(const QString& mimeType, const QString& entryIds);

// The desktop entry id (such as "mpv.desktop") that launchers open mimeType
// with now, asked of GIO when it is installed, else looked up as the player
// remote does; "" when no application takes the type.
QString currentDefaultEntryId(const QString& mimeType);

} // namespace platform
