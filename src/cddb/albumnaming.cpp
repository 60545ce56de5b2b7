/*
 * Names the files of one album from its database entry and then tags them. planAlbumNaming builds
 * matching lists of old and new paths, runAlbumNaming hands them to one rename batch, and
 * writeAlbumTags follows with the tags. The tags come last because a track's final path depends on
 * which renames were kept in the preview and which succeeded. The lists are joined by index: with
 * a renamed folder, slot 0 is the folder and titles.at(0) belongs to slot 1.
 */
#include "cddb/albumnaming.h"

#include "cddb/xmcdentry.h"
#include "metadata/genres.h"
#include "metadata/id3v1.h"
#include "rename/tagpattern.h"
#include "rename/transforms.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kGenreOther = 12;

QString withoutTrailingSeparator(QString folder)
{
    // Stops at one character, so a bare "/" stays a root instead of becoming empty.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(QDir::separator())))
        folder.chop(1);
    return folder;
}

// A folder title the file system would take as another place is no name.
bool usableFolderName(const QString& name)
{
    return !name.isEmpty() && name != u'.' && name != QLatin1String("..");
}

// For a single-artist disc "Abba / Gold" gives artist "Abba" and album "Gold". For a compilation
// the match title is the album, and each track title is split at its first dash: "Abba - Waterloo"
// gives artist "Abba" and title "Waterloo".
Ttagrec tagFor(const AlbumNamingJob& job, const XmcdDiscTitle& disc, const QString& title, int track)
{
    Ttagrec tag;
    tag.track = QString::number(track);
    tag.year = job.year.left(4);
    tag.genre = genreByName(job.genreText).value_or(kGenreNone);
    tag.comment = job.comment.isEmpty() ? QStringLiteral("Track ") + tag.track : job.comment;
    const qsizetype slash = job.matchTitle.indexOf(u'/');
    if (!job.compilation) {
        tag.artist = trimSpaces(slash < 0 ? job.matchTitle : job.matchTitle.left(slash));
        tag.album = trimSpaces(slash < 0 ? QString() : job.matchTitle.mid(slash + 1));
        tag.title = title;
        return tag;
    }
    tag.album = job.matchTitle;
    const qsizetype dash = title.indexOf(u'-');
    if (dash < 0) {
        // With no dash to split at, the disc's own artist stands in.
        tag.artist = disc.artist;
        tag.title = title;
    } else {
        tag.artist = trimSpaces(title.left(dash));
        tag.title = trimSpaces(title.mid(dash + 1));
    }
    return tag;
}

// Where track i is after the batch: its new path when renamed, else its
// old one, moved along with the folder when that was renamed.
QString currentPath(const AlbumPlan& plan, const BatchResult& batch, qsizetype i)
{
    const QString oldPath = plan.oldPaths.at(i);
    const qsizetype at = batch.oldPaths.indexOf(oldPath);
    if (at < 0)
        return oldPath;
    // A failed rename leaves the track under its old name.
    QString path = batch.errors.contains(oldPath) ? oldPath : batch.newPaths.at(at);
    // The folder counts as moved only if it is still first in the batch, since the preview may
    // have dropped it, and did not fail.
    if (plan.withFolder && !batch.oldPaths.isEmpty() && batch.oldPaths.first() == plan.oldPaths.first()
        && !batch.errors.contains(plan.oldPaths.first())) {
        // With folder /m/a renamed to /m/b, a track's new path in the batch is still /m/a/x.mp3,
        // so the prefix is swapped to give /m/b/x.mp3.
        const QString oldFolder = plan.oldPaths.first() + u'/';
        if (path.startsWith(oldFolder))
            path = batch.newPaths.first() + u'/' + path.mid(oldFolder.size());
    }
    return path;
}

} // namespace

int patternGenre(const QString& category)
{
    if (category.isEmpty())
        return kGenreOther;
    const std::optional<int> g = genreByName(category);
    return g && *g < kGenreUndefined ? *g : kGenreOther;
}

