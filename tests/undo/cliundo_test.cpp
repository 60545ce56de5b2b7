// The CLI's undo and history on batches the core (as the desktop program
// does) wrote into the shared undo log.
#include "undofixture.h"

#include "undo/renameandrecord.h"
#include "undo/renamebatch.h"

using namespace undotest;
using testutil::runCli;

// Each test makes renames inside the test process through the log object, then runs the
// command-line program as a child and checks its exit status, its output, the tree and the log
// file. batch() does the renames with one name pair a call, so a call that succeeds adds one batch
// of one rename. A child changes the log file behind the object's back, so loadUndoHeaders() has
// to come before headers() is looked at again.
class CliUndo : public UndoFixture {
protected:
    NoPreview noPreview;
    NullProgress noProgress;
    // A failed ASSERT leaves only this helper: the failure is reported, but the calling test goes
    // on to its next line.
    void batch(const QString& from, const QString& to)
    {
        const BatchResult r = runRenameBatch({p(from)}, {p(to)}, {options, log, noPreview, noProgress, nullptr});
        ASSERT_TRUE(r.errors.isEmpty());
    }
    // Empty parts are dropped, so the newline at the end of the output does not count as an entry.
    static QStringList lines(const QByteArray& out)
    {
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(CliUndo, HistoryListsBatchesNewestFirstAndUndoTakesTheNewest)
{
    file(QStringLiteral("a"));
    file(QStringLiteral("sub/x"));
    batch(QStringLiteral("a"), QStringLiteral("b"));
    batch(QStringLiteral("sub/x"), QStringLiteral("sub/y"));
    batch(QStringLiteral("b"), QStringLiteral("c"));
    const auto history = cli({QStringLiteral("history")});
    EXPECT_EQ(history.exitCode, 0);
    const QStringList h = lines(history.out);
    ASSERT_EQ(h.size(), 3);
    // After the opening bracket the date (characters 1 to 8) and the time (9 to 16) stand directly
    // side by side; history prints a space between them.
    const QString when = log.headers().first().mid(1, 8) + QLatin1Char(' ') + log.headers().first().mid(9, 8);
    EXPECT_EQ(h.at(0), QStringLiteral("1\t%1\t1\t%2").arg(when, p(QString())));
    EXPECT_TRUE(h.at(1).startsWith(QStringLiteral("2\t"))) << h.at(1).toStdString();
    EXPECT_TRUE(h.at(1).endsWith(QStringLiteral("\t1\t") + p(QStringLiteral("sub/")))) << h.at(1).toStdString();

    // Takes b to c and sub/x to sub/y, the two newest of three, so "b" and "sub/x" are back and
    // only the batch a to b is left.
    const auto undo = cli({QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("2")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_EQ(lines(undo.out).size(), 2);
    EXPECT_TRUE(exists(QStringLiteral("b")));
    EXPECT_TRUE(exists(QStringLiteral("sub/x")));
    log.loadUndoHeaders();
    EXPECT_EQ(log.headers().size(), 1);

    EXPECT_EQ(cli({QStringLiteral("undo")}).exitCode, 0);
    EXPECT_TRUE(exists(QStringLiteral("a")));
    // The log file goes with its last batch. A further undo then finds no log, which counts as
    // success with a note on stderr.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    const auto nothing = cli({QStringLiteral("undo")});
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(nothing.err.contains("Nothing to undo"));
    EXPECT_TRUE(cli({QStringLiteral("history")}).out.isEmpty());
}

TEST_F(CliUndo, IdenticalHeadersAreUndoneOneAtATime)
{
    file(QStringLiteral("a"));
    // One fixed time and one folder give both batches the same header text, so an undo that picked
    // its batch by that text alone could take both. Only b to c may go, which leaves "b" and one
    // batch.
    const QDateTime second(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (const auto& [from, to] : {std::pair{QStringLiteral("a"), QStringLiteral("b")}, std::pair{QStringLiteral("b"), QStringLiteral("c")}}) {
        log.writeBatchHeader(withBackslash(tree.path()), second);
        ASSERT_EQ(renameAndRecord(p(from), p(to), options, log), 0);
    }
    EXPECT_EQ(cli({QStringLiteral("undo")}).exitCode, 0);
    EXPECT_TRUE(exists(QStringLiteral("b")));
    EXPECT_EQ(log.batches().size(), 1);
}

TEST_F(CliUndo, FailedMoveBackIsListedAndTheBatchLeavesTheLog)
{
    file(QStringLiteral("a"), "mine");
    batch(QStringLiteral("a"), QStringLiteral("b"));
    // Takes the old name again, so moving "b" back would overwrite this file; the different
    // contents show below that neither was lost.
    file(QStringLiteral("a"), "new file");
    const auto r = cli({QStringLiteral("undo")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(p(QStringLiteral("b")) + QStringLiteral(": "))) << r.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a"))), QByteArray("new file"));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("b"))), QByteArray("mine"));
    // The batch is dropped although its only rename could not be undone, so the next undo does not
    // run into it again.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(CliUndo, BadArgumentsAreUsageErrors)
{
    // In turn: a missing count, a count below 1, a count that is no number, and a surplus argument
    // for each command. Status 2 keeps these apart from the 1 of an undo that failed.
    for (const QStringList& args : {QStringList{QStringLiteral("undo"), QStringLiteral("--batches")},
                                    QStringList{QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("undo"), QStringLiteral("--batches=two")},
                                    QStringList{QStringLiteral("undo"), QStringLiteral("extra")},
                                    QStringList{QStringLiteral("history"), QStringLiteral("extra")}}) {
        const auto r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_EQ(cli({QStringLiteral("undo"), QStringLiteral("--help")}).exitCode, 0);
}

// Undo right after a command that renamed nothing removes its empty batch:
// said plainly, with the batch a second undo would take.
TEST_F(CliUndo, UndoOfAnEmptyBatchSaysSoAndNamesTheNewestBatch)
{
    file(QStringLiteral("a.mp3"));
    batch(QStringLiteral("a.mp3"), QStringLiteral("b.mp3"));
    // The source does not exist, so nothing is renamed, yet the batch's header is in the log: a
    // batch of 0 renames now lies above the one from a.mp3 to b.mp3.
    const BatchResult failed = runRenameBatch({p(QStringLiteral("missing.mp3"))}, {p(QStringLiteral("x.mp3"))},
                                              {options, log, noPreview, noProgress, nullptr});
    ASSERT_FALSE(failed.errors.isEmpty());
    const auto r = cli({QStringLiteral("undo")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.startsWith("undone: ")) << r.out.constData();
    EXPECT_FALSE(r.out.contains('[')) << r.out.constData(); // date, time and folder, not the raw header
    EXPECT_TRUE(r.out.contains("(0 renames)")) << r.out.constData();
    EXPECT_TRUE(r.err.contains("held no renames")) << r.err.constData();
    EXPECT_TRUE(r.err.contains("the newest batch is now")) << r.err.constData();
    EXPECT_TRUE(r.err.contains("(1 renames)")) << r.err.constData();
    // Only the empty batch was taken; the rename below it still stands.
    EXPECT_TRUE(exists(QStringLiteral("b.mp3")));
}
