// The undo log: its line format, undo of the latest batch, the header list
// and the undo menu built from it.
#include "undofixture.h"

#include "config/cp1252.h"
#include "undo/renameandrecord.h"
#include "undo/undomenu.h"

using namespace undotest;

namespace {
// In a header this reads 14.12.0223:05:01, the two-digit year running straight into the hour.
// Tests that need a different header add seconds or days to it.
const QDateTime kWhen(QDate(2002, 12, 14), QTime(23, 5, 1));
}

class UndoLogTest : public UndoFixture {
protected:
    // One batch: header, then each pair renamed and recorded.
    void batch(const QList<std::pair<QString, QString>>& renames, const QDateTime& when = kWhen)
    {
        // The header goes into the log before any rename, and each rename then adds its pair below
        // it, so the order of these calls decides which batch a pair belongs to.
        log.writeBatchHeader(withBackslash(tree.path()), when);
        // A failed ASSERT_EQ returns only from batch(), not from the test that called it, so the
        // test goes on with the remaining renames undone.
        for (const auto& [from, to] : renames)
            ASSERT_EQ(renameAndRecord(p(from), p(to), options, log), 0) << from.toStdString();
    }
};

TEST_F(UndoLogTest, WritesHeaderAndPairsAsUtf8WithCrLf)
{
    file(QStringLiteral("01_track.mp3"));
    batch({{QStringLiteral("01_track.mp3"), QStringLiteral("01 Tröck.mp3")}});
    // One header line, then the old path, then the new path, each ended by CR LF. The folder keeps
    // its closing slash inside the bracket.
    const QByteArray expected = "[14.12.0223:05:01" + QFile::encodeName(tree.path()) + "/]\r\n"
                                + QFile::encodeName(p(QStringLiteral("01_track.mp3"))) + "\r\n"
                                + p(QStringLiteral("01 Tröck.mp3")).toUtf8() + "\r\n";
    EXPECT_EQ(testutil::readAll(log.path()), expected);
    EXPECT_EQ(log.headers(), QStringList{QStringLiteral("[14.12.0223:05:01") + withBackslash(tree.path()) + QLatin1Char(']')});
    EXPECT_TRUE(log.undoEnabled());
}

TEST_F(UndoLogTest, ReadsLogsWithLfAndWindows1252)
{
    file(QStringLiteral("new ä.mp3"));
    const QString header = QStringLiteral("[01.02.0304:05:06") + withBackslash(tree.path()) + QLatin1Char(']');
    // In Windows-1252 ä is the single byte 0xE4, which is not valid UTF-8 in front of a dot. The
    // paths match the files on disk only if the log is decoded as Windows-1252.
    const QString text = header + QLatin1Char('\n') + p(QStringLiteral("old ä.mp3")) + QLatin1Char('\n')
                         + p(QStringLiteral("new ä.mp3")) + QLatin1Char('\n');
    testutil::writeAll(log.path(), cp1252::encode(text));
    // The log was written past the UndoLog object, so its header list has to be loaded from the
    // file before headers() can show the batch.
    log.loadUndoHeaders();
    EXPECT_EQ(log.headers(), QStringList{header});
    EXPECT_EQ(log.lastBatchHeader(), header);
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(exists(QStringLiteral("old ä.mp3")));
}

TEST_F(UndoLogTest, BatchWhoseRenamesAllFailedIsRemovedWithoutTouchingFiles)
{
    file(QStringLiteral("a.mp3"), "A");
    file(QStringLiteral("b.mp3"), "B");
    file(QStringLiteral("x.mp3"));
    batch({{QStringLiteral("x.mp3"), QStringLiteral("y.mp3")}}); // earlier batch that stays
    log.writeBatchHeader(withBackslash(tree.path()), kWhen.addSecs(1));
    // b.mp3 already exists, so the rename is refused and must record no pair. The second batch
    // stays a bare header.
    EXPECT_NE(renameAndRecord(p(QStringLiteral("a.mp3")), p(QStringLiteral("b.mp3")), options, log), 0);
    const Snapshot before = snapshot(tree.path());
    // Three lines of the earlier batch (header, old path, new path) and the bare header make 4;
    // undo takes off just that header and leaves 3.
    ASSERT_EQ(logLines().size(), 4);
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_EQ(dump(snapshot(tree.path())), dump(before));
    EXPECT_EQ(logLines().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(log.tempPath()));
}

