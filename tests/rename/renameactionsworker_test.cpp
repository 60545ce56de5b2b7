// The batch of the rename actions on a real temporary tree: recursive order,
// preview, log, errors, and the integer error that stops everything.
#include "../undo/undofixture.h"

#include "recorders.h"
#include "rename/renameactionsworker.h"
#include "undo/batchpreview.h"

using namespace undotest;

namespace {

using testutil::RecordingPreview;

using testutil::CountingProgress;

// The preview and the progress are recorders instead of windows, so the batch runs without any
// user interface and the tests can read what it reported.
class RenameActionsBatch : public UndoFixture {
protected:
    RecordingPreview preview;
    CountingProgress progress;

    // The selection is passed by value because the loop turns its relative names into paths below
    // the test tree in place. Tests can thus write short names and reuse their lists.
    RenameActionsRun run(QStringList selection, const renaming::RenameActionSettings& s, bool recursive = false)
    {
        RenameActionsJob job;
        for (QString& rel : selection)
            rel = p(rel);
        job.selection = selection;
        job.settings = s;
        job.recursive = recursive;
        // The mask matters for the recursive run: "cover_art.jpg" lies in a selected folder but
        // does not match, so it keeps its underscore.
        job.mask = FileMask(QStringLiteral("*.mp3"));
        return runRenameActions(job, {options, log, preview, progress, nullptr});
    }
    // The remaining fields keep their defaults. These already stand for "underscore to space", so
    // one switch is enough.
    static renaming::RenameActionSettings underscoresToSpaces()
    {
        renaming::RenameActionSettings s;
        s.entfernen = true;
        return s;
    }
};

} // namespace

