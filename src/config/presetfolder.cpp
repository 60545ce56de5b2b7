/*
 * Lists preset files by name and reads or writes patterns through the text file helpers.
 */
#include "config/presetfolder.h"

#include "config/textfile.h"

#include <QDir>

#include <algorithm>

namespace presets {

QStringList presetNames(const QString& folder, const QString& extension)
{
    QStringList names;
    const QDir dir(folder);
    // Qt's name filter ignores case by default, so "a.QTN" gets this far and endsWith() drops it.
    for (const QString& f : dir.entryList({QLatin1Char('*') + extension}, QDir::Files | QDir::Hidden))
        if (f.endsWith(extension))
            names << f.chopped(extension.size());
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString readPatternFile(const QString& path, bool* ok)
{
    // A readable file without lines also counts as a failure; ok must not be null.
    bool read = false;
    const QStringList lines = textfile::readLines(path, &read);
    *ok = read && !lines.isEmpty();
    return *ok ? lines.first() : QString();
}

QString writePatternFile(const QString& path, const QString& pattern)
{
    return textfile::writeLinesAtomic(path, {pattern});
}

} // namespace presets
