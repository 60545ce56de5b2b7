#pragma once
// Preset files (".qtn", ".rex", ".oxn"): the names offered for a folder and
// the one-pattern files of "Tag -> Name".
#include <QString>
#include <QStringList>

namespace presets {

// The names of the folder's files ending in extension (".qtn"), without it,
// sorted without regard to case. A missing folder lists nothing.
QStringList presetNames(const QString& folder, const QString& extension);

// The first line of a pattern file; ok false when it cannot be read or is empty.
QString readPatternFile(const QString& path, bool* ok);
// Writes pattern as the file's only line; the system's message on failure.
QString writePatternFile(const QString& path, const QString& pattern);

} // namespace presets
