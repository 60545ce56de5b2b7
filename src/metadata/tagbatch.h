#pragma once
// Reading the tags of many files at once. Opening and reading a file is
// nearly all system time, so worker threads read ahead while the caller's
// thread uses each record, in list order, as it arrives.
#include "metadata/tagformat.h"
#include "metadata/tagrecord.h"

#include <QString>
#include <QStringList>

#include <functional>

struct TagReading {
    bool hasTag = false; // what readTag returned
    Ttagrec tag;
    QString error; // why the file could not be opened; empty when it was
    QString foreignFormat; // a format that takes no tags of ours (FLAC, Ogg, ...); empty for MPEG
};

// Calls consume(index, reading) on the calling thread for every path, in the
// order of paths. threads caps the reading threads; 0 uses one per core.
// Only reads: the folders of the files must not be renamed meanwhile (see
// platform::FolderHandleScope). format is handed to readTag.
void readTagsInOrder(const QStringList& paths, const std::function<void(qsizetype, const TagReading&)>& consume,
                     int threads = 0, const TagFormat& format = {});
