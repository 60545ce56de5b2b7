/*
 * Runs readTag as the read step of readInOrder, gathering its results in a TagReading.
 */
#include "metadata/tagbatch.h"

#include "metadata/id3v1.h"
#include "metadata/orderedreads.h"

void readTagsInOrder(const QStringList& paths, const std::function<void(qsizetype, const TagReading&)>& consume,
                     int threads, const TagFormat& format)
{
    readInOrder<TagReading>(
        paths,
        [&format](const QString& path, TagReading& r) {
            // Records are reused for later files, so an old error must go first.
            r.error.clear();
            r.hasTag = readTag(path, r.tag, &r.error, format, &r.foreignFormat);
        },
        consume, threads);
}
