// The batch protocol: preview, header, renames from last to first, error list;
// and a randomized round trip of many batches and their undo.
#include "recorders.h"
#include "undofixture.h"

#include "undo/renameandrecord.h"
#include "undo/renamebatch.h"

#include <QRandomGenerator>
#include <cerrno>

using namespace undotest;

namespace {

// Drops the entries whose index is listed, as a user unticking rows would.
struct DroppingPreview : Preview {
    // These are positions in the lists as the batch hands them over, before anything is removed.
    // An index past the end drops nothing.
    QList<int> drop;
    bool cancel = false;
    int calls = 0;
    void showPreview(QStringList& o, QStringList& n, QList<bool>& keep) override
    {
        ++calls;
        // Sized before a cancel clears the lists, so keep has one flag for each original entry,
        // and after a cancel they are all false.
        keep = QList<bool>(o.size(), false);
        if (cancel) {
            o.clear();
            n.clear();
            return;
        }
        // From the back, because removeAt shifts only the entries behind it, which are done by
        // then. With drop {0, 2} and three entries, going forwards would move entry 2 to index 1
        // after the first removal, and it would be missed.
        for (qsizetype i = o.size() - 1; i >= 0; --i) {
            keep[i] = !drop.contains(int(i));
            if (!keep[i]) {
                o.removeAt(i);
                n.removeAt(i);
            }
        }
    }
};

using testutil::CountingProgress;

} // namespace

class RenameBatch : public UndoFixture {
protected:
    NoPreview noPreview;
    NullProgress noProgress;
    BatchResult run(const QStringList& from, const QStringList& to, Preview* preview = nullptr, Progress* progress = nullptr)
    {
        QStringList o, n;
        for (const QString& f : from)
            o << p(f);
        for (const QString& t : to)
            n << p(t);
        return runRenameBatch(o, n, {options, log, preview ? *preview : noPreview, progress ? *progress : noProgress, nullptr});
    }
};