AlbumPlan planAlbumNaming(const AlbumNamingJob& job)
{
    AlbumPlan plan;
    const qsizetype n = job.selection.size();
    if (n == 0)
        return plan;
    // Without its trailing separator, folderOfPath(albumFolder) below yields the parent folder, to
    // which the new title is added.
    const QString albumFolder = withoutTrailingSeparator(folderOfPath(job.selection.last()));
    const QString folder = albumFolder + u'/';
    const XmcdDiscTitle disc = xmcdDiscTitle(job.entry);
    if (job.renameFolder && usableFolderName(disc.folderTitle)) {
        QString title = disc.folderTitle;
        title.replace(u' ', job.fill);
        // Checked again because the fill can spoil a good title: ". ." with an empty fill becomes
        // "..".
        plan.withFolder = usableFolderName(title);
        if (plan.withFolder) {
            plan.oldPaths << albumFolder;
            plan.newPaths << folderOfPath(albumFolder) + title;
        }
    }
    plan.titles = xmcdTrackTitles(job.entry, int(n));
    const int genre = patternGenre(job.category);
    for (qsizetype i = 0; i < n; ++i) {
        Ttagrec tag;
        tag.title = plan.titles.at(i);
        tag.artist = disc.artist;
        tag.album = disc.album;
        tag.genre = genre;
        // Two digits with a leading zero: the track at index 6 gets "07".
        tag.track = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString name = renaming::expandTagPattern(job.pattern, tag, int(i + 1), job.fill);
        const QString path = job.selection.at(i);
        plan.oldPaths << path;
        // Tracks are planned inside the old folder even when that folder is renamed too;
        // currentPath allows for this.
        plan.newPaths << folder + name + renaming::extensionOf(QFileInfo(path).fileName());
    }
    return plan;
}

AlbumNamingResult runAlbumNaming(const AlbumNamingJob& job, const BatchEnvironment& env)
{
    AlbumNamingResult result;
    const AlbumPlan plan = planAlbumNaming(job);
    if (plan.oldPaths.isEmpty()) {
        result.batch.nothingToDo = true;
        return result;
    }
    // An album named already, run again for its tags: no rename to preview.
    const bool namesStay = plan.oldPaths == plan.newPaths;
    if (namesStay && job.writeTags) {
        // Listing every path as kept makes writeAlbumTags treat no track as dropped.
        result.batch.oldPaths = plan.oldPaths;
        result.batch.newPaths = plan.newPaths;
    } else {
        // The album's names come from outside: the preview is always shown.
        Options options = env.options;
        options.showpreview = true;
        BatchEnvironment forced{options, env.log, env.preview, env.progress, env.observer, env.namesStayInFolder};
        result.batch = runRenameBatch(plan.oldPaths, plan.newPaths, forced);
        if (!job.writeTags || result.batch.nothingToDo)
            return result;
    }
    writeAlbumTags(job, plan, result);
    return result;
}

void writeAlbumTags(const AlbumNamingJob& job, const AlbumPlan& plan, AlbumNamingResult& result)
{
    const XmcdDiscTitle disc = xmcdDiscTitle(job.entry);
    const qsizetype first = plan.withFolder ? 1 : 0;
    for (qsizetype i = first; i < plan.oldPaths.size(); ++i) {
        if (!result.batch.oldPaths.contains(plan.oldPaths.at(i)))
            continue; // dropped in the preview
        const QString path = currentPath(plan, result.batch, i);
        if (QFileInfo(path).isDir())
            continue;
        QString error;
        // Counted by place in the plan, so a track dropped in the preview does not shift the
        // numbers after it. With a folder in slot 0, slot 3 is track 3 and takes titles.at(2).
        const int track = int(i - first + 1);
        if (!writeTag(path, tagFor(job, disc, plan.titles.at(i - first), track), job.respectReadOnly,
                      job.allowLyrics3, &error, job.tagFormat))
            result.tagErrors << path << error;
        else
            ++result.tagsWritten;
    }
}
