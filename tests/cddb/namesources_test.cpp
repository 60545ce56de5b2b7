// Names from files: plain lists, SFV files and CD-database files, and the
// rule that a name from outside never moves a file out of its folder.
#include "cddb/namesources.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::runCli;

namespace {

TEST(NameSources, PlainText)
{
    // Rows show the rules separately. With numbering and the extension on, "Outro " loses its
    // trailing blank and becomes "02 Outro.mp3". "(7 Song" becomes "07 Song" although numbering is
    // off, because the number comes from the line itself.
    struct Case {
        const char* name;
        QStringList lines;
        // Number of files to be named; lines beyond it are dropped, so three lines with a count of
        // 2 give two names.
        qsizetype count;
        bool addMp3, numbering;
        QStringList names;
    } cases[] = {
        {"numbered with mp3", {QStringLiteral("Intro"), QStringLiteral("Outro ")}, 2, true, true,
         {QStringLiteral("01 Intro.mp3"), QStringLiteral("02 Outro.mp3")}},
        {"single digit gets its zero", {QStringLiteral("(7 Song"), QStringLiteral("12 Twelve")}, 2, false, false,
         {QStringLiteral("07 Song"), QStringLiteral("12 Twelve")}},
        {"forbidden characters cleaned", {QStringLiteral("a:b/c")}, 1, false, false, {QStringLiteral("a_b_c")}},
        {"more lines than files", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2, false, false,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty line numbered", {QString()}, 1, false, true, {QStringLiteral("01")}},
        {"tenth number", QStringList(10, QStringLiteral("x")), 10, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList names = plainTextNames(c.lines, c.count, c.addMp3, c.numbering);
        // An empty expected list marks the row that checks the last name only: ten equal lines end
        // in "10 x", where two digits need no padding.
        if (c.names.isEmpty())
            EXPECT_EQ(names.last(), QStringLiteral("10 x"));
        else
            EXPECT_EQ(names, c.names);
    }
    EXPECT_TRUE(plainTextLacksMp3({QStringLiteral("Intro")}));
    // Blanks around the name do not hide its extension.
    EXPECT_FALSE(plainTextLacksMp3({QStringLiteral(" song.mp3 ")}));
}

TEST(NameSources, Sfv)
{
    const QStringList lines{QStringLiteral("; made by a checksum tool"), QString(), QStringLiteral("my song.mp3 1A2B3C4D"),
                            QStringLiteral("  spaced.mp3   DEADBEEF  "), QStringLiteral("nochecksum.mp3"),
                            QStringLiteral("last.mp3 00000000")};
    // Comment and blank lines take no place in the result, but a name without a checksum leaves an
    // empty one. That keeps "last.mp3" in fourth position, matched to the fourth file. The limit
    // of 10 does not pad the list.
    EXPECT_EQ(sfvNames(lines, 10), (QStringList{QStringLiteral("my song.mp3"), QStringLiteral("spaced.mp3"), QString(),
                                               QStringLiteral("last.mp3")}));
    EXPECT_EQ(sfvNames(lines, 1), QStringList{QStringLiteral("my song.mp3")});
}

// The entries differ in what they test: the first has an id ending in 0c but only one title, the
// second splits its title over two DTITLE lines, and the third ends with the text instead of a "."
// line.
const QString kTwoEntries = QStringLiteral(
    "# xmcd CD database file\n#\nDISCID=a1b2c30c\nDTITLE=Twelve / Tracks\nTTITLE0=x\n.\n"
    "# xmcd\nDISCID=b1b2c302\nDTITLE=Zeta / Two\nDTITLE= More\nTTITLE0=One\nTTITLE1=Two\nEXTD=\n.\n"
    "DISCID=c1b2c302\nDTITLE=Alpha / Two\nTTITLE0=A1\nTTITLE1=A2\n");

TEST(NameSources, CddbFileOffersEntriesWithTheTrackCount)
{
    const QStringList lines = kTwoEntries.split(u'\n');
    ASSERT_TRUE(looksLikeXmcdFile(lines));
    const QList<XmcdFileEntry> entries = xmcdFileEntries(lines, 2);
    ASSERT_EQ(entries.size(), 2);
    // Alpha comes first although it stands after Zeta in the text, so results do not follow file
    // order.
    EXPECT_EQ(entries.at(0).title, QStringLiteral("Alpha / Two"));
    // The continued DTITLE is joined as it stands; its own leading blank separates "Two" from
    // "More".
    EXPECT_EQ(entries.at(1).title, QStringLiteral("Zeta / Two More"));
    // The extracted text starts at DTITLE, leaves out the DISCID line, keeps the "." terminator
    // and ends each line with CRLF.
    EXPECT_EQ(xmcdFileEntryText(lines, entries.at(1)),
              QStringLiteral("DTITLE=Zeta / Two\r\nDTITLE= More\r\nTTITLE0=One\r\nTTITLE1=Two\r\nEXTD=\r\n.\r\n"));
    // The track count comes from the id's last two hex digits, not from the titles: 0c is 12,
    // although that entry lists just TTITLE0.
    EXPECT_EQ(xmcdFileEntries(lines, 12).size(), 1);
    EXPECT_TRUE(xmcdFileEntries(lines, 3).isEmpty());
    EXPECT_FALSE(looksLikeXmcdFile({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("# xmcd")}));
}

// Gives each test three files in a nested album folder and runs the command line tool against
// them. All runs within one test share a settings folder.
class CliNamesFromTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two levels deep, so a name that climbs one folder up would still land inside the
        // temporary directory, where the test can look for it.
        folder = dir.filePath(QStringLiteral("music/album"));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) {
            // Order matters: names are handed out by position, so the first name goes to a.mp3.
            files << folder + u'/' + QString::fromUtf8(n);
            testutil::writeAll(files.last(), "audio");
        }
    }
    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(dir.filePath(QStringLiteral("settings")), args);
    }
    QString source(const QString& name, const QByteArray& text)
    {
        // Kept outside the album, so the list file never shows up in names().
        const QString path = dir.filePath(name);
        testutil::writeAll(path, text);
        return path;
    }
    QStringList names(const QString& sub = QStringLiteral("music/album")) const
    {
        return QDir(dir.filePath(sub)).entryList(QDir::Files, QDir::Name);
    }
    QTemporaryDir dir;
    QString folder;
    QStringList files;
};

