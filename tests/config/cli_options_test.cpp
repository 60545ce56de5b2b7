/*
 * Runs the command-line program against a temporary settings folder and judges its "options"
 * command by exit code, output, error text and the ini file on disk. One test reads the listing of
 * an empty folder, the other stores values and then passes arguments that must be refused. Runs
 * within a test share the folder, so what one run stores is still there for the next.
 */
#include "testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliOptions, ListsEveryKeyWithItsDefaultOnAnEmptyFolder)
{
    QTemporaryDir dir;
    const auto r = testutil::runCli({QStringLiteral("--settings-dir"), dir.path(), QStringLiteral("options")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    EXPECT_EQ(lines.size(), 55); // 47 of the section "options", 7 of "Tags", 1 of "Undo"
    EXPECT_EQ(lines.first(), QByteArray("achtungschreibschutz_Checked=False"));
    EXPECT_TRUE(lines.contains("trenner_Text=-"));
    EXPECT_TRUE(lines.contains("Edit4_Text=<not set>"));
    EXPECT_TRUE(lines.contains("zwischenraumwahl_Text=Leerzeichen"));
    // mid(47) skips the lines of the section "options", which leaves the 7 of "Tags" and the 1 of
    // "Undo"; comparing whole lists fixes their order too.
    EXPECT_EQ(lines.mid(47), (QList<QByteArray>{"id3v2lesen_Checked=True", "id3v2schreiben_Text=immer",
                                                 "id3v2version_Text=v2.3", "id3v1schreiben_Text=immer",
                                                 "id3v1zeichensatz_Text=Windows-1252",
                                                 "tagjournal_Checked=True", "tagvorschau_Checked=True",
                                                 "angelegteordnerentfernen_Checked=True"}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mp3quillbeck.ini")))); // reading never writes
}

TEST(CliOptions, SetStoresByTheSameRulesAndRefusesUnknownKeys)
{
    QTemporaryDir dir;
    const QStringList base{QStringLiteral("--settings-dir"), dir.path(), QStringLiteral("options"), QStringLiteral("set")};
    auto r = testutil::runCli(base + QStringList{QStringLiteral("trenner_Text"), QStringLiteral(" - ")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The given ' - ' loses its blanks on the way to the file. The line ends on both sides make
    // the match cover the whole line, so a stored 'trenner_Text= - ' would fail here.
    EXPECT_TRUE(testutil::readAll(dir.filePath(QStringLiteral("mp3quillbeck.ini"))).contains("\r\ntrenner_Text=-\r\n"));
    // Stored otherwise than given: said.
    EXPECT_TRUE(r.err.contains("note: trenner_Text is stored as '-'")) << r.err.constData();
    // A value stored exactly as given brings no note.
    r = testutil::runCli(base + QStringList{QStringLiteral("anzahlundo_Text"), QStringLiteral("9")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.err.contains("note:")) << r.err.constData();

    struct Case {
        QStringList args;
        QByteArray message;
    };
    // Each row pairs refused arguments with a fragment of the error text they must cause; the row
    // with a lone key covers the missing value.
    const Case bad[] = {
        {{QStringLiteral("nosuchkey"), QStringLiteral("1")}, "unknown option key"},
        {{QStringLiteral("showsplash_Checked"), QStringLiteral("maybe")}, "True or False"},
        {{QStringLiteral("HotKey1_HotKey"), QStringLiteral("x1")}, "'x1' is not a valid integer value"},
        {{QStringLiteral("trenner_Text")}, "needs KEY and VALUE"},
        {{QStringLiteral("anzahlundo_Text"), QStringLiteral("abc")}, "'abc' is not a valid integer value"},
    };
    for (const Case& c : bad) {
        r = testutil::runCli(base + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
    }
}
