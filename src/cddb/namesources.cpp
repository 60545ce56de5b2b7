/*
 * Turns the lines of a plain text, SFV or xmcd file into new names or album entries for a list of
 * selected files. readNameSource loads the lines, and the other functions work on that list
 * without keeping state. Names and files are paired by position, so a name list must not be
 * reordered or thinned out on its way to newPathsInOwnFolders. For a database file,
 * xmcdFileEntries finds the candidates and xmcdFileEntryText cuts out the chosen one by its line
 * index.
 */
#include "cddb/namesources.h"

#include "config/textfile.h"
#include "undo/renamebatch.h"
#include "undo/sanitize.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// A name list for an album is a few kilobytes; a large file is no such list.
constexpr qint64 kMaxSourceBytes = 16 * 1024 * 1024;

QString stripLeading(const QString& s, const QString& chars)
{
    qsizetype i = 0;
    while (i < s.size() && chars.contains(s.at(i)))
        ++i;
    return s.mid(i);
}

QString stripTrailingSpaces(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

NameSourceKind nameSourceKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("sfv"))
        return NameSourceKind::Sfv;
    if (suffix == QLatin1String("qdb"))
        return NameSourceKind::CddbFile;
    return NameSourceKind::PlainText;
}

std::optional<QStringList> readNameSource(const QString& path, QString& error)
{
    QStringList lines = textfile::readLinesLimited(path, kMaxSourceBytes, error);
    // Failure is told by the text in error, not by an empty list, since an empty file is a valid
    // source without lines. Pass error in empty.
    if (!error.isEmpty())
        return std::nullopt;
    return lines;
}

bool plainTextLacksMp3(const QStringList& lines)
{
    // The test is case-sensitive, so a first line ending in ".MP3" counts as lacking it.
    return !lines.isEmpty() && !lines.first().trimmed().contains(QLatin1String(".mp3"));
}

QStringList plainTextNames(const QStringList& lines, qsizetype count, bool appendMp3, bool numbering)
{
    QStringList names;
    // An empty line still uses up its entry, so the names after it stay with their files.
    const qsizetype n = std::min(count, lines.size());
    for (qsizetype k = 1; k <= n; ++k) {
        const QString line = stripLeading(lines.at(k - 1), QStringLiteral(" ("));
        QString name;
        if (numbering)
            name = (k < 10 ? QStringLiteral("0") : QString()) + QString::number(k) + u' ' + line;
        else if (!line.isEmpty() && isDigit(line.at(0)) && (line.size() == 1 || !isDigit(line.at(1))))
            name = u'0' + line;
        else
            name = line;
        // Trailing blanks have to go before the extension is added, or they would end up in front
        // of ".mp3".
        name = stripTrailingSpaces(name);
        if (appendMp3)
            name += QLatin1String(".mp3");
        names << sanitizeFileName(name);
    }
    return names;
}

QStringList sfvNames(const QStringList& lines, qsizetype count)
{
    QStringList names;
    for (const QString& raw : lines) {
        if (names.size() >= count)
            break;
        // Skipped lines use up no entry. The ";" is looked for in the raw line, so one behind
        // leading blanks does not mark a comment.
        if (raw.isEmpty() || raw.startsWith(u';'))
            continue;
        const QString line = stripTrailingSpaces(stripLeading(raw, QStringLiteral(" ")));
        if (line.isEmpty())
            continue;
        // The last blank separates name and checksum, because names may hold blanks: "01 My
        // Song.mp3 1A2B3C4D" gives "01 My Song.mp3". The empty name for a line without a blank
        // keeps later names on their files.
        const qsizetype blank = line.lastIndexOf(u' ');
        names << (blank < 0 ? QString() : stripTrailingSpaces(line.left(blank)));
    }
    return names;
}

bool looksLikeXmcdFile(const QStringList& lines)
{
    for (qsizetype i = 0; i < std::min<qsizetype>(2, lines.size()); ++i)
        if (lines.at(i).contains(QLatin1String("# xmcd")))
            return true;
    return false;
}

QList<XmcdFileEntry> xmcdFileEntries(const QStringList& lines, qsizetype count)
{
    QList<XmcdFileEntry> entries;
    if (!looksLikeXmcdFile(lines))
        return entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!line.startsWith(QLatin1String("DISCID")) || line.size() < 2)
            continue;
        bool ok = false;
        // The id ends in the track count as two hex digits: "0f018002" means 2 tracks, an ending
        // of "0c" means 12.
        const int tracks = line.right(2).toInt(&ok, 16);
        if (!ok || tracks != count)
            continue;
        qsizetype t = i + 1;
        while (t < lines.size() && !lines.at(t).startsWith(QLatin1String("DTITLE")))
            ++t;
        // With no DTITLE left, no later DISCID can have one either.
        if (t == lines.size())
            break;
        XmcdFileEntry e{lines.at(t).mid(7), t};
        // A title may go on in a second DTITLE line, and one such line is joined. mid(7) cuts off
        // "DTITLE=".
        if (t + 1 < lines.size() && lines.at(t + 1).startsWith(QLatin1String("DTITLE")))
            e.title += lines.at(t + 1).mid(7);
        entries << e;
    }
    // Each entry carries its own line index, so sorting does not break the link to lines. Equal
    // titles keep their order in the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const XmcdFileEntry& a, const XmcdFileEntry& b) { return a.title < b.title; });
    return entries;
}

QString xmcdFileEntryText(const QStringList& lines, const XmcdFileEntry& entry)
{
    QString text;
    for (qsizetype i = entry.line; i < lines.size(); ++i) {
        text += lines.at(i) + QStringLiteral("\r\n");
        if (lines.at(i) == u'.')
            break;
    }
    return text;
}

QStringList newPathsInOwnFolders(const QStringList& oldPaths, const QStringList& names)
{
    QStringList paths;
    const qsizetype n = std::min(oldPaths.size(), names.size());
    // No separator is added here, so folderOfPath has to return the folder with its trailing one.
    for (qsizetype i = 0; i < n; ++i)
        paths << folderOfPath(oldPaths.at(i)) + names.at(i);
    return paths;
}
