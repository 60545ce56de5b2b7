/*
 * Gives each selected file a tag record built from the edit fields or from its name, and writes
 * it. runNameToTag hands rewriteTag a callback, which either declines the file or has recordFor
 * build the record from the old tag. nameToTagRecord goes through the same recordFor without
 * writing, so the two cannot drift apart. In recordFor later steps override earlier ones: name,
 * edit fields, old values kept by leaveold, length cuts, genre.
 */
#include "rename/nametotagworker.h"

#include "filelist/enumeratefolder.h"
#include "metadata/genres.h"
#include "metadata/id3v1.h"
#include "undo/renamebatch.h"


namespace {

// Points at the text of a field, const or not as the record is. Genre has no text here and gives
// nullptr, so callers may dereference the result only for the fields in kTextFields.
template <class Tag>
auto member(Tag& t, TagField f) -> decltype(&t.title)
{
    switch (f) {
    case TagField::Title: return &t.title;
    case TagField::Artist: return &t.artist;
    case TagField::Album: return &t.album;
    case TagField::Year: return &t.year;
    case TagField::Comment: return &t.comment;
    case TagField::Track: return &t.track;
    default: return nullptr;
    }
}

const QString& templateOf(const Tname2tagrec& p, TagField f)
{
    switch (f) {
    case TagField::Title: return p.tagtitel;
    case TagField::Artist: return p.tagartist;
    case TagField::Album: return p.tagalbum;
    case TagField::Year: return p.tagyear;
    case TagField::Comment: return p.tagcomment;
    default: return p.tagtrack;
    }
}

constexpr TagField kTextFields[] = {TagField::Title, TagField::Artist, TagField::Album,
                                    TagField::Year,  TagField::Comment, TagField::Track};

bool locked(const NameToTagJob& job, TagField f)
{
    return job.locks[size_t(f)];
}

// The genre of the edit field, looked up once for a whole batch.
std::optional<int> fieldGenre(const NameToTagJob& job)
{
    // No value means the edit field does not set the genre: it is locked, or the lookup finds
    // nothing. Unlike for the text fields, the lock means the same in both modes.
    return locked(job, TagField::Genre) ? std::nullopt : genreByName(job.fields[size_t(TagField::Genre)]);
}

void applyGenre(Ttagrec& tag, const Ttagrec& old, const NameToTagJob& job, std::optional<int> genre)
{
    if (genre)
        tag.genre = *genre == kGenreUndefined ? kGenreNone : *genre;
    if (tag.year.isEmpty() && !old.year.isEmpty())
        tag.year = old.year;
    if (job.leaveold && locked(job, TagField::Genre))
        tag.genre = old.genre;
}

} // namespace

QStringList nameToTagFiles(const NameToTagJob& job)
{
    return filesOf(job.selection, job.recursive, job.mask, InsertOrder::Reverse);
}

namespace {

Ttagrec recordFor(const QString& path, const Ttagrec& old, const NameToTagJob& job, std::optional<int> genre,
                  bool* matched)
{
    // Starting from the old record keeps the fields that no later step touches.
    Ttagrec tag = old;
    if (job.fromName) {
        const QString folder = folderOfPath(path);
        // The folder goes in without its last character, the separator; an empty one has nothing
        // to cut.
        const bool ok = renaming::parseNameToTag(path.mid(folder.size()), folder.chopped(folder.isEmpty() ? 0 : 1),
                                                 tag, job.parsing);
        if (matched)
            *matched = ok;
        for (TagField f : kTextFields)
            if (renaming::isOldTemplate(templateOf(job.parsing.preset, f)))
                *member(tag, f) = *member(old, f);
    }
    for (TagField f : kTextFields) {
        // A locked field takes the edit when tagging from names; an open one
        // when writing the edits.
        if (locked(job, f) == job.fromName)
            *member(tag, f) = job.fields[size_t(f)];
        // Overrides the edit taken just above: when tagging from names with the title locked, edit
        // "X" and old title "Y", the record gets "Y" with leaveold and "X" without.
        if (job.leaveold && locked(job, f))
            *member(tag, f) = *member(old, f);
    }
    tag.year = tag.year.left(4);
    tag.track = tag.track.left(3);
    applyGenre(tag, old, job, genre);
    return tag;
}

} // namespace

Ttagrec nameToTagRecord(const QString& path, const Ttagrec& old, const NameToTagJob& job, bool* matched)
{
    return recordFor(path, old, job, fieldGenre(job), matched);
}

NameToTagResult runNameToTag(const NameToTagJob& job, Progress& progress)
{
    NameToTagResult result;
    const QStringList files = nameToTagFiles(job);
    progress.start(int(files.size()));
    const std::optional<int> genre = fieldGenre(job);
    Ttagrec old;
    Ttagrec tag;
    for (qsizetype i = 0; i < files.size(); ++i) {
        progress.step(int(i + 1));
        const QString& path = files.at(i);
        // Reset for each file, as recordFor sets it only when tagging from names.
        bool matched = true;
        const TagRewrite r = rewriteTag(
            path, old,
            [&](bool hasTag) -> std::optional<Ttagrec> {
                if (hasTag && job.notagthere)
                    return std::nullopt;
                tag = recordFor(path, old, job, genre, &matched);
                return tag;
            },
            job.respectReadOnly, job.allowLyrics3, job.tagFormat);
        if (!r.openError.isEmpty()) {
            result.errors << path << r.openError;
            continue;
        }
        if (!r.decided)
            continue;
        // Noted before the write is checked, so a file can stand in both unmatched and errors.
        if (!matched)
            result.unmatched << path;
        if (!r.written) {
            result.errors << path << r.error;
            continue;
        }
        ++result.written;
        const QStringList lost = unencodableMembers(tag, job.allowLyrics3, job.tagFormat.codec, r.hasTag ? &old : nullptr);
        if (!lost.isEmpty())
            result.unencodable << path << lost.join(QStringLiteral(", "));
    }
    progress.finish();
    return result;
}
