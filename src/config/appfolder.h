#pragma once
// Where the program keeps its own files, and the path join every Part uses.
#include <QString>
#include <QStringList>

// The folder of the program's files (settings, undo log, tag journal, CDDB
// log, presets) with a trailing separator: the --settings-dir folder when one
// was given, else $XDG_CONFIG_HOME/mp3quillbeck/ for an installed program,
// else the executable's folder when it is writable (the build tree, an
// unpacked folder), else $XDG_CONFIG_HOME/mp3quillbeck/ all the same.
QString appFolder();
// Fixes the folder for the rest of the run (--settings-dir); created if missing.
// The history then lives there too.
void setAppFolder(const QString& folder);
// The folder of the history (undo log, tag journal, list of created
// folders) with a trailing separator: the user's state folder
// ($XDG_STATE_HOME/mp3quillbeck/) where appFolder() is the user's config
// folder, else appFolder() itself.
QString stateFolder();
// Folders where read-only resources (language packs, readme.txt) are looked
// up: appFolder() first, then the programs' folder, then an install's share
// folder.
QStringList resourceFolders();

// Appends the platform's separator unless the path already ends with one;
// an empty path gives the separator alone (the name keeps its Windows origin).
QString withBackslash(const QString& path);

// Takes "--settings-dir DIR" (or "--settings-dir=DIR") out of args and applies
// it. Returns false with an error text when the option lacks its folder.
bool takeSettingsDirOption(QStringList& args, QString* error);

// The settings file "mp3quillbeck.ini" in appFolder().
QString settingsPath();
