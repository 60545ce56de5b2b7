/*
 * Finds the files whose names exceed the Joliet limit and pairs each old path with its shortened
 * one; computeJolietPaths and runJoliet search through the same two helpers, but only runJoliet
 * renames and reports progress.
 */
#include "rename/jolietworker.h"

#include "filelist/enumeratefolder.h"
#include "filelist/offsetprogress.h"
#include "rename/joliet.h"

#include <QFileInfo>

namespace {

QStringList expanded(const JolietJob& job)
{
    return job.recursive ? expandFolders(job.selection, job.mask, InsertOrder::Reverse) : job.selection;
}

void addLongNames(const QStringList& entries, JolietPaths& paths, Progress* progress)
{
    // Backwards, so the last entry comes out first while progress still counts up: of 3 entries,
    // index 2 is step 1 and index 0 is step 3.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (progress)
            progress->step(int(entries.size() - i));
        const QString& entry = entries.at(i);
        const QString folder = folderOfPath(entry);
        const QString name = entry.mid(folder.size());
        if (joliet::fitsJoliet(name) || QFileInfo(entry).isDir())
            continue;
        paths.oldPaths << entry;
        paths.newPaths << folder + joliet::shortenedName(name);
    }
}

} // namespace

JolietPaths computeJolietPaths(const JolietJob& job)
{
    JolietPaths paths;
    addLongNames(expanded(job), paths, nullptr);
    return paths;
}

JolietRun runJoliet(const JolietJob& job, const BatchEnvironment& env)
{
    const QStringList entries = expanded(job);
    const int n = int(entries.size());
    // Half of the range is for the search, half for the renames, which OffsetProgress starts at n.
    env.progress.start(2 * n);
    JolietPaths paths;
    addLongNames(entries, paths, &env.progress);
    // Counted before the lists are moved into the batch.
    const int longNames = int(paths.oldPaths.size());
    OffsetProgress renames(env.progress, n);
    BatchResult batch = runRenameBatch(std::move(paths.oldPaths), std::move(paths.newPaths),
                                       {env.options, env.log, env.preview, renames, env.observer, true});
    env.progress.finish();
    JolietRun run;
    run.errors = std::move(batch.errors);
    run.nothingToDo = batch.nothingToDo;
    run.longNames = longNames;
    return run;
}