TEST_F(UndoLogTest, UndoingTheOnlyBatchDeletesTheLogAndDisablesUndo)
{
    file(QStringLiteral("a.mp3"));
    // The folder sub does not exist yet, so this rename has to create it, and undo has to remove
    // it again.
    batch({{QStringLiteral("a.mp3"), QStringLiteral("sub/b.mp3")}});
    int changes = 0;
    // Set after the batch, so that only changes made by the undo are counted. The check below asks
    // for at least one call and leaves the exact number open.
    log.setChangedCallback([&] { ++changes; });
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_FALSE(exists(QStringLiteral("sub"))) << "the folder the batch created goes with it";
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_FALSE(QFileInfo::exists(log.tempPath()));
    EXPECT_TRUE(log.headers().isEmpty());
    EXPECT_FALSE(log.undoEnabled());
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(log.undoLastBatch()) << "no log: nothing happens";
}

TEST_F(UndoLogTest, UndoingTheNewerOfTwoBatchesKeepsTheOlder)
{
    file(QStringLiteral("a.mp3"));
    batch({{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}});
    // Header, a.mp3 and b.mp3 as logged by the first batch. After the second batch is undone, the
    // log must hold these same lines again.
    const QStringList afterFirst = logLines();
    batch({{QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}}, kWhen.addSecs(1));
    log.undoLastBatch();
    EXPECT_TRUE(exists(QStringLiteral("b.mp3")));
    EXPECT_EQ(logLines(), afterFirst);
    EXPECT_EQ(log.headers(), QStringList{afterFirst.first()});
    EXPECT_TRUE(log.undoEnabled());
}

