#include "metadata/tagremoval.h"

#include "filelist/enumeratefolder.h"
#include "metadata/id3v1.h"
#include "metadata/id3v2.h"
#include "metadata/lyrics3.h"

#include <QFileInfo>

namespace {

// Whether a Lyrics3 tag ends at the end of the file or right before its
// ID3v1 tag; false with the reason when the file cannot be read.
bool hasLyrics3(const QString& path, bool& found, QString* error)
{
    TagFile file;
    if (!file.openRead(path)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    qint64 end = file.size();
    QByteArray marker;
    if (file.readAt(end - kId3v1Size, 3, marker) && marker == "TAG")
        end -= kId3v1Size;
    found = lyrics3Start(file, end) >= 0;
    return true;
}

// A file without a Lyrics3 tag stays as it is. Otherwise the tag read is
// written back as ID3v1 alone, so long texts keep their first 30 bytes.
bool removeLyrics3(const QString& path, bool respectReadOnly, QString* error)
{
    bool found = false;
    if (!hasLyrics3(path, found, error))
        return false;
    if (!found)
        return true;
    Ttagrec tag;
    if (readTag(path, tag))
        return writeTag(path, tag, respectReadOnly, false, error);
    return removeTrailingTags(path, respectReadOnly, error);
}

} // namespace

bool removeTagsFromFile(TagRemoval what, const QString& path, bool respectReadOnly, QString* error)
{
    switch (what) {
    case TagRemoval::All: {
        QString first;
        const bool trailing = removeTrailingTags(path, respectReadOnly, &first);
        const bool leading = removeId3v2Tag(path, respectReadOnly, trailing ? error : nullptr);
        if (!trailing && error)
            *error = first;
        return trailing && leading;
    }
    case TagRemoval::Id3v2:
        return removeId3v2Tag(path, respectReadOnly, error);
    case TagRemoval::Lyrics3:
        return removeLyrics3(path, respectReadOnly, error);
    case TagRemoval::Id3v1:
        return removeTrailingTags(path, respectReadOnly, error);
    }
    return false;
}

TagRemovalResult removeTags(TagRemoval what, const QStringList& selection, const TagRemovalSettings& settings,
                            Prompt& prompt, Progress& progress)
{
    TagRemovalResult result;
    if (selection.isEmpty()) {
        prompt.error(settings.nothingSelected);
        return result;
    }
    result.ran = true;
    const QStringList list = settings.recursive
        ? expandFolders(selection, FileMask(settings.mask), InsertOrder::Reverse)
        : selection;
    progress.start(int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& path = list.at(i);
        if (!QFileInfo(path).isDir()) {
            ++result.files;
            QString error;
            if (!removeTagsFromFile(what, path, settings.respectReadOnly, &error))
                result.failures.append({path, error});
        }
        progress.step(int(i + 1));
    }
    progress.finish();
    return result;
}
