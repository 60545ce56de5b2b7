// Undo takes the latest batch off the end of the log: whatever the older
// batches look like (written by this program, on Windows, by hand), the log
// afterwards holds exactly what writing their lines anew gives, and a kill
// at any point of an undo loses none of them.
#include "clichild.h"
#include "undofixture.h"

#include "config/cp1252.h"
#include "config/textfile.h"

#include <optional>
#include <string>

using namespace undotest;

namespace {

const QByteArray kCrLf = "\r\n";

// What undoing the latest batch makes of a log, by its lines: the lines in
// front of its header written anew, or no log when nothing stands there.
struct Expected {
    std::optional<QByteArray> log; // nullopt: the log is deleted
    QStringList lines;             // the log as read before the undo
    bool olderHeader = false;
};

Expected expectedAfterUndo(const QByteArray& bytes)
{
    Expected e;
    e.lines = textfile::decodeLines(bytes);
    qsizetype last = -1;
    for (qsizetype i = 0; i < e.lines.size(); ++i)
        if (e.lines.at(i).startsWith(QLatin1Char('[')))
            last = i;
    if (last == 0)
        return e;
    const QStringList older = e.lines.mid(0, last);
    e.log = textfile::encodeLines(older);
    for (const QString& line : older)
        e.olderHeader = e.olderHeader || line.startsWith(QLatin1Char('['));
    return e;
}

struct CutCase {
    const char* name;
    QByteArray older;            // the log in front of the latest batch
    bool latestInCp1252 = false; // the latest batch written on Windows
};

QByteArray cp(const char* text)
{
    return cp1252::encode(QString::fromUtf8(text));
}

const QList<CutCase> kCutCases = {
    {"no older batch", ""},
    {"older batch as this program writes it", "[01.01.0112:00:00/m/]\r\n/m/alt ä\r\n/m/neu ä\r\n"},
    {"older batch with LF line ends", "[01.01.0112:00:00/m/]\n/m/a_1\n/m/a 1\n"},
    {"one bare LF among CR LF lines", "[01.01.0112:00:00/m/]\r\n/m/a_1\n/m/a 1\r\n"},
    {"a CR inside a line", "[01.01.0112:00:00/m/]\r\n/m/a\rb\r\n/m/a b\r\n"},
    {"a CR before CR LF", "[01.01.0112:00:00/m/]\r\n/m/a\r\r\n/m/b\r\n"},
    {"older batch in Windows-1252", cp("[01.01.0112:00:00/m/]\r\n/m/alt ä\r\n/m/neu ä\r\n")},
    {"latest batch in Windows-1252 behind ASCII", "[01.01.0112:00:00/m/]\r\n/m/a_1\r\n/m/a 1\r\n", true},
    {"latest batch in Windows-1252 behind UTF-8", "[01.01.0112:00:00/m/]\r\n/m/alt ä\r\n/m/neu ä\r\n", true},
    {"a surrogate written as UTF-8", "[01.01.0112:00:00/m/]\r\n/m/\xED\xA0\x80\r\n/m/b\r\n"},
    {"byte-order mark", "\xEF\xBB\xBF[01.01.0112:00:00/m/]\r\n/m/a_1\r\n/m/a 1\r\n"},
    {"byte-order mark and no older batch", "\xEF\xBB\xBF"},
    {"a byte-order mark starting a path line", "[01.01.0112:00:00/m/]\r\n\xEF\xBB\xBF/m/a\r\n/m/b\r\n"},
    {"a byte-order mark starting a header", "[01.01.0112:00:00/m/]\r\n/m/a\r\n/m/b\r\n\xEF\xBB\xBF[01.01.0112:00:01/m/]\r\n"},
    {"pairs above the first header", "/m/a_1\r\n/m/a 1\r\n"},
    {"empty lines", "[01.01.0112:00:00/m/]\r\n\r\n\r\n/m/a_1\r\n/m/a 1\r\n"},
    {"two older batches", "[01.01.0112:00:00/m/]\r\n/m/a\r\n/m/b\r\n[01.01.0112:00:01/m/]\r\n/m/c\r\n/m/d\r\n"},
};

class UndoLogCut : public UndoFixture {
protected:
    // The latest batch: one rename of "alt ä.mp3" to "neu ä.mp3", done.
    QByteArray latestBatch(bool inCp1252)
    {
        file(QStringLiteral("neu ä.mp3"), "1");
        const QString text = QStringLiteral("[02.02.0213:00:00") + withBackslash(tree.path()) + QStringLiteral("]\r\n")
                             + p(QStringLiteral("alt ä.mp3")) + QStringLiteral("\r\n") + p(QStringLiteral("neu ä.mp3"))
                             + QStringLiteral("\r\n");
        return inCp1252 ? cp1252::encode(text) : text.toUtf8();
    }