TEST_F(UndoLogTest, IdenticalHeadersAreUndoneOneBatchAtATime)
{
    file(QStringLiteral("a.mp3"));
    batch({{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}});
    // With two equal headers the text alone cannot tell where the latest batch starts. Undo must
    // cut at the last one: matching the first would take all 6 lines instead of leaving 3.
    batch({{QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}}); // same second, same folder
    ASSERT_EQ(log.headers().at(0), log.headers().at(1));
    log.undoLastBatch();
    EXPECT_TRUE(exists(QStringLiteral("b.mp3")));
    EXPECT_EQ(logLines().size(), 3);
    EXPECT_EQ(log.headers().size(), 1);
    log.undoLastBatch();
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(UndoLogTest, PairMissingItsSecondLineIsSkipped)
{
    file(QStringLiteral("b.mp3"));
    file(QStringLiteral("c.mp3"));
    // Three paths follow the header: a.mp3 and b.mp3 form a pair, c.mp3 has no partner. Undo moves
    // b.mp3 back to a.mp3, leaves c.mp3 alone and still drops the whole batch.
    writeLog({QStringLiteral("[14.12.0223:05:01") + withBackslash(tree.path()) + QLatin1Char(']'),
              p(QStringLiteral("a.mp3")), p(QStringLiteral("b.mp3")), p(QStringLiteral("c.mp3"))});
    log.undoLastBatch();
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("c.mp3")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(UndoLogTest, PairsAboveTheFirstHeaderAreNeverUndone)
{
    file(QStringLiteral("joliet.mp3"));
    // A complete pair, but without a header it belongs to no batch, so undo stays disabled and
    // both lines stay in the log.
    writeLog({p(QStringLiteral("long name.mp3")), p(QStringLiteral("joliet.mp3"))});
    log.loadUndoHeaders();
    EXPECT_FALSE(log.undoEnabled());
    // True although nothing is undone, because the log exists; with no log at all the same call
    // returns false.
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(exists(QStringLiteral("joliet.mp3")));
    EXPECT_EQ(logLines().size(), 2);
}

TEST_F(UndoLogTest, MoveBackThatFailsIsSkippedAndReported)
{
    file(QStringLiteral("a.mp3"), "A");
    batch({{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}});
    file(QStringLiteral("a.mp3"), "someone else's"); // the old name is taken again
    QStringList failures;
    log.undoLastBatch(nullptr, &failures);
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a.mp3"))), QByteArray("someone else's"));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("b.mp3"))), QByteArray("A"));
    // One failed pair adds two strings to the list, the first being the path the file still has.
    // The second is not checked here beyond being counted.
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(failures.value(0), p(QStringLiteral("b.mp3")));
    // The batch leaves the log even though its file could not be moved back, so this undo cannot
    // be tried again from the log.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(UndoLogTest, UndoThroughAnEntryUndoesThatManyBatchesNewestFirst)
{
    file(QStringLiteral("n0"));
    // Five chained batches, n0 to n1 up to n4 to n5, one second apart so that their headers
    // differ.
    for (int i = 0; i < 5; ++i)
        batch({{QStringLiteral("n%1").arg(i), QStringLiteral("n%1").arg(i + 1)}}, kWhen.addSecs(i));
    RecordingObserver obs;
    // Entries count from 0 at the newest, so index 2 undoes the batches with i = 4, 3 and 2. The
    // file goes from n5 back to n2, and 5 - 3 = 2 batches remain.
    EXPECT_EQ(log.undoThrough(2, &obs), 3); // the third menu entry
    EXPECT_TRUE(exists(QStringLiteral("n2")));
    // The order matters: each older batch can only find its file once the newer one has given back
    // the name, as n4 exists again only after n5 was moved.
    EXPECT_EQ(obs.calls, (QStringList{QStringLiteral("restored ") + p(QStringLiteral("n5")) + QStringLiteral(" -> ") + p(QStringLiteral("n4")),
                                      QStringLiteral("restored ") + p(QStringLiteral("n4")) + QStringLiteral(" -> ") + p(QStringLiteral("n3")),
                                      QStringLiteral("restored ") + p(QStringLiteral("n3")) + QStringLiteral(" -> ") + p(QStringLiteral("n2"))}));
    EXPECT_EQ(log.headers().size(), 2);
    EXPECT_EQ(log.batches().size(), 2);
}

TEST_F(UndoLogTest, UndoThroughTellsIdenticalHeadersApartAndSparesVanishedOnes)
{
    file(QStringLiteral("n0"));
    for (int i = 0; i < 3; ++i)
        batch({{QStringLiteral("n%1").arg(i), QStringLiteral("n%1").arg(i + 1)}}); // all in one second
    // Index 1 covers two batches, n3 to n2 and n2 to n1, although all three headers read the same.
    EXPECT_EQ(log.undoThrough(1), 2);
    EXPECT_TRUE(exists(QStringLiteral("n1")));
    EXPECT_EQ(log.batches().size(), 1);

    // A header the log no longer holds undoes nothing.
    UndoLog stale(log.path());
    // This second object loads its own header list while one batch is left. The next lines remove
    // that batch and log another through the first object, so the list here is out of date.
    stale.loadUndoHeaders();
    log.undoLastBatch();
    file(QStringLiteral("m0"));
    log.writeBatchHeader(withBackslash(tree.path()), kWhen.addDays(1));
    ASSERT_EQ(renameAndRecord(p(QStringLiteral("m0")), p(QStringLiteral("m1")), options, log), 0);
    // Entry 0 names the vanished header. Going by position alone would undo the new batch and move
    // m1 back to m0.
    EXPECT_EQ(stale.undoThrough(0), 0);
    EXPECT_TRUE(exists(QStringLiteral("m1")));
}

TEST_F(UndoLogTest, LoadUndoHeadersNewestFirstAndClear)
{
    writeLog({QStringLiteral("[a]"), QStringLiteral("/x"), QStringLiteral("/y"), QStringLiteral("[b]"), QStringLiteral("[c]")});
    log.loadUndoHeaders();
    EXPECT_EQ(log.headers(), (QStringList{QStringLiteral("[c]"), QStringLiteral("[b]"), QStringLiteral("[a]")}));
    EXPECT_TRUE(log.undoEnabled());
    const QList<UndoBatch> b = log.batches();
    ASSERT_EQ(b.size(), 3);
    // batches() runs oldest first, the reverse of headers(): index 0 is [a] with the pair /x and
    // /y, index 2 is [c] with no pairs.
    EXPECT_EQ(b.at(0).pairs, 1);
    EXPECT_EQ(b.at(2).pairs, 0);
    log.clear();
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_TRUE(log.headers().isEmpty());
    EXPECT_FALSE(log.undoEnabled());
}

TEST(UndoMenu, ShowsAtMostTheConfiguredNumberOfEntries)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("[14.12.0223:05:%1/music/album %2/]").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    // showAll is set when there are more headers than the count allows: 10 against 6 gives 6
    // entries and true, 6 against 6 gives false. A count of 0 shows no entries but still sets
    // showAll.
    const struct {
        int headers;
        const char* count;
        int entries;
        bool showAll;
    } cases[] = {{10, "6", 6, true}, {6, "6", 6, false}, {3, "6", 3, false}, {10, "0", 0, true}, {0, "6", 0, false}};
    for (const auto& c : cases) {
        const UndoMenuModel m = buildUndoMenu(ten.mid(0, c.headers), QString::fromLatin1(c.count));
        EXPECT_EQ(m.entries.size(), c.entries) << c.headers << " " << c.count;
        EXPECT_EQ(m.showAll, c.showAll) << c.headers << " " << c.count;
        EXPECT_TRUE(m.error.isEmpty());
    }
    // The header with seconds 02 is split into its folder for the caption and its date and time
    // for the hint. The index is the position in the list, counted from 0.
    const UndoMenuModel m = buildUndoMenu(ten, QStringLiteral("6"));
    EXPECT_EQ(m.entries.at(2).caption, QStringLiteral("/music/album 2/"));
    EXPECT_EQ(m.entries.at(2).hint, QStringLiteral("Geändert am 14.12.02 um 23:05:02"));
    EXPECT_EQ(m.entries.at(2).index, 2);
}

TEST(UndoMenu, BadCountAndForeignHeaders)
{
    // The count must be a plain integer as it stands: a trailing space is not trimmed and 1e2 is
    // not read as 100. The message quotes the text unchanged.
    for (const char* bad : {"", "six", "6 ", "1e2"}) {
        const UndoMenuModel m = buildUndoMenu({QStringLiteral("[x]")}, QString::fromLatin1(bad));
        EXPECT_EQ(m.error, QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(bad)));
        EXPECT_TRUE(m.entries.isEmpty());
        EXPECT_FALSE(m.showAll);
    }
    // The four-digit year does not fit the header layout, so the caption falls back to everything
    // between the brackets and the hint shows a question mark.
    const UndoMenuEntry e = undoMenuEntry(QStringLiteral("[14.12.200223:05:01C:\\Music\\]"), 0);
    EXPECT_EQ(e.caption, QStringLiteral("14.12.200223:05:01C:\\Music\\"));
    EXPECT_EQ(e.hint, QStringLiteral("Geändert am ?"));
}

// A record whose new path was cut off by a crash while it was written (no
// line break at the log's end) names no rename that happened; the cut path
// may be another file, which undo must never move.
TEST_F(UndoLogTest, ARecordCutOffAtTheEndMovesNothing)
{
    file(QStringLiteral("a b.mp3"), "renamed");
    file(QStringLiteral("a"), "another file");
    file(QStringLiteral("c.mp3"), "never renamed");
    const QString header = QStringLiteral("[01.02.0304:05:06") + withBackslash(tree.path()) + QLatin1Char(']');
    // The first pair is whole; the second ends in "a" without a line break, as if a longer name
    // had been cut there. Taken at its word, it would have undo move the unrelated file a to
    // c.mp3.
    testutil::writeAll(log.path(), (header + QStringLiteral("\r\n") + p(QStringLiteral("a_b.mp3")) + QStringLiteral("\r\n")
                                    + p(QStringLiteral("a b.mp3")) + QStringLiteral("\r\n") + p(QStringLiteral("c.mp3"))
                                    + QStringLiteral("\r\n") + p(QStringLiteral("a")))
                                       .toUtf8());
    QStringList failures;
    EXPECT_TRUE(log.undoLastBatch(nullptr, &failures));
    // c.mp3 exists, so an attempted move onto it would be reported as a failure. An empty list
    // shows that the cut record was not even tried.
    EXPECT_TRUE(failures.isEmpty()) << dump(failures);
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a_b.mp3"))), QByteArray("renamed"));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a"))), QByteArray("another file"));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("c.mp3"))), QByteArray("never renamed"));
}
