#pragma once
// An installed program once kept its history (undo log, tag journal, list
// of created folders) in its config folder; it now lives in the state
// folder. The files found in the old place are moved there once, while both
// places' undo-log locks are held, so that no batch of any copy of the
// program writes to a file on its way.
#include <QString>
#include <QStringList>

// The history files' names, the undo log first (its lock guards them all).
QStringList historyFileNames();

// Moves the history files of from into to (both folders), never replacing
// one already there. Returns one line for the user per file moved or left
// behind; nothing when there was nothing to move.
QStringList moveHistory(const QString& from, const QString& to);

// moveHistory(appFolder(), stateFolder()) when the two differ.
QStringList moveHistoryToStateFolder();
