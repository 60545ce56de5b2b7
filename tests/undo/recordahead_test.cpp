// Every rename is in the log before it happens, so that a batch killed at
// any point can be undone whole; undo passes over records of renames that
// never came to be.
#include "clichild.h"
#include "undofixture.h"

#include "undo/renameandrecord.h"


using namespace undotest;

class RecordAhead : public UndoFixture {};

namespace {

// Reads the log at the moment the rename is reported.
struct LogWitness : RenameObserver {
    QString logPath;
    QByteArray seen;
    void renamed(const QString&, const QString&) override { seen = testutil::readAll(logPath); }
    void restored(const QString&, const QString&) override {}
};

} // namespace

TEST_F(RecordAhead, ThePairIsInTheLogByTheTimeTheRenameStands)
{
    file(QStringLiteral("a"));
    LogWitness witness;
    witness.logPath = log.path();
    ASSERT_EQ(renameAndRecord(p(QStringLiteral("a")), p(QStringLiteral("b")), options, log, &witness), 0);
    EXPECT_EQ(witness.seen, (p(QStringLiteral("a")) + QStringLiteral("\r\n") + p(QStringLiteral("b")) + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(RecordAhead, AFailedRenameLeavesNoRecord)
{
    file(QStringLiteral("a"), "a");
    file(QStringLiteral("b"), "b");
    log.writeBatchHeader(withBackslash(tree.path()));
    EXPECT_NE(renameAndRecord(p(QStringLiteral("a")), p(QStringLiteral("b")), options, log), 0);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(RecordAhead, UndoPassesOverARenameThatNeverHappened)
{
    file(QStringLiteral("b"), "1");
    file(QStringLiteral("c"), "2"); // recorded c -> d, killed before the move
    file(QStringLiteral("f"), "3");
    writeLog({composeBatchHeader(withBackslash(tree.path()), QDateTime::currentDateTime()), p(QStringLiteral("a")),
              p(QStringLiteral("b")), p(QStringLiteral("e")), p(QStringLiteral("f")), p(QStringLiteral("c")),
              p(QStringLiteral("d"))});
    QStringList failures;
    EXPECT_TRUE(log.undoLastBatch(nullptr, &failures));
    EXPECT_TRUE(failures.isEmpty()) << dump(failures);
    EXPECT_EQ(snapshot(tree.path()), (Snapshot{{QStringLiteral("a"), "1"}, {QStringLiteral("c"), "2"}, {QStringLiteral("e"), "3"}}));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

namespace {

qint64 logSize(const QString& path)
{
    return QFileInfo(path).size();
}

} // namespace

// A real batch over files and their folders, killed between two of its
// records at many points, from the first to the last; undo then gives back
// every name.
TEST_F(RecordAhead, KilledBatchIsUndoneWhole)
{
    const QStringList folders = underscoreTree(tree.path(), 30, 40);
    const Snapshot before = snapshot(tree.path());
    // The log of an uninterrupted run says where its records end.
    QProcess whole;
    ASSERT_EQ(runCli(whole, settings.path(), underscoreRun(folders)), 0) << whole.readAllStandardError().constData();
    const QList<qint64> ends = recordEnds(testutil::readAll(log.path()));
    ASSERT_GT(ends.size(), 1000);
    QProcess undoWhole;
    ASSERT_EQ(runCli(undoWhole, settings.path(), {QStringLiteral("undo")}), 0);
    ASSERT_EQ(snapshot(tree.path()), before);
    const qsizetype n = ends.size();
    for (const qsizetype i : {qsizetype(0), n / 50, n / 12, n / 5, n / 2, n * 4 / 5, n - 1}) {
        const qint64 killAt = ends.at(i);
        QFile::remove(log.path());
        QProcess batch;
        ASSERT_TRUE(killAtByte(batch, settings.path(), underscoreRun(folders), killAt))
            << "the batch ended before its log reached " << killAt << " bytes";
        ASSERT_EQ(logSize(log.path()), killAt) << "the kill came somewhere other than in the log";

        QProcess undo;
        const int status = runCli(undo, settings.path(), {QStringLiteral("undo")});
        EXPECT_EQ(status, 0) << "killed at " << killAt << ": " << undo.readAllStandardError().constData();
        const Snapshot after = snapshot(tree.path());
        ASSERT_EQ(after, before) << "killed at " << killAt << " (record " << i << " of " << n << ")";
    }
}
