#pragma once
// Text of freedesktop desktop entries: the escaping an Exec line needs and
// the two entries the program writes for the user.
#include <QString>
#include <QStringList>

namespace platform {

// One Exec argument quoted as the desktop-entry rules want it, already
// escaped for the file's string syntax; empty when the path holds a
// character no desktop entry can carry (a line break or another control).
QString quotedExecArgument(const QString& path);
// The program part of an Exec line: the quoted path, run through env when
// the path holds "%"; empty when no Exec line can start it.
QString execProgram(const QString& path);

// The types the "open with" entry offers the program for.
QStringList openWithMimeTypes();

// The file names under the applications folder.
QString openWithEntryName();
QString menuEntryName();

// "Quillbeck" for MP3 files and folders: starts program with the path.
QString openWithEntryText(const QString& quotedProgram);
// "Mp3 Quillbeck" in the menu, with the action that starts the uninstaller.
QString menuEntryText(const QString& quotedProgram, const QString& quotedUninstaller);

} // namespace platform
