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

// A real batch over files and their folders, killed with SIGKILL at many
// points of its run; undo then gives back every name.
TEST_F(RecordAhead, KilledBatchIsUndoneWhole)
{
    const QStringList folders = underscoreTree(tree.path(), 30, 40);
    const Snapshot before = snapshot(tree.path());
    // A pair is about 2 x 47 bytes; the batch records 1230 of them.
    for (const qint64 killAt : {1, 2000, 9000, 25000, 50000, 80000, 110000}) {
        QFile::remove(log.path());
        QProcess batch;
        startCli(batch, settings.path(), underscoreRun(folders));
        killWhenFileReaches(batch, log.path(), killAt);

        QProcess undo;
        const int status = runCli(undo, settings.path(), {QStringLiteral("undo")});
        EXPECT_EQ(status, 0) << "killed at " << killAt << ": " << undo.readAllStandardError().constData();
        const Snapshot after = snapshot(tree.path());
        ASSERT_EQ(after, before) << "killed at " << killAt << " (log " << logSize(log.path()) << " bytes)";
    }
}
