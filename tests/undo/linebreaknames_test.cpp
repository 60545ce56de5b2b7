// Names with line breaks cannot stand in a line-based log: such a rename is
// refused, and undo never pairs lines it cannot trust.
#include "clichild.h"
#include "undofixture.h"

#include "undo/renameandrecord.h"
#include "undo/renamebatch.h"

using namespace undotest;

// Checks both sides of the rule that a path with LF or CR stays out of the undo log. Some tests
// try to rename such paths, through renameAndRecord, runRenameBatch and the command line, and
// expect the refused files to stay and their paths not to be logged. The others write by hand the
// lines such a name would have left, and expect undo to report a failure and move nothing. After
// its header a batch holds two lines for each rename, old path then new, so one extra line shifts
// every pair behind it.
class LineBreakNames : public UndoFixture {
protected:
    NoPreview noPreview;
    NullProgress noProgress;
};

TEST_F(LineBreakNames, RenameWithALineBreakInEitherPathIsRefusedAndNotRecorded)
{
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"plain.mp3", "new\nline.mp3"},
        {"plain.mp3", "carriage\rreturn.mp3"},
        {"old\nline.mp3", "plain new.mp3"},
        {"old\rreturn.mp3", "plain new.mp3"},
    };
    for (const auto& c : cases) {
        const QString from = QString::fromUtf8(c.from);
        const QString to = QString::fromUtf8(c.to);
        file(from, "keep");
        log.writeBatchHeader(withBackslash(tree.path()));
        const int e = renameAndRecord(p(from), p(to), options, log);
        // A refusal shows as a non-zero value in the low 16 bits; systemErrorText takes the value
        // whole.
        EXPECT_NE(e & 0xFFFF, 0) << c.from << " -> " << c.to;
        EXPECT_FALSE(systemErrorText(e).isEmpty());
        EXPECT_TRUE(exists(from)) << c.from;
        EXPECT_FALSE(exists(to)) << c.to;
        // Just the header written above, with neither path of the refused pair.
        EXPECT_EQ(logLines().size(), 1) << dump(logLines());
        QFile::remove(p(from));
        // The next case has to start without a log, or its line count would include this header.
        QFile::remove(log.path());
    }
}

TEST_F(LineBreakNames, BatchListsTheRefusedNameAndRenamesTheOthers)
{
    file(QStringLiteral("a.mp3"));
    file(QStringLiteral("b.mp3"));
    const BatchResult r = runRenameBatch({p(QStringLiteral("a.mp3")), p(QStringLiteral("b.mp3"))},
                                         {p(QStringLiteral("a\n.mp3")), p(QStringLiteral("c.mp3"))},
                                         {options, log, noPreview, noProgress, nullptr});
    // One refused entry gives two strings, its path and the reason.
    ASSERT_EQ(r.errors.size(), 2) << dump(r.errors);
    EXPECT_EQ(r.errors.at(0), p(QStringLiteral("a.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("c.mp3")));
    // One header line plus the old and new path of the rename from b.mp3 to c.mp3.
    EXPECT_EQ(logLines().size(), 3) << dump(logLines());
}

// The log a rename of "x<LF>y" to "z" left behind before such names were
// refused: its lines pair "x" with "y", and "y" is relative.
TEST_F(LineBreakNames, UndoOfABatchWithARelativeLineMovesNothingAndSaysSo)
{
    QTemporaryDir elsewhere;
    testutil::writeAll(elsewhere.path() + QStringLiteral("/y"), "unrelated");
    file(QStringLiteral("z"), "renamed");
    // Read by position, the first pair is x and y, which would move y back to x, and z is left
    // without a partner.
    writeLog({composeBatchHeader(withBackslash(tree.path()), QDateTime::currentDateTime()), p(QStringLiteral("x")),
              QStringLiteral("y"), p(QStringLiteral("z"))});
    const Snapshot before = snapshot(tree.path());

    QProcess undo;
    // A relative y resolves against the working directory, so undo runs where an unrelated y
    // exists that a wrong pairing would move.
    undo.setWorkingDirectory(elsewhere.path());
    const int status = runCli(undo, settings.path(), {QStringLiteral("undo")});
    const QString err = QString::fromUtf8(undo.readAllStandardError());
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.contains(QStringLiteral("malformed"))) << err.toStdString();
    EXPECT_EQ(testutil::readAll(elsewhere.path() + QStringLiteral("/y")), QByteArray("unrelated"));
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    // Kept for a look by hand; nothing was guessed.
    EXPECT_EQ(logLines().size(), 4);

    QStringList failures;
    log.undoLastBatch(nullptr, &failures);
    EXPECT_FALSE(failures.isEmpty());
    EXPECT_EQ(snapshot(tree.path()), before);
}

// A folder "x<LF>/abs/path" would split the batch header into two lines, the
// second one absolute, and shift every pair by one line.
TEST_F(LineBreakNames, BatchInAFolderWithALineBreakIsRefusedBeforeAnythingMoves)
{
    QTemporaryDir victim;
    // The path of victim is absolute, so the text after the line break would read as a path of its
    // own.
    const QString odd = QStringLiteral("t/x\n") + victim.path();
    folder(odd);
    folder(QStringLiteral("ok"));
    file(QStringLiteral("ok/01.mp3"), "one");
    file(QStringLiteral("ok/02.mp3"), "two");
    file(odd + QStringLiteral("/05.mp3"), "zz");
    const Snapshot before = snapshot(tree.path());
    QProcess batch;
    const int status = runCli(batch, settings.path(),
                              {QStringLiteral("actions"), QStringLiteral("--add"), QStringLiteral("1"), QStringLiteral("--yes"),
                               p(QStringLiteral("ok/01.mp3")), p(QStringLiteral("ok/02.mp3")), p(odd + QStringLiteral("/05.mp3"))});
    const QString err = QString::fromUtf8(batch.readAllStandardError());
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.contains(QStringLiteral("line break"))) << err.toStdString();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    // No log is left, not even a header, although ok/01.mp3 and ok/02.mp3 have names the log could
    // hold.
    EXPECT_FALSE(QFile::exists(log.path()));
}

// The log such a batch left before it was refused: undo pairs nothing across
// the broken header.
TEST_F(LineBreakNames, UndoNeverPairsLinesAcrossASplitHeader)
{
    QTemporaryDir victim;
    file(QStringLiteral("01.mp3"), "a user's file");
    file(QStringLiteral("03.mp3"), "one");
    const QString header = composeBatchHeader(p(QStringLiteral("t/x\n")) + victim.path() + QLatin1Char('/'),
                                              QDateTime::currentDateTime());
    // Four lines: the two halves of the header, then 01.mp3 and 03.mp3. Taking the second half for
    // an old path would pair it with 01.mp3 and move that file into victim, which is why victim
    // must still be empty at the end.
    writeLog(header.split(QLatin1Char('\n')) + QStringList{p(QStringLiteral("01.mp3")), p(QStringLiteral("03.mp3"))});
    const Snapshot before = snapshot(tree.path());
    QStringList failures;
    log.undoLastBatch(nullptr, &failures);
    EXPECT_FALSE(failures.isEmpty());
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    EXPECT_TRUE(QDir(victim.path()).isEmpty());
}
