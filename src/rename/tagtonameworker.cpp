/*
 * Plans new names from the tags of the chosen files and hands them to the shared rename batch. The
 * plan keeps two lists parallel to the files, new paths and reasons for holding back, so entry i
 * of each belongs to file i. Reading the tags and renaming share one progress bar.
 */
#include "rename/tagtonameworker.h"

#include "filelist/enumeratefolder.h"
#include "filelist/offsetprogress.h"
#include "metadata/tagbatch.h"
#include "config/appfolder.h"
#include "rename/tagpattern.h"


QStringList tagToNameFiles(const TagToNameJob& job)
{
    return filesOf(job.selection, job.recursive, job.mask, InsertOrder::Enumeration);
}

namespace {

QString heldBackReason(const renaming::TagPatternExpansion& e, const QString& relativePath, const QString& extension)
{
    // A pattern of fixed text and %N alone has no tag codes, so it is not held back here.
    if (e.hasTagCodes && !e.anyTagValue)
        return kNoTagValues;
    // Cut free of its subfolders, a result that is just a folder plus ".mp3" leaves only the
    // extension, which counts as empty.
    const QString name = relativePath.mid(renaming::tagPatternSubfolders(relativePath).size());
    return name == extension || name.isEmpty() ? kEmptyName : QString();
}

} // namespace

TagToNamePlan planTagToName(const QStringList& files, const TagToNameJob& job, Progress& progress)
{
    TagToNamePlan plan;
    plan.newPaths.reserve(files.size());
    plan.heldBack.reserve(files.size());
    const QString target = job.targetFolder.isEmpty() ? QString() : withBackslash(job.targetFolder);
    QString previousFolder;
    int number = 0;
    readTagsInOrder(
        files,
        [&](qsizetype i, const TagReading& r) {
            const QString folder = folderOfPath(files.at(i));
            // Only the previous folder is remembered, so the tags have to arrive in list order:
            // folders A, A, B give 1, 2, 1.
            number = folder == previousFolder ? number + 1 : 1;
            previousFolder = folder;
            const auto expansion = renaming::expandTagPatternWithValues(job.pattern, r.tag, number, job.fill);
            const QString extension = renaming::tagNameExtension(files.at(i), r.foreignFormat);
            const QString relative = renaming::tagPatternRelativePath(expansion.text, extension);
            plan.newPaths << (target.isEmpty() ? folder : target) + relative;
            plan.heldBack << heldBackReason(expansion, relative, extension);
            progress.step(int(i + 1));
        },
        0, job.tagFormat);
    return plan;
}

BatchResult runTagToName(const TagToNameJob& job, const BatchEnvironment& env)
{
    const QStringList files = tagToNameFiles(job);
    const int n = int(files.size());
    // n steps for reading the tags, then n for the renames, offset by n.
    env.progress.start(2 * n);
    TagToNamePlan plan = planTagToName(files, job, env.progress);
    OffsetProgress renames(env.progress, n);
    BatchResult batch = runRenameBatch(files, std::move(plan.newPaths), {env.options, env.log, env.preview, renames, env.observer},
                                       std::move(plan.heldBack));
    env.progress.finish();
    return batch;
}
