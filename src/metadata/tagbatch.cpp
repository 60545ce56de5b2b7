#include "metadata/tagbatch.h"

#include "metadata/id3v1.h"
#include "metadata/orderedreads.h"

void readTagsInOrder(const QStringList& paths, const std::function<void(qsizetype, const TagReading&)>& consume,
                     int threads)
{
    readInOrder<TagReading>(
        paths,
        [](const QString& path, TagReading& r) {
            r.error.clear();
            r.hasId3v1 = readTag(path, r.tag, &r.error);
        },
        consume, threads);
}
