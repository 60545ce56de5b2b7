// Names shortened for Joliet, and the batch that does it on a real tree:
// order, recursion, collisions in the error list, its own undo batch.
#include "../undo/undofixture.h"

#include "recorders.h"
#include "rename/joliet.h"
#include "rename/jolietworker.h"
#include "undo/batchpreview.h"

using namespace undotest;

namespace {

QString rep(QChar c, int n)
{
    return QString(n, c);
}

struct ShortenCase {
    const char* what;
    QString name;
    QString expected;
};

using testutil::RecordingPreview;

// Runs the batch on the fixture's tree and records what it offers to the preview, so a test can
// compare the planned pairs with the files on disk and the headers in the log. Preview and log are
// shared by the runs of one test.
class JolietBatch : public UndoFixture {
protected:
    RecordingPreview preview;
    NullProgress progress;

    // Selection is relative to the tree. It comes by value, because the loop turns each entry into
    // a full path in place.
    JolietRun run(QStringList selection, bool recursive = false)
    {
        JolietJob job;
        for (QString& rel : selection)
            rel = p(rel);
        job.selection = selection;
        job.recursive = recursive;
        job.mask = FileMask(QStringLiteral("*.mp3"));
        return runJoliet(job, {options, log, preview, progress, nullptr});
    }
    // A batch begins with a line in "[", and the path lines of the tree are absolute and cannot
    // start that way, so the size of this list is the number of batches.
    QStringList headers() const
    {
        QStringList h;
        for (const QString& l : logLines())
            if (l.startsWith(QLatin1Char('[')))
                h << l;
        return h;
    }
};

const QString kMp3 = QStringLiteral(".mp3");

} // namespace

TEST(JolietName, ShortensToSixtyFourUnitsKeepingTheExtension)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The extension is kept whole and the stem gets the rest of 64 units: 62 "c" plus ".x.flac" is
    // 69 units, ".flac" takes 5, and the first 59 of the stem remain, which cuts off ".x" too.
    // With 59 "d" the stem's 60th unit would be half of the smiley, so the pair goes entirely and
    // the name ends at 63.
    const ShortenCase cases[] = {
        {"64 stays", rep(u'a', 60) + kMp3, rep(u'a', 60) + kMp3},
        {"65 loses its 61st", rep(u'a', 60) + QStringLiteral("X") + kMp3, rep(u'a', 60) + kMp3},
        {"no dot: the first 64", rep(u'b', 64) + QStringLiteral("tail"), rep(u'b', 64)},
        {"the last dot starts the extension", rep(u'c', 62) + QStringLiteral(".x.flac"),
         rep(u'c', 59) + QStringLiteral(".flac")},
        {"umlauts count one each, not two bytes", rep(QChar(0xE4), 61) + kMp3, rep(QChar(0xE4), 60) + kMp3},
        {"a cut never splits a surrogate pair", rep(u'd', 59) + smile + QStringLiteral("zz") + kMp3,
         rep(u'd', 59) + kMp3},
        {"a surrogate pair that fits stays", rep(u'd', 58) + smile + QStringLiteral("zz") + kMp3,
         rep(u'd', 58) + smile + kMp3},
        {"an extension that leaves no room: the front", QStringLiteral("a.") + rep(u'e', 70),
         QStringLiteral("a.") + rep(u'e', 62)},
        {"a leading dot only", QStringLiteral(".") + rep(u'f', 70), QStringLiteral(".") + rep(u'f', 63)},
        {"empty", QString(), QString()},
    };
    for (const ShortenCase& c : cases) {
        const QString got = joliet::shortenedName(c.name);
        EXPECT_EQ(got, c.expected) << c.what;
        // At most, not exactly: a dropped surrogate pair leaves 63 units, and short names stay
        // short.
        EXPECT_LE(got.size(), joliet::kMaxNameLength) << c.what;
        // The empty case is among the names, and back() must not be called on an empty string.
        EXPECT_FALSE(!got.isEmpty() && got.back().isHighSurrogate()) << c.what;
    }
}

