// The lock a batch and an undo keep on the undo log.
#include "clichild.h"
#include "undofixture.h"

#include "undo/renamebatch.h"

#include <QElapsedTimer>

using namespace undotest;

class LogLock : public UndoFixture {
protected:
    NoPreview noPreview;
    NullProgress noProgress;
    UndoLog other{log.path()};
};

TEST_F(LogLock, BatchAndUndoWhileAnotherHoldsTheLogAreRefusedAfterWaiting)
{
    file(QStringLiteral("a"));
    const UndoLogHold holding(other);
    ASSERT_TRUE(holding.error().isEmpty()) << holding.error().toStdString();
    log.setLockWait(100);
    QStringList notices;
    log.setBusyNotice([&](const QString& n) { notices << n; });

    const BatchResult r = runRenameBatch({p(QStringLiteral("a"))}, {p(QStringLiteral("b"))}, {options, log, noPreview, noProgress, nullptr});
    EXPECT_TRUE(r.stopped);
    ASSERT_EQ(r.errors.size(), 2);
    EXPECT_EQ(r.errors.at(0), p(QStringLiteral("a")));
    EXPECT_TRUE(r.errors.at(1).contains(QStringLiteral("in use"))) << r.errors.at(1).toStdString();
    EXPECT_TRUE(exists(QStringLiteral("a")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_EQ(notices.size(), 1);

    QStringList failures;
    EXPECT_EQ(log.undoLatestBatch(nullptr, &failures), UndoLog::UndoStatus::Busy);
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(LogLock, HoldsNestAndTheLockGoesWithTheLastRelease)
{
    {
        const UndoLogHold outer(log);
        const UndoLogHold inner(log);
        EXPECT_TRUE(inner.error().isEmpty());
        other.setLockWait(0);
        EXPECT_FALSE(other.hold().isEmpty());
    }
    const UndoLogHold later(other);
    EXPECT_TRUE(later.error().isEmpty());
}

// A CLI batch started while the log is held waits, says so, and runs once
// the holder lets go.
TEST_F(LogLock, CliBatchWaitsForTheHolderWithAMessage)
{
    file(QStringLiteral("a_b.mp3"));
    auto holding = std::make_unique<UndoLogHold>(other);
    QProcess batch;
    startCli(batch, settings.path(),
             {QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"),
              QStringLiteral("--yes"), p(QStringLiteral("a_b.mp3"))});
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains("Waiting") && waited.elapsed() < 20000 && batch.state() == QProcess::Running) {
        batch.waitForReadyRead(100);
        err += batch.readAllStandardError();
    }
    EXPECT_TRUE(err.contains("Waiting")) << err.constData();
    EXPECT_TRUE(exists(QStringLiteral("a_b.mp3")));
    holding.reset();
    ASSERT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().constData();
    EXPECT_TRUE(exists(QStringLiteral("a b.mp3")));
}

// A run killed between creating the lock file and writing its process id
// leaves an empty file nobody holds: it blocks nothing. A lock file just
// made (its holder about to lock it) is left alone.
TEST_F(LogLock, AnEmptyLockFileLeftByAKilledRunIsTakenOver)
{
    file(QStringLiteral("a"));
    QFile lock(log.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    log.setLockWait(0);
    EXPECT_FALSE(log.hold().isEmpty()) << "a lock file of this moment may be a holder's";
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    lock.close();

    const BatchResult r = runRenameBatch({p(QStringLiteral("a"))}, {p(QStringLiteral("b"))}, {options, log, noPreview, noProgress, nullptr});
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(exists(QStringLiteral("b")));
}
