// Batches over random trees, each hit by a fault at a random moment (killed,
// a full disk under the log, a second batch at the same time, or a second
// batch that is killed), then undone: the trees come back exactly, and a
// folder beside them that no batch was given stays as it was. Names now and
// then hold a line break or bytes that are not UTF-8, some batches run from
// a folder whose name is not UTF-8, and some undos first meet a full disk.
//
// A few seeds run with the tests; bench/fault_soak.sh runs many
// (QUILLBECK_SOAK_SEEDS, QUILLBECK_SOAK_FIRST).
#include "clichild.h"
#include "undofixture.h"

#include <QRandomGenerator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace undotest;

namespace {

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok ? n : fallback;
}

QString randomName(QRandomGenerator& rng)
{
    static const char* parts[] = {"a", "Some", "track", "x", "Ä", "é", "01", "(live)", "-", "of", "b c"};
    QString name;
    const int n = 1 + int(rng.bounded(4));
    for (int i = 0; i < n; ++i)
        name += (i ? QStringLiteral("_") : QString()) + QString::fromUtf8(parts[rng.bounded(int(std::size(parts)))]);
    // Now and then a line break, which no log line can hold.
    if (rng.bounded(40) == 0)
        name += rng.bounded(2) ? QStringLiteral("_new\nline") : QStringLiteral("_car\rriage");
    return name + QStringLiteral("_%1").arg(rng.bounded(100000));
}

// A file whose name is not UTF-8 (no text names it) in folder.
void unreadableFile(const QString& folder, QRandomGenerator& rng)
{
    const QByteArray name = QFile::encodeName(folder) + "/bad_\xff\xfe_" + QByteArray::number(rng.bounded(1000)) + ".mp3";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        (void)::write(fd, "raw", 3);
        ::close(fd);
    }
}

// Folders and files with underscores, nested up to three levels; returns
// the top folders (the batch's selection) and counts the entries.
QStringList randomTree(const QString& root, QRandomGenerator& rng, int& entries)
{
    QStringList top;
    const std::function<void(const QString&, int)> fill = [&](const QString& folder, int depth) {
        const int files = int(rng.bounded(12));
        for (int i = 0; i < files; ++i) {
            testutil::writeAll(folder + QLatin1Char('/') + randomName(rng) + QStringLiteral(".mp3"), QByteArray::number(rng.generate()));
            ++entries;
        }
        if (depth >= 3)
            return;
        int folders = int(rng.bounded(depth == 0 ? 6 : 3));
        // Every tree gets a folder to rename, so no seed runs without a batch.
        if (depth == 0 && folders == 0)
            folders = 1;
        for (int i = 0; i < folders; ++i) {
            const QString sub = folder + QLatin1Char('/') + randomName(rng);
            QDir().mkpath(sub);
            ++entries;
            if (depth == 0)
                top << sub;
            fill(sub, depth + 1);
        }
    };
    fill(root, 0);
    return top;
}

} // namespace

class FaultSoak : public UndoFixture {
protected:
    QTemporaryDir otherTree;
    QTemporaryDir outside;

    void clearAll()
    {
        for (QTemporaryDir* d : {&tree, &otherTree, &outside}) {
            QDir(d->path()).removeRecursively();
            QDir().mkpath(d->path());
        }
        QDir(settings.path()).removeRecursively();
        QDir().mkpath(settings.path());
    }

    // Where the records end in the log an uninterrupted run of args writes,
    // undone again: a kill at one of them comes while that batch is under way.
    QList<qint64> measuredRecordEnds(const QStringList& args, const QByteArray& cwd)
    {
        // Names the log cannot hold make the run end with status 1.
        QProcess whole;
        EXPECT_NE(runCli(whole, settings.path(), args, -1, cwd), -1) << whole.readAllStandardError().constData();
        const QList<qint64> ends = recordEnds(testutil::readAll(log.path()));
        QProcess undo;
        EXPECT_EQ(runCli(undo, settings.path(), {QStringLiteral("undo")}, -1, cwd), 0) << undo.readAllStandardError().constData();
        return ends;
    }
};