TEST_F(CliNamesFromTest, NamesThatLeaveTheFolderFail)
{
    // The second name climbs out of the folder, the third is the parent itself.
    const QString sfv = source(QStringLiteral("list.sfv"), "one.mp3 11111111\r\n../escaped.mp3 22222222\r\n.. 33333333\r\n");
    const auto r = cli(QStringList{QStringLiteral("names-from"), sfv, QStringLiteral("--yes")} + files);
    // Exit code 1 covers a partial result: a.mp3 is renamed to one.mp3, while the other two keep
    // their names and are mentioned in the error output.
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b.mp3"), QStringLiteral("c.mp3"), QStringLiteral("one.mp3")}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("music/escaped.mp3"))));
    EXPECT_TRUE(r.err.contains("b.mp3")) << r.err.constData();
    EXPECT_TRUE(r.err.contains("c.mp3")) << r.err.constData();
}

TEST_F(CliNamesFromTest, PlainTextNumberedThenUndone)
{
    // The third line is a bare "..", which fails as an SFV name. Here the number and extension
    // turn it into "03 " + ".." + ".mp3", an ordinary file name, so the run succeeds.
    const QString txt = source(QStringLiteral("names.txt"), "Intro\nMiddle\n..\n");
    auto r = cli(QStringList{QStringLiteral("names-from"), txt, QStringLiteral("--number"), QStringLiteral("--add-mp3"),
                             QStringLiteral("--yes")}
                 + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("01 Intro.mp3"), QStringLiteral("02 Middle.mp3"),
                                    QStringLiteral("03 ...mp3")}));
    // A separate run with no file arguments; it has to restore all three names from what the
    // previous run left behind.
    r = cli({QStringLiteral("undo")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}));
}

TEST_F(CliNamesFromTest, CddbFileEntryNamesAlbum)
{
    const QString qdb = source(QStringLiteral("albums.qdb"),
                               "# xmcd CD database file\r\nDISCID=b1b2c303\r\nDTITLE=Band / Record\r\nDYEAR=1999\r\n"
                               "TTITLE0=One\r\nTTITLE1=Two\r\nTTITLE2=Three\r\nEXTD=\r\n.\r\n"
                               "DISCID=c1b2c303\r\nDTITLE=Other / Three\r\nTTITLE0=x\r\nTTITLE1=y\r\nTTITLE2=z\r\n");
    // Both entries have ids ending in 03 and so fit three files. With no choice given, the tool
    // prints a numbered list and exits with 2, even with --yes.
    auto r = cli(QStringList{QStringLiteral("names-from"), qdb, QStringLiteral("--yes")} + files);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "1 Band / Record\n2 Other / Three\n");
    // The same file paths can be passed again, which relies on the first run having renamed
    // nothing. The entry number is the one printed in that list.
    r = cli(QStringList{QStringLiteral("names-from"), qdb, QStringLiteral("--entry"), QStringLiteral("1"),
                        QStringLiteral("--yes")}
            + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The album title also names the folder, with " / " turned into " - ". Track names get a
    // two-digit number and the .mp3 extension, neither of which is in the titles.
    EXPECT_EQ(names(QStringLiteral("music/Band - Record")),
              (QStringList{QStringLiteral("01 One.mp3"), QStringLiteral("02 Two.mp3"), QStringLiteral("03 Three.mp3")}));
}

} // namespace