TEST_F(RenameActionsBatch, RecursiveRunRenamesContentsBeforeTheirFolderAndUndoes)
{
    file(QStringLiteral("Best_Of/01_a.mp3"));
    file(QStringLiteral("Best_Of/cover_art.jpg"));
    file(QStringLiteral("Best_Of/CD_2/02_b.mp3"));
    file(QStringLiteral("03_c.mp3"));
    // Taken before the run and compared after the undo, so a file that was lost, added or left
    // under its new name shows up.
    const Snapshot before = snapshot(tree.path());

    const RenameActionsRun r = run({QStringLiteral("Best_Of"), QStringLiteral("03_c.mp3")}, underscoresToSpaces(), true);
    EXPECT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    EXPECT_TRUE(r.userError.isEmpty());

    // The folder's contents stand behind it; only the folder part of a path
    // is left alone by the actions.
    EXPECT_EQ(preview.oldSeen, (QStringList{p(QStringLiteral("Best_Of")), p(QStringLiteral("Best_Of/CD_2")),
                                            p(QStringLiteral("Best_Of/CD_2/02_b.mp3")), p(QStringLiteral("Best_Of/01_a.mp3")),
                                            p(QStringLiteral("03_c.mp3"))}));
    // The new paths still contain "Best_Of" and "CD_2", because each entry is renamed while its
    // parent folder has the old name. This works only from last to first: 02_b.mp3, then CD_2, and
    // Best_Of at the very end. In the other order the paths of the contents would no longer exist.
    EXPECT_EQ(preview.newSeen, (QStringList{p(QStringLiteral("Best Of")), p(QStringLiteral("Best_Of/CD 2")),
                                            p(QStringLiteral("Best_Of/CD_2/02 b.mp3")), p(QStringLiteral("Best_Of/01 a.mp3")),
                                            p(QStringLiteral("03 c.mp3"))}));
    EXPECT_TRUE(exists(QStringLiteral("Best Of/CD 2/02 b.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("Best Of/01 a.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("Best Of/cover_art.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("03 c.mp3")));

    // Header with the folder of the last entry, then the renames last to first.
    const QStringList lines = logLines();
    // One header and two lines for each of the five renames: 1 + 5 * 2 = 11. The old paths stand
    // at the odd indexes.
    ASSERT_EQ(lines.size(), 11) << dump(lines);
    EXPECT_TRUE(lines.at(0).startsWith(QLatin1Char('[')));
    EXPECT_TRUE(lines.at(0).endsWith(p(QString()) + QLatin1Char(']'))) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), p(QStringLiteral("03_c.mp3")));
    EXPECT_EQ(lines.at(3), p(QStringLiteral("Best_Of/01_a.mp3")));
    EXPECT_EQ(lines.at(5), p(QStringLiteral("Best_Of/CD_2/02_b.mp3")));
    EXPECT_EQ(lines.at(7), p(QStringLiteral("Best_Of/CD_2")));
    EXPECT_EQ(lines.at(9), p(QStringLiteral("Best_Of")));

    // One step per computed name, then one per rename.
    EXPECT_EQ(progress.total, 10);
    EXPECT_EQ(progress.steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(progress.finished, 1);

    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
}

TEST_F(RenameActionsBatch, LoneMinusStopsBeforeAnythingIsRenamedOrLogged)
{
    file(QStringLiteral("a_1.mp3"));
    file(QStringLiteral("b_2.mp3"));
    const Snapshot before = snapshot(tree.path());
    renaming::RenameActionSettings s = underscoresToSpaces();
    // The "-" is read only while this action is on, so both settings are needed to provoke the
    // error.
    s.zeichenloeschen = true;
    s.woloeschen = QStringLiteral("-");

    const RenameActionsRun r = run({QStringLiteral("a_1.mp3"), QStringLiteral("b_2.mp3")}, s);
    // An input error is kept apart from the list of failed renames, which has to stay empty here.
    EXPECT_EQ(r.userError, QStringLiteral("'-' is not a valid integer value"));
    EXPECT_TRUE(r.errors.isEmpty());
    // The number is already needed for computing the names, so the batch ends before the preview
    // is asked.
    EXPECT_EQ(preview.calls, 0);
    // The progress has to be closed on the early way out too, and exactly once.
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(snapshot(tree.path()), before);
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_TRUE(log.headers().isEmpty());
}

TEST_F(RenameActionsBatch, FailedRenamesAreListedInSelectionOrderAndTheBatchGoesOn)
{
    file(QStringLiteral("a_1.mp3"), "first");
    file(QStringLiteral("a 1.mp3"), "in the way");
    file(QStringLiteral("b_2.mp3"));
    file(QStringLiteral("c_3.mp3"), "third");
    file(QStringLiteral("c 3.mp3"), "also in the way");

    const RenameActionsRun r = run({QStringLiteral("a_1.mp3"), QStringLiteral("b_2.mp3"), QStringLiteral("c_3.mp3")},
                                   underscoresToSpaces());
    // Two entries per failure, the path and its message: 2 * 2 = 4. The renames run from last to
    // first, so c_3.mp3 fails before a_1.mp3, yet the list follows the selection.
    ASSERT_EQ(r.errors.size(), 4) << dump(r.errors);
    EXPECT_EQ(r.errors.at(0), p(QStringLiteral("a_1.mp3")));
    EXPECT_FALSE(r.errors.at(1).isEmpty());
    EXPECT_EQ(r.errors.at(2), p(QStringLiteral("c_3.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("b 2.mp3")));
    // Nothing was replaced.
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a 1.mp3"))), "in the way");
    // The contents are compared because the names alone would not show whether one file had been
    // written over another.
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a_1.mp3"))), "first");
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("c 3.mp3"))), "also in the way");
}

TEST_F(RenameActionsBatch, CancelledPreviewRenamesNothingAndWritesNoHeader)
{
    file(QStringLiteral("a_1.mp3"));
    preview.cancel = true;
    const RenameActionsRun r = run({QStringLiteral("a_1.mp3")}, underscoresToSpaces());
    // Cancelling is reported like an empty batch, not as an error.
    EXPECT_TRUE(r.nothingToDo);
    EXPECT_TRUE(exists(QStringLiteral("a_1.mp3")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_EQ(progress.finished, 1);
}

TEST_F(RenameActionsBatch, ComputedNamesAreSanitized)
{
    file(QStringLiteral("a_b.mp3"));
    renaming::RenameActionSettings s;
    s.loeschen = true;
    s.wasloeschen = QStringLiteral("_");
    s.durchloeschen = QStringLiteral(":\"");
    // The underscore becomes a colon and a quotation mark, giving a:"b.mp3. Cleaning turns the
    // colon into "_" and the quotation mark into an apostrophe: a_'b.mp3. The preview must already
    // show this final name.
    run({QStringLiteral("a_b.mp3")}, s);
    EXPECT_EQ(preview.newSeen, QStringList{p(QStringLiteral("a_'b.mp3"))});
    EXPECT_TRUE(exists(QStringLiteral("a_'b.mp3")));
}
