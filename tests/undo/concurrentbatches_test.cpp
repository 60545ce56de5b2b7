// Two batches on one undo log never mix their records; an undo never takes
// away the header of a batch that is still running.
#include "clichild.h"
#include "undofixture.h"

using namespace undotest;

class ConcurrentBatches : public UndoFixture {
protected:
    QTemporaryDir otherTree;
};

TEST_F(ConcurrentBatches, TwoBatchesAtOnceKeepTheirRecordsApart)
{
    const QStringList mine = underscoreTree(tree.path(), 10, 60);
    const QStringList theirs = underscoreTree(otherTree.path(), 10, 60);
    const Snapshot beforeMine = snapshot(tree.path());
    const Snapshot beforeTheirs = snapshot(otherTree.path());
    QProcess a, b;
    startCli(a, settings.path(), underscoreRun(mine));
    startCli(b, settings.path(), underscoreRun(theirs));
    a.waitForFinished(300000);
    b.waitForFinished(300000);
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();

    // Each header is followed by the records of its own tree only.
    const QStringList lines = logLines();
    QString root;
    int headers = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            ++headers;
            root = line.contains(tree.path()) ? tree.path() : otherTree.path();
            continue;
        }
        ASSERT_TRUE(line.startsWith(root + QLatin1Char('/'))) << line.toStdString() << " under " << root.toStdString();
    }
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(lines.size(), 2 + 2 * 2 * (10 * 60 + 10));

    QProcess undo;
    EXPECT_EQ(runCli(undo, settings.path(), {QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("2")}), 0)
        << undo.readAllStandardError().constData();
    EXPECT_EQ(snapshot(tree.path()), beforeMine);
    EXPECT_EQ(snapshot(otherTree.path()), beforeTheirs);
}