TEST_F(JolietBatch, RenamesOnlyLongFilesInReverseSelectionOrderUnderItsOwnHeader)
{
    // 61 and 70 letters plus four for ".mp3" make 65 and 74 units, so both are over the limit, the
    // first by a single unit.
    const QString longA = rep(u'A', 61) + kMp3;
    const QString longB = rep(u'B', 70) + kMp3;
    file(longA, "a");
    file(longB, "b");
    file(QStringLiteral("short.mp3"));
    // A batch of some earlier operation, already in the log.
    file(QStringLiteral("earlier-new.mp3"));
    writeLog({composeBatchHeader(tree.path() + QLatin1Char('/'), QDateTime::currentDateTime()), p(QStringLiteral("earlier-old.mp3")),
              p(QStringLiteral("earlier-new.mp3"))});
    log.loadUndoHeaders();

    const JolietRun r = run({longA, QStringLiteral("short.mp3"), longB});
    EXPECT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    // The last selected comes first, and "short.mp3" is not offered at all.
    EXPECT_EQ(preview.oldSeen, (QStringList{p(longB), p(longA)}));
    EXPECT_EQ(preview.newSeen, (QStringList{p(rep(u'B', 60) + kMp3), p(rep(u'A', 60) + kMp3)}));
    // The contents show that each file got its own new name and the two were not swapped.
    EXPECT_EQ(testutil::readAll(p(rep(u'A', 60) + kMp3)), "a");
    EXPECT_EQ(testutil::readAll(p(rep(u'B', 60) + kMp3)), "b");
    EXPECT_TRUE(exists(QStringLiteral("short.mp3")));
    // One header for the earlier batch and one for this run. Had the run joined the earlier batch,
    // the undo below would take back both.
    ASSERT_EQ(headers().size(), 2);

    // Undoing the latest batch takes back the shortening only.
    ASSERT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(exists(longA));
    EXPECT_TRUE(exists(longB));
    EXPECT_TRUE(exists(QStringLiteral("earlier-new.mp3")));
    // Undoing removes the batch's header from the log, and the earlier one stays.
    EXPECT_EQ(headers().size(), 1);
}

TEST_F(JolietBatch, TwoNamesWithTheSameFrontListTheSecondAsAnError)
{
    // Both names have 68 units and differ only after the 60th, so both shorten to the same 60 "S"
    // plus ".mp3".
    const QString first = rep(u'S', 60) + QStringLiteral("-one") + kMp3;
    const QString second = rep(u'S', 60) + QStringLiteral("-two") + kMp3;
    file(first, "1");
    file(second, "2");
    const JolietRun r = run({first, second});
    ASSERT_EQ(r.errors.size(), 2) << dump(r.errors);
    // The first selected file gets the short name even though the preview lists a selection
    // backwards. The second finds it taken, keeps its long name and is listed as path and message.
    EXPECT_EQ(r.errors.at(0), p(second));
    EXPECT_FALSE(r.errors.at(1).isEmpty());
    EXPECT_EQ(testutil::readAll(p(rep(u'S', 60) + kMp3)), "1");
    EXPECT_EQ(testutil::readAll(p(second)), "2");
}

TEST_F(JolietBatch, FoldersAreSearchedWhenRecursiveButNeverRenamed)
{
    const QString longFolder = rep(u'F', 70);
    const QString inner = longFolder + QLatin1Char('/') + rep(u'i', 66) + kMp3;
    const QString deeper = longFolder + QStringLiteral("/sub/") + rep(u'j', 66) + kMp3;
    file(inner);
    file(deeper);
    // 70 units, so it is long enough to be shortened and only the mask holds it back.
    file(longFolder + QLatin1Char('/') + rep(u'k', 66) + QStringLiteral(".txt")); // outside the mask

    // Without recursion a selected folder gives no work: its own 70 units do not count and its
    // files are not looked at.
    run({longFolder});
    EXPECT_EQ(preview.calls, 0);
    EXPECT_TRUE(exists(inner));

    const JolietRun r = run({longFolder}, true);
    EXPECT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    // The file in the subfolder comes before the one directly in the folder. Both paths still run
    // through the unchanged long folder name.
    EXPECT_EQ(preview.oldSeen, (QStringList{p(deeper), p(inner)}));
    EXPECT_TRUE(exists(longFolder + QLatin1Char('/') + rep(u'i', 60) + kMp3));
    EXPECT_TRUE(exists(longFolder + QStringLiteral("/sub/") + rep(u'j', 60) + kMp3));
    EXPECT_TRUE(exists(longFolder + QLatin1Char('/') + rep(u'k', 66) + QStringLiteral(".txt")));
}

TEST_F(JolietBatch, NothingLongOrACancelledPreviewChangesNothing)
{
    file(QStringLiteral("short.mp3"));
    const JolietRun none = run({QStringLiteral("short.mp3")});
    EXPECT_TRUE(none.nothingToDo);
    // With nothing to shorten the user is not asked at all.
    EXPECT_EQ(preview.calls, 0);

    const QString longName = rep(u'L', 65) + kMp3;
    file(longName);
    preview.cancel = true;
    const Snapshot before = snapshot(tree.path());
    const JolietRun cancelled = run({longName});
    EXPECT_EQ(preview.calls, 1);
    // A cancelled preview gives the same result as an empty job; only the preview's call count
    // tells them apart here.
    EXPECT_TRUE(cancelled.nothingToDo);
    EXPECT_EQ(snapshot(tree.path()), before);
    // Neither run may leave a log behind, not even a batch header without renames.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}