TEST_F(RenameBatch, ErrorsComeInSelectionOrderWithTheSystemMessage)
{
    // Each file holds its own name, so the contents of "taken" show later whether the refused
    // rename of c wrote over it.
    for (const char* f : {"a", "b", "c", "d", "taken"})
        file(QString::fromLatin1(f), f);
    CountingProgress progress;
    const BatchResult r = run({QStringLiteral("a"), QStringLiteral("missing"), QStringLiteral("c"), QStringLiteral("d")},
                              {QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("taken"), QStringLiteral("D")},
                              nullptr, &progress);
    // The message names the new name, which the list's path column does not.
    const QString noent = systemErrorText(ENOENT) + QStringLiteral(" (new name: ") + p(QStringLiteral("M")) + u')';
    const QString taken = systemErrorText(EEXIST) + QStringLiteral(" (new name: ") + p(QStringLiteral("taken")) + u')';
    // A flat list of path and message pairs. The batch works from the end, so c fails before
    // missing does, yet missing is listed first, as it was selected.
    EXPECT_EQ(r.errors, (QStringList{p(QStringLiteral("missing")), noent, p(QStringLiteral("c")), taken}));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("taken"))), QByteArray("taken"));
    EXPECT_TRUE(exists(QStringLiteral("A")) && exists(QStringLiteral("D")) && exists(QStringLiteral("c")));
    EXPECT_TRUE(r.keep.isEmpty());
    EXPECT_EQ(progress.total, 4);
    // Failed entries count as steps too: four steps for two renames that worked.
    EXPECT_EQ(progress.steps, (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(progress.finished);
    // The last entry is renamed first: its pair stands first in the log.
    const QStringList lines = logLines();
    // One header and two lines for each rename that worked: 1 + 2 * 2 = 5. The two failures leave
    // nothing in the log.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(1), p(QStringLiteral("d")));
    EXPECT_EQ(lines.at(3), p(QStringLiteral("a")));
}

TEST_F(RenameBatch, PreviewDropsEntriesAndTheHeaderTakesTheLastRemainingFolder)
{
    file(QStringLiteral("one/a"));
    file(QStringLiteral("two/b"));
    file(QStringLiteral("three/c"));
    DroppingPreview preview;
    // Index 2 is three/c, which leaves two/b as the last entry and so two/ as the folder in the
    // header.
    preview.drop = {2};
    const BatchResult r = run({QStringLiteral("one/a"), QStringLiteral("two/b"), QStringLiteral("three/c")},
                              {QStringLiteral("one/A"), QStringLiteral("two/B"), QStringLiteral("three/C")}, &preview);
    // The flags follow the original selection, while oldPaths below holds just the two entries
    // that were left.
    EXPECT_EQ(r.keep, (QList<bool>{true, true, false}));
    EXPECT_TRUE(exists(QStringLiteral("two/B")));
    EXPECT_TRUE(exists(QStringLiteral("three/c")));
    ASSERT_EQ(log.headers().size(), 1);
    EXPECT_TRUE(log.headers().first().endsWith(p(QStringLiteral("two/")) + QLatin1Char(']')));
    EXPECT_EQ(r.oldPaths.size(), 2);
}

TEST_F(RenameBatch, CancelOrEmptyInputWritesNoHeader)
{
    file(QStringLiteral("a"));
    DroppingPreview preview;
    preview.cancel = true;
    // The preview signals a cancel by emptying both lists.
    EXPECT_TRUE(run({QStringLiteral("a")}, {QStringLiteral("b")}, &preview).nothingToDo);
    EXPECT_TRUE(run({}, {}, &preview).nothingToDo);
    EXPECT_EQ(preview.calls, 1) << "an empty selection never reaches the preview";
    EXPECT_TRUE(exists(QStringLiteral("a")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_FALSE(log.undoEnabled());
}

TEST_F(RenameBatch, FolderContentsListedAfterTheFolderAreRenamedFirst)
{
    file(QStringLiteral("Album/x.mp3"));
    // Taken in selection order, moving Album first would leave the path Album/x.mp3 pointing at
    // nothing. From the end, the file gets its new name while its folder is still in place.
    const BatchResult r = run({QStringLiteral("Album"), QStringLiteral("Album/x.mp3")},
                              {QStringLiteral("Album 2"), QStringLiteral("Album/X.mp3")});
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("Album 2/X.mp3")));
    // Undo has to go the other way round: the folder returns to Album first, since the file's
    // logged paths lie under that name.
    log.undoLastBatch();
    EXPECT_TRUE(exists(QStringLiteral("Album/x.mp3")));
}

// Random batches over a small tree: renames within and across folders, into
// new folders, chains inside a batch and across batches, and failures (taken
// names, missing sources). Undoing every batch gives back the original tree,
// folder for folder: the folders the batches created go, the ones that were
// there (even when a batch moved them away and made one of the same name)
// stay.
TEST_F(RenameBatch, RandomBatchesUndoneGiveBackTheOriginalTree)
{
    // The seed fixes every random choice below, so a failing round can be repeated from the number
    // in the trace.
    for (quint32 seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        QTemporaryDir t;
        QTemporaryDir s;
        // The log lives in a second temporary folder, so it never shows up in the snapshots of the
        // tree.
        UndoLog randomLog(s.path() + QStringLiteral("/mp3quillbeck.log"));
        QRandomGenerator rng(seed);
        const QString root = t.path() + QLatin1Char('/');
        const QStringList folders{QString(), QStringLiteral("A/"), QStringLiteral("B/"), QStringLiteral("A/C/")};
        for (const QString& f : folders)
            QDir().mkpath(root + f);
        // Contents join seed and index, such as "7-3", so no two files of a round are alike.
        for (int i = 0; i < 12; ++i)
            testutil::writeAll(root + folders.at(rng.bounded(int(folders.size()))) + QStringLiteral("f%1").arg(i),
                               QByteArray::number(seed) + '-' + QByteArray::number(i));
        const Snapshot original = snapshot(root);

        QString story; // what happened, for the failure message
        const int batches = 1 + rng.bounded(5);
        for (int b = 0; b < batches; ++b) {
            // Taken once per batch, before it runs: a name picked from here may already have been
            // moved by another entry when its turn comes.
            const QStringList present = snapshot(root).keys();
            QStringList from, to;
            const int n = 1 + rng.bounded(8);
            for (int k = 0; k < n; ++k) {
                const int pick = rng.bounded(10);
                QString src = pick == 0 ? QStringLiteral("nothing%1").arg(k) : present.at(rng.bounded(int(present.size())));
                // The later entry runs first, so it can free a name for the earlier one. With f1
                // -> f2 and then f2 -> g3, f2 moves away before f1 takes its place. If the earlier
                // target does not exist yet, this is one more missing source.
                if (pick == 1 && !to.isEmpty())
                    src = QDir(root).relativeFilePath(to.at(rng.bounded(int(to.size())))); // chain inside the batch
                QString dst;
                // Values 2 and 3 share the default, so about half the targets go to the existing
                // folders. With only six g names per folder, clashes are frequent.
                switch (rng.bounded(4)) {
                case 0: dst = present.at(rng.bounded(int(present.size()))); break; // taken: fails
                case 1: dst = QStringLiteral("new%1/g%2").arg(rng.bounded(2)).arg(rng.bounded(6)); break;
                default: dst = folders.at(rng.bounded(int(folders.size()))) + QStringLiteral("g%1").arg(rng.bounded(6)); break;
                }
                from << root + src;
                to << root + dst;
            }
            const BatchResult r = runRenameBatch(from, to, {options, randomLog, noPreview, noProgress, nullptr});
            story += QStringLiteral("batch %1\n").arg(b);
            // Written from last to first, the order in which the renames were carried out.
            for (qsizetype k = from.size() - 1; k >= 0; --k)
                story += QDir(root).relativeFilePath(from.at(k)) + QStringLiteral(" -> ") + QDir(root).relativeFilePath(to.at(k))
                         + (r.errors.contains(from.at(k)) ? QStringLiteral(" (failed)\n") : QStringLiteral("\n"));
        }
        // Each call takes back one batch, the newest first, as later batches build on names that
        // earlier ones made. The loop ends when nothing is left to undo.
        while (randomLog.undoLastBatch()) {
        }
        ASSERT_EQ(dump(snapshot(root)), dump(original)) << story.toStdString();
        EXPECT_FALSE(QFileInfo::exists(randomLog.path()));
    }
}
