#pragma once
// Where the program's pieces lie. Run from its build tree or from an
// unpacked folder of its own, everything sits beside the executables and
// the settings live there too. Installed into a prefix (cmake --install),
// each piece has its folder under the prefix: the programs in bin/, the
// keychain module in lib/mp3quillbeck/, the uninstaller in
// libexec/mp3quillbeck/, read-only resources in share/mp3quillbeck/; the
// settings then live in the user's config folder, never beside programs
// that other users share.
//
// An executable counts as installed when its folder is the prefix's folder
// for programs (or for the uninstaller) and the prefix holds
// share/mp3quillbeck/, which only an install makes. A build tree's folder is
// named after the build, and an unpacked folder has no share/ beside it.
#include <QString>

struct ProgramLayout {
    bool installed = false;
    QString prefix;         // installed only
    QString programFolder;  // mp3quillbeck and mp3quillbeck-cli
    QString uninstaller;    // the uninstaller's full path
    QString keychainModule; // the credential store's module
    QString shareFolder;    // read-only resources of an install; empty otherwise
};

// The layout seen from an executable (a program or the uninstaller) in
// executableFolder.
ProgramLayout programLayout(const QString& executableFolder);
// The layout of the running executable.
ProgramLayout runningLayout();

// Where settings, undo log, tag journal and presets live: the user's config
// folder ($XDG_CONFIG_HOME/mp3quillbeck) for an installed program; beside
// the programs otherwise, unless that folder cannot be written to.
QString settingsFolderOf(const ProgramLayout& layout);
// $XDG_CONFIG_HOME/mp3quillbeck, without a trailing separator.
QString userConfigFolder();
// Where the history (undo log, tag journal, list of created folders) lives:
// the user's state folder ($XDG_STATE_HOME/mp3quillbeck) wherever the
// settings live in the user's config folder; beside them otherwise.
QString stateFolderOf(const ProgramLayout& layout);
// $XDG_STATE_HOME/mp3quillbeck, without a trailing separator.
QString userStateFolder();