    // Undoes the latest batch of bytes and checks the log and the tree
    // against what the lines of the log say.
    void undoAndCompare(const QByteArray& bytes, const std::string& name)
    {
        testutil::writeAll(log.path(), bytes);
        log.loadUndoHeaders();
        const Expected expected = expectedAfterUndo(bytes);
        QStringList failures;
        ASSERT_EQ(log.undoLatestBatch(nullptr, &failures), UndoLog::UndoStatus::Undone) << name;
        if (expected.log)
            EXPECT_EQ(testutil::readAll(log.path()), *expected.log) << name;
        else
            EXPECT_FALSE(QFileInfo::exists(log.path())) << name;
        EXPECT_FALSE(QFileInfo::exists(log.tempPath())) << name;
        EXPECT_EQ(log.undoEnabled(), expected.olderHeader) << name;
        // The pair as the whole log reads it: moved back when its names are
        // the ones on disk.
        const bool readable = expected.lines.last() == p(QStringLiteral("neu ä.mp3"));
        EXPECT_EQ(exists(QStringLiteral("alt ä.mp3")), readable) << name << ": " << dump(failures);
    }
};

} // namespace

// Each case as it is, and behind an older batch long enough that the log
// is cut rather than written anew.
TEST_F(UndoLogCut, LeavesTheOlderLinesAsARewriteWouldWriteThem)
{
    QByteArray longBatch = "[01.01.0011:00:00/m/]\r\n";
    for (int i = 0; longBatch.size() < 100 * 1024; ++i)
        longBatch += "/m/old_" + QByteArray::number(i) + ".mp3\r\n/m/old " + QByteArray::number(i) + ".mp3\r\n";
    for (const QByteArray& front : {QByteArray(), longBatch})
        for (const CutCase& c : kCutCases) {
            QFile::remove(p(QStringLiteral("alt ä.mp3")));
            undoAndCompare(front + c.older + latestBatch(c.latestInCp1252),
                           std::string(c.name) + (front.isEmpty() ? "" : ", behind a long batch"));
        }
}

// Older batches of some megabytes, read in pieces: what stands at the
// seams between them counts as much as anything else.
TEST_F(UndoLogCut, LeavesALargeOlderLogByteForByte)
{
    QByteArray clean = "[01.01.0112:00:00/music/]\r\n";
    for (int i = 0; clean.size() < 3 * 1024 * 1024; ++i)
        clean += "/music/Künstler " + QByteArray::number(i) + "/" + QByteArray(i % 300, 'x') + "_ä.mp3\r\n";
    QByteArray bareLf = clean;
    bareLf.insert(bareLf.indexOf("\r\n", 1024 * 1024 + 5), "\n/music/bare");
    QByteArray cp1252Late = clean;
    cp1252Late.insert(cp1252Late.indexOf("\r\n", 2 * 1024 * 1024 + 7), cp("/music/ä"));
    const struct {
        const char* name;
        QByteArray older;
    } cases[] = {{"as written", clean}, {"a bare LF past the first megabyte", bareLf}, {"Windows-1252 late in it", cp1252Late}};
    for (const auto& c : cases) {
        QFile::remove(p(QStringLiteral("alt ä.mp3")));
        undoAndCompare(c.older + latestBatch(false), c.name);
    }
}

