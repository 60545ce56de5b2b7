/*
 * Loads and saves expression lists and scripts as plain lines of text, and lists the script
 * presets of a folder. Both loaders change the caller's data only after the whole file has been
 * read without error. Both savers go through save, which checks the lines before anything is
 * written.
 */
#include "rename/expressionfiles.h"

#include "config/textfile.h"
#include "rename/expressionscript.h"

#include <QDir>

#include <algorithm>

namespace renaming {

namespace {

// A line break inside an entry would come back as two lines; in a script it would push the later
// fields into the wrong places.
QString refuseLineBreaks(const QStringList& lines)
{
    for (const QString& l : lines) {
        if (l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
            return QStringLiteral("a line break cannot be stored: '%1'").arg(l);
    }
    return {};
}

QString save(const QString& path, const QStringList& lines)
{
    const QString refused = refuseLineBreaks(lines);
    return refused.isEmpty() ? textfile::writeLinesAtomic(path, lines) : refused;
}

} // namespace

QString loadRexFile(const QString& path, QStringList& entries)
{
    QString error;
    const QStringList lines = textfile::readLinesLimited(path, kMaxExpressionFileBytes, error);
    // Lines are added behind the entries already there; the caller clears the list if it wants to
    // replace them.
    if (error.isEmpty())
        entries += lines;
    return error;
}

QString saveRexFile(const QString& path, const QStringList& entries)
{
    return save(path, entries);
}

QString loadOxnFile(const QString& path, ExpressionScript& script)
{
    QString error;
    const QStringList lines = textfile::readLinesLimited(path, kMaxExpressionFileBytes, error);
    if (!error.isEmpty())
        return error;
    // The order of these pointers is the line order of the file and must match saveOxnFile.
    QString* fields[] = {&script.von, &script.nach, &script.actions};
    // Lines after the third are ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, lines.size()); ++i)
        *fields[i] = lines.at(i);
    return {};
}

QString saveOxnFile(const QString& path, const ExpressionScript& script)
{
    return save(path, {script.von, script.nach, script.actions});
}

QStringList oxnPresetNames(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The size check leaves out a file called just ".oxn", whose preset name would be empty.
        if (f.size() > 4 && f.endsWith(QLatin1String(".oxn"), Qt::CaseInsensitive))
            names << f.left(f.size() - 4);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace renaming
