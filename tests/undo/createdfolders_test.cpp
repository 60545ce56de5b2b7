// Folders a rename batch creates for its targets are taken away by its undo
// once they are empty again; folders that were there, or that hold anything
// else by then, stay.
#include "undofixture.h"

#include "filelist/progress.h"
#include "undo/renamebatch.h"

using namespace undotest;

namespace {

class CreatedFoldersTest : public UndoFixture {
protected:
    BatchResult run(const QStringList& from, const QStringList& to)
    {
        QStringList o, n;
        for (const QString& f : from)
            o << p(f);
        for (const QString& t : to)
            n << p(t);
        return runRenameBatch(o, n, {options, log, noPreview, noProgress, nullptr});
    }
    NoPreview noPreview;
    NullProgress noProgress;
};

} // namespace

TEST_F(CreatedFoldersTest, UndoLeavesTheTreeFolderForFolder)
{
    file(QStringLiteral("in/a.mp3"), "A");
    file(QStringLiteral("in/b.mp3"), "B");
    folder(QStringLiteral("Lib"));
    const Snapshot before = snapshot(tree.path());
    const BatchResult r = run({QStringLiteral("in/a.mp3"), QStringLiteral("in/b.mp3")},
                              {QStringLiteral("Lib/Artist/Album/01 A.mp3"), QStringLiteral("Lib/Other/Album/01 B.mp3")});
    ASSERT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    ASSERT_TRUE(exists(QStringLiteral("Lib/Artist/Album/01 A.mp3")));
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_EQ(dump(snapshot(tree.path())), dump(before)) << "Lib was there before and stays, empty";
    EXPECT_FALSE(QFileInfo::exists(log.createdFolders().path())) << "the batch's record goes with it";
}

TEST_F(CreatedFoldersTest, AFolderThatHoldsSomethingElseStays)
{
    file(QStringLiteral("a.mp3"));
    run({QStringLiteral("a.mp3")}, {QStringLiteral("Artist/Album/a.mp3")});
    file(QStringLiteral("Artist/cover.jpg"), "picture");
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_FALSE(exists(QStringLiteral("Artist/Album")));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("Artist/cover.jpg"))), QByteArray("picture"));
}

// The batch moved the folder "B" away and made a new "B" for a file; undo
// brings the old "B" back, which is not the folder the batch made.
TEST_F(CreatedFoldersTest, AFolderOfTheSameNameThatWasThereStays)
{
    folder(QStringLiteral("B"));
    file(QStringLiteral("f.mp3"));
    const Snapshot before = snapshot(tree.path());
    const BatchResult r = run({QStringLiteral("B"), QStringLiteral("f.mp3")}, {QStringLiteral("X"), QStringLiteral("B/f.mp3")});
    ASSERT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_EQ(dump(snapshot(tree.path())), dump(before));
}

// The option off: the folders stay, as undo always left them.
TEST_F(CreatedFoldersTest, SwitchedOffTheyStay)
{
    file(QStringLiteral("a.mp3"));
    run({QStringLiteral("a.mp3")}, {QStringLiteral("Artist/Album/a.mp3")});
    log.setRemoveCreatedFolders([] { return false; });
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("Artist/Album")));
}

// Two batches into new folders, undone newest first: each takes its own.
TEST_F(CreatedFoldersTest, EachBatchTakesItsOwnFolders)
{
    file(QStringLiteral("a.mp3"));
    file(QStringLiteral("b.mp3"));
    run({QStringLiteral("a.mp3")}, {QStringLiteral("One/a.mp3")});
    run({QStringLiteral("b.mp3")}, {QStringLiteral("Two/b.mp3")});
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_FALSE(exists(QStringLiteral("Two")));
    EXPECT_TRUE(exists(QStringLiteral("One/a.mp3")));
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_FALSE(exists(QStringLiteral("One")));
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")) && exists(QStringLiteral("b.mp3")));
}