TEST_F(UndoLogCut, CliUndoNamesTheBatchItUndoes)
{
    file(QStringLiteral("b_1.mp3"));
    writeLog({QStringLiteral("[01.01.0112:00:00/m/]"), QStringLiteral("/m/a"), QStringLiteral("/m/b"),
              QStringLiteral("[02.02.0213:00:00") + withBackslash(tree.path()) + QLatin1Char(']'), p(QStringLiteral("a_1.mp3")),
              p(QStringLiteral("b_1.mp3")), QStringLiteral("[03.03.0314:00:00/n/]")});
    QProcess undo;
    undo.start(QStringLiteral(QUILLBECK_CLI_PATH),
               {QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("undo"), QStringLiteral("--batches"),
                QStringLiteral("2")});
    ASSERT_TRUE(undo.waitForFinished(60000));
    EXPECT_EQ(undo.exitCode(), 0) << undo.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(undo.readAllStandardOutput()),
              QStringLiteral("undone: 03.03.03 14:00:00 /n/ (0 renames)\nundone: 02.02.02 13:00:00 ") + withBackslash(tree.path())
                  + QStringLiteral(" (1 renames)\n"));
    EXPECT_EQ(QString::fromUtf8(undo.readAllStandardError()),
              QStringLiteral("note: that batch held no renames, so no file moved; the newest batch is now 02.02.02 13:00:00 ")
                  + withBackslash(tree.path()) + QStringLiteral(" (1 renames)\n"));
    EXPECT_TRUE(exists(QStringLiteral("a_1.mp3")));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("[01.01.0112:00:00/m/]"), QStringLiteral("/m/a"), QStringLiteral("/m/b")}));
}

// An undo killed with SIGKILL at several points of its run: the older batch
// stays byte for byte, and a second undo gives back every name.
TEST_F(UndoLogCut, KilledUndoLosesNoOlderBatch)
{
    const QStringList folders = underscoreTree(tree.path(), 20, 30);
    const Snapshot before = snapshot(tree.path());
    QByteArray older = "[01.01.0112:00:00/music/]\r\n";
    for (int i = 0; i < 20000; ++i)
        older += "/music/a_" + QByteArray::number(i) + ".mp3\r\n/music/a " + QByteArray::number(i) + ".mp3\r\n";
    // The renames are undone newest first. The kill is the system's: strace
    // delivers SIGKILL as the undo's (k+1)-th rename starts, so it lands
    // after exactly k renames back, however fast the machine; an undo that
    // ends without dying by it fails the test.
    for (const int k : {1, 50, 300, 619, 0}) {
        bool landed = k == 0;
        {
            testutil::writeAll(log.path(), older);
            QProcess batch;
            ASSERT_EQ(runCli(batch, settings.path(), underscoreRun(folders)), 0) << batch.readAllStandardError().constData();
            const QStringList lines = logLines();
            const qsizetype pairs = (lines.size() - older.count("\r\n") - 1) / 2;
            ASSERT_EQ(pairs, 620);
            QProcess undo;
            if (k > 0)
                startKilledAtRename(undo, settings.path(), {QStringLiteral("undo")}, k + 1);
            else
                startCli(undo, settings.path(), {QStringLiteral("undo")});
            undo.waitForFinished(60000);
            landed = landed || (diedByKill(undo) && testutil::readAll(log.path()) != older);
            // Killed before the batch left the log: the log is as it was, and
            // a second undo finishes the work.
            if (testutil::readAll(log.path()) != older) {
                EXPECT_EQ(testutil::readAll(log.path()).left(older.size()), older) << "killed after " << k;
                QProcess again;
                EXPECT_EQ(runCli(again, settings.path(), {QStringLiteral("undo")}), 0) << "killed after " << k;
            }
            EXPECT_EQ(testutil::readAll(log.path()), older) << "killed after " << k;
            EXPECT_EQ(snapshot(tree.path()), before) << "killed after " << k;
        }
        EXPECT_TRUE(landed) << "the undo was not killed after " << k << " renames back";
    }
}
