#pragma once
// What the text viewer shows for a file of the program: its lines, or the
// one line that says it is missing.
#include <QString>
#include <QStringList>

namespace links {

inline constexpr qint64 kMaxViewedBytes = 8 * 1024 * 1024;

// The lines of the first file called name in folders (CR LF or LF; UTF-8,
// else Windows-1252); "File <name> not found..." when none has it.
QStringList viewerLines(const QString& name, const QStringList& folders);

} // namespace links
