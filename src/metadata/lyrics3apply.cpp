/*
 * Writes the editor's Lyrics3 texts into a batch of files. Each file's tag is read first, the
 * unlocked texts are replaced in that record, and the whole record is written back, so locked
 * texts keep what the file had. A failure is noted and the batch goes on.
 */
#include "metadata/lyrics3apply.h"

#include "filelist/enumeratefolder.h"
#include "metadata/id3v1.h"
#include "metadata/lyrics3.h"

#include <QFileInfo>

QString imageReference(const QString& file, const QString& comment, const QString& timestamp)
{
    return file + QStringLiteral("||") + comment + QStringLiteral("||") + timestamp;
}

QStringList imageLines(const Ttagrec& tag)
{
    QStringList lines = tag.images.split(QStringLiteral("\r\n"));
    // Stored lines each end in CR LF, so the split leaves an empty last piece. An empty text
    // splits into one empty string and so gives no lines; blank lines in the middle stay.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void applyLyrics3Texts(Ttagrec& tag, const Lyrics3ApplyJob& job)
{
    const auto open = [&](Lyrics3Text t) { return !job.locks[size_t(t)]; };
    if (open(Lyrics3Text::Author))
        tag.author = job.texts.author.left(lyrics3::kMaxAuthorBytes);
    if (open(Lyrics3Text::Images)) {
        tag.images.clear();
        for (const QString& line : job.texts.images)
            tag.images += line + QStringLiteral("\r\n");
    }
    if (open(Lyrics3Text::Info))
        tag.info = job.texts.info;
    if (open(Lyrics3Text::Lyrics))
        tag.lyrics = job.texts.lyrics;
}

QStringList applyLyrics3Editor(const Lyrics3ApplyJob& job, Progress& progress)
{
    const QStringList entries =
        job.recursive ? expandFolders(job.selection, job.mask, InsertOrder::Reverse) : job.selection;
    QStringList errors;
    progress.start(int(entries.size()));
    Ttagrec tag;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        progress.step(int(i + 1));
        const QString& path = entries.at(i);
        if (QFileInfo(path).isDir())
            continue;
        QString error;
        readTag(path, tag, &error, job.tagFormat);
        // After a failed read the record need not hold this file's values, so nothing is written.
        if (error.isEmpty()) {
            applyLyrics3Texts(tag, job);
            if (writeTag(path, tag, job.respectReadOnly, job.allowLyrics3, &error, job.tagFormat))
                continue;
        }
        errors << path << error;
    }
    progress.finish();
    return errors;
}
