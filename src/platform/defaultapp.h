#pragma once
// Opening files with the desktop's default application for their type, all
// in one process so that a player queues them in the order given.
#include <QString>
#include <QStringList>

namespace platform {

// The desktop entry file that a mimeapps.list names as mimeType's default
// (the user's lists, then the system's); empty when none was chosen.
QString chosenDesktopEntry(const QString& mimeType);

// The desktop entry file that opens mimeType by default (the user's and the
// system's mimeapps.list, then mimeinfo.cache); empty when there is none.
QString defaultDesktopEntry(const QString& mimeType);

// Program and arguments of the entry's Exec line with files in place of
// its field codes (a single-file code takes them all too, so there is never
// one process per file); empty when the entry has no usable Exec line.
QStringList execCommand(const QString& desktopFile, const QStringList& files);

// Starts the default application for mimeType on files, detached. Returns
// "" or why nothing was started.
QString openWithDefaultApplication(const QString& mimeType, const QStringList& files);

} // namespace platform
