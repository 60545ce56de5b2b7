// The two expression workers on a real temporary tree, as the pages call
// them: one progress bar over names and renames, failures of both phases in
// selection order, names kept inside their folder.
#include "../undo/undofixture.h"

#include "recorders.h"
#include "rename/expressionrenameworker.h"
#include "rename/regexrenameworker.h"
#include "undo/batchpreview.h"
#include "testutil.h"

using namespace undotest;

namespace {

using testutil::u;

using testutil::CountingProgress;

// Runs each worker through one environment: options and log come from UndoFixture, preview and
// progress are members, so a test can look at the steps or undo through the same log afterwards.
class ExpressionWorkers : public UndoFixture {
protected:
    NoPreview preview;
    CountingProgress progress;
    BatchEnvironment env() { return {options, log, preview, progress, nullptr}; }
    QStringList paths(QStringList rel) const
    {
        for (QString& r : rel)
            r = p(r);
        return rel;
    }
};

} // namespace

TEST_F(ExpressionWorkers, RegexFailuresOfBothPhasesInSelectionOrder)
{
    // Forty "a" and then a "b": "(a+)+$" can split the run in 2^39 ways and none of them reaches
    // the end, so the matcher has to hit its limit.
    const QString slow = QString(40, QLatin1Char('a')) + u("b.mp3");
    file(u("1_x.mp3"));
    file(slow);
    file(u("2_y.mp3"));
    file(u("taken.mp3"));
    file(u("3 z.mp3"));
    RegexRenameJob job;
    job.selection = paths({u("1_x.mp3"), slow, u("2_y.mp3"), u("3 z.mp3")});
    // "_" to "/" would leave the folder; "(a+)+$" gives up on the slow name;
    // "3 z" meets an existing name.
    job.list = renaming::ExpressionList::fromTexts({u("^3 z$ => taken"), u("(a+)+$|^1_ => /")});
    const ExpressionBatchRun r = runRegexRename(job, env());
    // Each failure takes two entries, the path and then its message: three failures make six. The
    // slow name and "1_x" fail while names are made, "3 z" only when renaming, yet the list
    // follows the selection.
    ASSERT_EQ(r.errors.size(), 6) << dump(r.errors);
    EXPECT_EQ(r.errors.at(0), p(u("1_x.mp3")));
    EXPECT_EQ(r.errors.at(2), p(slow));
    EXPECT_TRUE(r.errors.at(3).contains(u("match limit exceeded"))) << r.errors.at(3).toStdString();
    EXPECT_EQ(r.errors.at(4), p(u("3 z.mp3")));
    EXPECT_TRUE(exists(u("2_y.mp3")));
    EXPECT_TRUE(exists(u("1_x.mp3")));
    // Four selected entries count once for their name and once for their rename, and failed ones
    // count too, so the bar still ends at 8.
    EXPECT_EQ(progress.total, 8);
    EXPECT_EQ(progress.steps.last(), 8);
}

TEST_F(ExpressionWorkers, ScriptRenamesContentsBeforeTheirFolderAndUndoes)
{
    file(u("Best_Of/01_a.mp3"));
    file(u("Best_Of/CD_2/02_b.mp3"));
    const Snapshot before = snapshot(tree.path());
    ExpressionRenameJob job;
    job.selection = paths({u("Best_Of")});
    job.script = renaming::CompiledScript({QString(), QString(), u("s(_/ )"), false}, {});
    job.recursive = true;
    // The mask picks files only: "Best_Of" and "CD_2" do not match "*.mp3" and are renamed all the
    // same.
    job.mask = FileMask(u("*.mp3"));
    const ExpressionBatchRun r = runExpressionRename(job, env());
    EXPECT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    EXPECT_TRUE(exists(u("Best Of/CD 2/02 b.mp3")));
    EXPECT_TRUE(exists(u("Best Of/01 a.mp3")));
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
}

TEST(StaysInFolder, OnlyAPlainNameInTheSameFolder)
{
    // "..." is an ordinary name, while "." and ".." are folders and a trailing slash leaves no
    // name at all.
    const struct {
        const char* to;
        bool ok;
    } cases[] = {{"/m/a/b.mp3", true}, {"/m/a/.b", true}, {"/m/a/...", true}, {"/m/a/x/b.mp3", false},
                 {"/m/b.mp3", false},  {"/m/a/.", false},  {"/m/a/..", false}, {"/m/a/", false}};
    for (const auto& c : cases)
        EXPECT_EQ(staysInFolder(u("/m/a/old.mp3"), u(c.to)), c.ok) << c.to;
}
