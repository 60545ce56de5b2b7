#include "rename/tagtonameworker.h"

#include "filelist/enumeratefolder.h"
#include "filelist/offsetprogress.h"
#include "metadata/tagbatch.h"
#include "rename/tagpattern.h"


QStringList tagToNameFiles(const TagToNameJob& job)
{
    return filesOf(job.selection, job.recursive, job.mask, InsertOrder::Enumeration);
}

QStringList computeTagToNamePaths(const QStringList& files, const TagToNameJob& job, Progress& progress)
{
    QStringList newPaths;
    newPaths.reserve(files.size());
    QString previousFolder;
    int number = 0;
    readTagsInOrder(
        files,
        [&](qsizetype i, const TagReading& r) {
            const QString folder = folderOfPath(files.at(i));
            number = folder == previousFolder ? number + 1 : 1;
            previousFolder = folder;
            const QString expanded = renaming::expandTagPattern(job.pattern, r.tag, number, job.fill);
            newPaths << folder
                            + renaming::tagPatternRelativePath(expanded,
                                                               renaming::tagNameExtension(files.at(i), r.foreignFormat));
            progress.step(int(i + 1));
        },
        0, job.tagFormat);
    return newPaths;
}

BatchResult runTagToName(const TagToNameJob& job, const BatchEnvironment& env)
{
    const QStringList files = tagToNameFiles(job);
    const int n = int(files.size());
    env.progress.start(2 * n);
    QStringList newPaths = computeTagToNamePaths(files, job, env.progress);
    OffsetProgress renames(env.progress, n);
    BatchResult batch = runRenameBatch(files, std::move(newPaths), {env.options, env.log, env.preview, renames, env.observer});
    env.progress.finish();
    return batch;
}
