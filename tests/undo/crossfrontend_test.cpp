// One undo log for both front ends: a renaming command of the CLI goes
// through the shared preview and confirmation, and its batch is undone by the
// core as the desktop program does.
#include "undofixture.h"

#include <cerrno>
#include <cstring>

using namespace undotest;

// Files are renamed by the command-line program as a child, and the test then reads the resulting
// batch through its own log object; undo is run from either side. Both use the same settings
// folder, which actions() passes ahead of the command, and so the same log. actions() asks for
// underscores to become spaces, adds the switches under test and turns the names into paths in the
// test's tree. The child's stdin is closed, so it can't be asked to confirm: without --yes it has
// to refuse.
class CrossFrontEnd : public UndoFixture {
protected:
    testutil::CliResult actions(const QStringList& extra, const QStringList& names)
    {
        QStringList args{QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("actions"),
                         QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen")};
        args << extra;
        for (const QString& n : names)
            args << p(n);
        return testutil::runCli(args);
    }
};

TEST_F(CrossFrontEnd, CliBatchIsUndoneByTheCore)
{
    file(QStringLiteral("01_one.mp3"), "1");
    file(QStringLiteral("02_two.mp3"), "2");
    const Snapshot before = snapshot(tree.path());
    const auto r = actions({QStringLiteral("--yes")}, {QStringLiteral("01_one.mp3"), QStringLiteral("02_two.mp3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The whole of stdout is compared, so one line for each file, in the order given, is all that
    // may be printed.
    EXPECT_EQ(QString::fromUtf8(r.out).toStdString(),
              QString(p(QStringLiteral("01_one.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("01 one.mp3")) + QLatin1Char('\n')
               + p(QStringLiteral("02_two.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("02 two.mp3")) + QLatin1Char('\n'))
                  .toStdString());
    EXPECT_TRUE(exists(QStringLiteral("01 one.mp3")) && exists(QStringLiteral("02 two.mp3")));

    // The child wrote the log, so the headers are read from the file before they are looked at.
    log.loadUndoHeaders();
    ASSERT_EQ(log.headers().size(), 1);
    // The header names the folder of the batch right before its closing bracket.
    EXPECT_TRUE(log.headers().first().endsWith(withBackslash(tree.path()) + QLatin1Char(']')));
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_EQ(dump(snapshot(tree.path())), dump(before));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(CrossFrontEnd, DryRunAndMissingConfirmationRenameNothing)
{
    file(QStringLiteral("a_b.mp3"));
    file(QStringLiteral("same.mp3"));
    const struct {
        QStringList extra;
        int exitCode;
        // An empty part is contained in any text, so for the two dry runs stderr is not really
        // checked.
        const char* errPart;
    } cases[] = {{{QStringLiteral("--dry-run")}, 0, ""},
                 {{QStringLiteral("--dry-run"), QStringLiteral("--yes")}, 0, ""},
                 {{}, 2, "pass --yes"}};
    // The cases share one tree, which works because none of them may rename: each finds a_b.mp3 as
    // the last one left it. --dry-run wins over --yes, and the preview is printed even when the
    // run is refused with status 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.join(QLatin1Char(' ')).toStdString());
        const auto r = actions(c.extra, {QStringLiteral("a_b.mp3"), QStringLiteral("same.mp3")});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.constData();
        EXPECT_EQ(QString::fromUtf8(r.out), p(QStringLiteral("a_b.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("a b.mp3")) + QLatin1Char('\n'))
            << "unchanged names are not listed";
        EXPECT_TRUE(r.err.contains(c.errPart)) << r.err.constData();
        EXPECT_TRUE(exists(QStringLiteral("a_b.mp3")));
        // Not even a header was written, so there is no empty batch for a later undo to take.
        EXPECT_FALSE(QFileInfo::exists(log.path()));
    }
}

TEST_F(CrossFrontEnd, RenameOntoExistingFileFailsInTheCliAndKeepsBoth)
{
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end: 2 bytes and the 6 of "source" make 8.
    file(QStringLiteral("x_y.mp3"), QByteArray("\x00\x01source", 8));
    file(QStringLiteral("x y.mp3"), "target");
    // Named after the file that fails, it shows that one failure does not stop the rest of the
    // batch, though the exit status is still 1.
    file(QStringLiteral("ok_1.mp3"), "ok");
    const auto r = actions({QStringLiteral("--yes")}, {QStringLiteral("x_y.mp3"), QStringLiteral("ok_1.mp3")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err).trimmed().toStdString(),
              QString(p(QStringLiteral("x_y.mp3")) + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(EEXIST))
                      + QStringLiteral(" (new name: ") + p(QStringLiteral("x y.mp3")) + u')')
                  .toStdString());
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("x_y.mp3"))), QByteArray("\x00\x01source", 8));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("x y.mp3"))), QByteArray("target"));
    EXPECT_TRUE(exists(QStringLiteral("ok 1.mp3")));
    // Only the rename that happened is recorded, and undone.
    const QList<UndoBatch> b = log.batches();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b.first().pairs, 1);
    // The log holds just the pair for ok_1.mp3, so this undo does not touch the refused rename and
    // ends with 0.
    const auto undo = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0);
    EXPECT_TRUE(exists(QStringLiteral("ok_1.mp3")));
}
