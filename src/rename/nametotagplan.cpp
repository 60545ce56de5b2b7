/*
 * Works out a dry run of the tag batch: planNameToTag reads each tag, has nameToTagRecord build
 * the record the file would get, and keeps the fields whose text differs. The file list and the
 * record come from the same code as the real write, so a change there shows here as well.
 * emptiedFieldCount works on the finished plan.
 */
#include "rename/nametotagplan.h"

#include "metadata/genres.h"
#include "metadata/id3v1.h"

#include <algorithm>

namespace {

// "0" and an empty track both count as no track, so swapping one for the other is not a change.
QString trackText(const QString& track)
{
    return track == QLatin1String("0") ? QString() : track;
}

// A number outside the genre table reads as empty: going from one such number to another is no
// change, going there from a table genre empties the field.
QString genreText(int genre)
{
    return isTableGenre(genre) ? genreName(genre) : QString();
}

QList<TagFieldChange> changesBetween(const Ttagrec& before, const Ttagrec& after)
{
    const std::pair<TagField, std::pair<QString, QString>> fields[] = {
        {TagField::Title, {before.title, after.title}},
        {TagField::Artist, {before.artist, after.artist}},
        {TagField::Album, {before.album, after.album}},
        {TagField::Year, {before.year, after.year}},
        {TagField::Comment, {before.comment, after.comment}},
        {TagField::Genre, {genreText(before.genre), genreText(after.genre)}},
        {TagField::Track, {trackText(before.track), trackText(after.track)}},
    };
    QList<TagFieldChange> changes;
    for (const auto& [field, values] : fields)
        if (values.first != values.second)
            changes.append({field, values.first, values.second});
    return changes;
}

} // namespace

QList<PlannedTagWrite> planNameToTag(const NameToTagJob& job, Progress& progress)
{
    QList<PlannedTagWrite> plan;
    const QStringList files = nameToTagFiles(job);
    progress.start(int(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        progress.step(int(i + 1));
        Ttagrec old;
        QString openError;
        const bool hasTag = readTag(files.at(i), old, &openError, job.tagFormat);
        if (!openError.isEmpty() || (hasTag && job.notagthere))
            continue;
        const QList<TagFieldChange> changes = changesBetween(old, nameToTagRecord(files.at(i), old, job));
        if (!changes.isEmpty())
            plan.append({files.at(i), changes});
    }
    progress.finish();
    return plan;
}

// Counts fields, not files: one file losing title and album adds 2.
qsizetype emptiedFieldCount(const QList<PlannedTagWrite>& plan)
{
    qsizetype n = 0;
    for (const PlannedTagWrite& file : plan)
        n += std::count_if(file.changes.begin(), file.changes.end(), [](const TagFieldChange& c) { return c.empties(); });
    return n;
}
