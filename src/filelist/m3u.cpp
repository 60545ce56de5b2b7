/*
 * Names, writes and reads playlists. autoPlaylistPath takes the name from proposedName when asked
 * to; the writer and the reader leave the text format to textfile and share the rule of one entry
 * a line. The reader goes further than undoing the writer: it returns paths, and just for entries
 * that are files at that moment.
 */
#include "filelist/m3u.h"

#include "config/textfile.h"
#include "filelist/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace playlist {

QString proposedName(const QString& folder)
{
    QString f = folder;
    while (f.endsWith(QDir::separator()) && f.size() > 1)
        f.chop(1);
    if (f == QDir::separator())
        f.clear();
    // Without a separator lastIndexOf gives -1 and mid(0) keeps the whole text: "Album" gives
    // "Album.m3u", and the emptied root gives ".m3u".
    return f.mid(f.lastIndexOf(QDir::separator()) + 1) + QStringLiteral(".m3u");
}

QString autoPlaylistPath(const QString& firstFile, const QString& edit7)
{
    const QString folder = QFileInfo(firstFile).absolutePath();
    const QString name = edit7 == QLatin1String("<directoryname>.m3u") ? proposedName(folder) : edit7;
    // filePath returns an absolute edit7 unchanged, so such a name is not placed in the folder of
    // firstFile.
    return QDir(folder).filePath(name);
}

QString schreibeplaylist(const QString& path, const QStringList& names, bool haveItems, Prompt& prompt,
                         const QString& question)
{
    bool append = false;
    if (QFileInfo::exists(path)) {
        const Prompt::Answer a = prompt.question(question);
        if (a == Prompt::Answer::Cancel)
            return QString();
        append = a == Prompt::Answer::Yes;
    }
    if (!haveItems)
        return QString();
    // A playlist has one name a line: a name with a line break would read
    // back as two unrelated entries.
    QStringList lines;
    QStringList refused;
    for (const QString& n : names)
        (n.contains(QLatin1Char('\n')) || n.contains(QLatin1Char('\r')) ? refused : lines) << n;
    // Replacing goes through a complete new file, so a failed write never
    // leaves a half playlist in place of the old one.
    const QString error = append ? textfile::appendLines(path, lines) : textfile::writeLinesAtomic(path, lines);
    // A write error wins over the refused names; the caller then gets the error alone.
    if (!error.isEmpty() || refused.isEmpty())
        return error;
    for (QString& n : refused)
        n.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QStringLiteral("left out, a name with a line break cannot stand in a playlist: ")
           + refused.join(QStringLiteral(", "));
}

QStringList readPlaylist(const QString& path, qint64 maxBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A playlist longer than maxBytes is cut there, so the last line may be a fragment; it drops
    // out below unless a file exists under it.
    const QStringList lines = textfile::decodeLines(f.read(maxBytes));
    const QDir folder = QFileInfo(path).absoluteDir();
    QStringList files;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (QFileInfo(line).isFile())
            files << line;
        else if (const QString joined = folder.filePath(line); QFileInfo(joined).isFile())
            files << joined;
    }
    return files;
}

} // namespace playlist
