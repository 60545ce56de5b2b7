// A rename the log cannot take must not stand: the batch stops there, says
// what was done and what not, and everything done can still be undone.
#include "clichild.h"
#include "undofixture.h"

#include "undo/renamebatch.h"

using namespace undotest;

class LogWriteFailure : public UndoFixture {
protected:
    NoPreview noPreview;
    NullProgress noProgress;
};

TEST_F(LogWriteFailure, LogOnAFullDiskRenamesNothing)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // Every write to it fails with "No space left on device".
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), log.path()));
    file(QStringLiteral("a"));
    file(QStringLiteral("b"));
    const BatchResult r = runRenameBatch({p(QStringLiteral("a")), p(QStringLiteral("b"))},
                                         {p(QStringLiteral("c")), p(QStringLiteral("d"))},
                                         {options, log, noPreview, noProgress, nullptr});
    EXPECT_TRUE(exists(QStringLiteral("a")));
    EXPECT_TRUE(exists(QStringLiteral("b")));
    EXPECT_FALSE(exists(QStringLiteral("c")));
    EXPECT_FALSE(exists(QStringLiteral("d")));
    ASSERT_EQ(r.errors.size(), 4) << dump(r.errors);
    EXPECT_EQ(r.errors.at(0), p(QStringLiteral("a")));
    EXPECT_EQ(r.errors.at(2), p(QStringLiteral("b")));
}

// The disk fills while the third rename is being recorded.
TEST_F(LogWriteFailure, BatchStopsWhereTheLogFillsAndIsUndoneWhole)
{
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QStringLiteral("%1_song.mp3").arg(i);
        file(names.last(), QByteArray::number(i));
    }
    const Snapshot before = snapshot(tree.path());
    const QByteArray header = composeBatchHeader(withBackslash(tree.path()), QDateTime::currentDateTime()).toUtf8() + "\r\n";
    const qint64 pair = (p(names.at(0)).toUtf8().size() + 2) * 2;
    QStringList args{QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"),
                     QStringLiteral("--yes")};
    for (const QString& n : names)
        args << p(n);
    QProcess batch;
    const int status = runCli(batch, settings.path(), args, header.size() + 2 * pair + pair / 3);
    const QString err = QString::fromUtf8(batch.readAllStandardError());
    EXPECT_EQ(status, 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("undo log"))) << err.toStdString();
    // From the last entry to the first: the last two are renamed, the rest not.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(exists(names.at(i)), i < 4) << names.at(i).toStdString();
    // Every entry is named on stderr as renamed or not.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(err.contains(p(names.at(i)))) << names.at(i).toStdString();
    const QByteArray logBytes = testutil::readAll(log.path());
    EXPECT_TRUE(logBytes.endsWith("\r\n")) << logBytes.constData();
    EXPECT_EQ(logLines().size(), 5) << dump(logLines());

    QProcess undo;
    EXPECT_EQ(runCli(undo, settings.path(), {QStringLiteral("undo")}), 0) << undo.readAllStandardError().constData();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
}

// A log that a crash or a full disk left in the middle of a line.
TEST_F(LogWriteFailure, NextHeaderStartsOnALineOfItsOwn)
{
    file(QStringLiteral("a"));
    file(QStringLiteral("b"));
    testutil::writeAll(log.path(), (composeBatchHeader(withBackslash(tree.path()), QDateTime::currentDateTime())
                                    + QStringLiteral("\r\n") + p(QStringLiteral("x")) + QStringLiteral("\r\n")
                                    + p(QStringLiteral("y")).left(5))
                                       .toUtf8());
    const BatchResult r = runRenameBatch({p(QStringLiteral("a"))}, {p(QStringLiteral("c"))}, {options, log, noPreview, noProgress, nullptr});
    ASSERT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    const QList<UndoBatch> batches = log.batches();
    ASSERT_EQ(batches.size(), 2);
    EXPECT_EQ(batches.last().pairs, 1);
    QStringList failures;
    log.undoLastBatch(nullptr, &failures);
    EXPECT_TRUE(failures.isEmpty()) << dump(failures);
    EXPECT_TRUE(exists(QStringLiteral("a")));
    EXPECT_EQ(log.batches().size(), 1);
}

// Undo moves the files back and then rewrites the log without the batch; a
// full disk at that point must not pass for success.
TEST_F(LogWriteFailure, UndoWhoseLogCannotBeRewrittenSaysSoAndNamesTheFiles)
{
    file(QStringLiteral("old.mp3"), "kept");
    file(QStringLiteral("a.mp3"), "moved");
    const QString older = composeBatchHeader(withBackslash(tree.path()), QDateTime::currentDateTime());
    const QString newer = composeBatchHeader(withBackslash(tree.path()), QDateTime::currentDateTime().addSecs(1));
    const QString pad(400, QLatin1Char('p'));
    writeLog({older, p(pad), p(QStringLiteral("old.mp3")), newer, p(QStringLiteral("b.mp3")), p(QStringLiteral("a.mp3"))});
    const QStringList logBefore = logLines();
    // The log's copy without the newest batch is longer than the limit.
    QProcess undo;
    const int status = runCli(undo, settings.path(), {QStringLiteral("undo")}, 200);
    const QString err = QString::fromUtf8(undo.readAllStandardError());
    EXPECT_EQ(status, 1) << undo.readAllStandardOutput().constData();
    EXPECT_TRUE(err.contains(QStringLiteral("could not be rewritten"))) << err.toStdString();
    EXPECT_TRUE(err.contains(p(QStringLiteral("b.mp3")) + QStringLiteral(": moved back"))) << err.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("b.mp3")));
    EXPECT_EQ(logLines(), logBefore);

    // Again with room: the batch, whose file is back already, leaves the log.
    QProcess again;
    EXPECT_EQ(runCli(again, settings.path(), {QStringLiteral("undo")}), 0) << again.readAllStandardError().constData();
    EXPECT_TRUE(exists(QStringLiteral("b.mp3")));
    EXPECT_EQ(logLines().size(), 3) << dump(logLines());
}