TEST_F(FaultSoak, TreesComeBackAfterEveryFault)
{
    const int seeds = envNumber("QUILLBECK_SOAK_SEEDS", 4);
    const int first = envNumber("QUILLBECK_SOAK_FIRST", 1);
    for (int seed = first; seed < first + seeds; ++seed) {
        QRandomGenerator rng{quint32(seed)};
        clearAll();
        int entries = 0;
        const QStringList mine = randomTree(tree.path(), rng, entries);
        const QStringList theirs = randomTree(otherTree.path(), rng, entries);
        int ignored = 0;
        randomTree(outside.path(), rng, ignored);
        ASSERT_FALSE(mine.isEmpty() || theirs.isEmpty()) << "seed " << seed;
        if (rng.bounded(3) == 0)
            unreadableFile(mine.at(int(rng.bounded(int(mine.size())))), rng);
        const Snapshot before[] = {snapshot(tree.path()), snapshot(otherTree.path()), snapshot(outside.path())};
        // Some runs start in a folder whose name is not UTF-8 (the paths
        // they are given are absolute).
        QByteArray cwd;
        if (rng.bounded(3) == 0) {
            cwd = QFile::encodeName(settings.path()) + "/cwd_\xff";
            ::mkdir(cwd.constData(), 0755);
        }
        // About two paths of 100 bytes per entry.
        const qint64 logSize = qint64(entries) * 200;
        const int fault = int(rng.bounded(4));
        const char* faults[] = {"killed", "disk full", "two at once", "two at once, one killed"};
        const std::string seedName = "seed " + std::to_string(seed) + ", " + faults[fault];
        QProcess a, b;
        switch (fault) {
        case 0: {
            const QList<qint64> ends = measuredRecordEnds(underscoreRun(mine), cwd);
            ASSERT_EQ(snapshot(tree.path()), before[0]) << seedName << ": undo of the whole batch";
            ASSERT_FALSE(ends.isEmpty()) << seedName << ": too small a batch to be killed inside its log";
            const qint64 at = ends.at(int(rng.bounded(int(ends.size()))));
            ASSERT_TRUE(killAtByte(a, settings.path(), underscoreRun(mine), at, cwd))
                << seedName << ": the batch ended before its log reached " << at << " bytes";
            ASSERT_EQ(QFileInfo(log.path()).size(), at) << seedName << ": the kill came somewhere other than in the log";
            break;
        }
        case 1:
            runCli(a, settings.path(), underscoreRun(mine), rng.bounded(logSize), cwd);
            break;
        case 2:
            startCli(a, settings.path(), underscoreRun(mine));
            startCli(b, settings.path(), underscoreRun(theirs));
            a.waitForFinished(300000);
            b.waitForFinished(300000);
            break;
        default: {
            // b starts first and holds the log until it dies, a waiting for
            // it, so b's records end where they end when it runs alone.
            const QList<qint64> ends = measuredRecordEnds(underscoreRun(theirs), {});
            ASSERT_EQ(snapshot(otherTree.path()), before[1]) << seedName << ": undo of the whole batch";
            ASSERT_FALSE(ends.isEmpty()) << seedName << ": too small a batch to be killed inside its log";
            const qint64 at = ends.at(int(rng.bounded(int(ends.size()))));
            startCli(b, settings.path(), underscoreRun(theirs), at, {}, AtLimit::Dies);
            waitForEntryWhileRunning(b, log.path());
            startCli(a, settings.path(), underscoreRun(mine));
            b.waitForFinished(300000);
            EXPECT_TRUE(b.exitStatus() == QProcess::CrashExit && b.exitCode() == SIGXFSZ)
                << seedName << ": the batch ended before the log reached " << at << " bytes";
            a.waitForFinished(300000);
            break;
        }
        }
        // A disk that fills while the undo rewrites its log: what it moved
        // back stays back, and the next undo finishes the job.
        if (rng.bounded(3) == 0) {
            QProcess starved;
            runCli(starved, settings.path(), {QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("2")},
                   rng.bounded(logSize), cwd);
        }
        QProcess undo;
        const int status = runCli(undo, settings.path(), {QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("2")});
        const std::string& what = seedName;
        EXPECT_EQ(status, 0) << what << ": " << undo.readAllStandardError().constData();
        ASSERT_EQ(snapshot(tree.path()), before[0]) << what << "\n" << dump(snapshot(tree.path()));
        ASSERT_EQ(snapshot(otherTree.path()), before[1]) << what;
        ASSERT_EQ(snapshot(outside.path()), before[2]) << what;
    }
}
