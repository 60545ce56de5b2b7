// The CD-database commands of mp3quillbeck-cli end to end, against a server
// the test starts on 127.0.0.1: disc id, query, naming an album with its
// folder and tags, and undo.
#include "cddb/fakecddbserver.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testutil::runCli;

namespace {

// Runs the command line tool on a small album and judges it by exit code, output and the names
// left on disk. The fixture gives each test its own music folder and settings folder, so options
// and undo history carry over between the calls of one test but not between tests. Look-ups need
// an address stored with setOption() first; after that the tool asks the fake server for matches,
// reads the chosen entry and renames or tags the files. Refusals and failed look-ups are expected
// to end with exit code 2 and unchanged names.
const QByteArray kMatches = "211 Found inexact matches, list follows (until terminating `.')\r\n"
                            "rock 08000802 The Artist / The Album\r\n"
                            "misc 08000802 Someone / Else\r\n.\r\n";
// The titles hold characters that do not survive in file names: "First: Song" becomes "First_
// Song" and "Second/Song" becomes "Second-Song". The tests rely on both replacements.
const QByteArray kRead = "210 rock 08000802 CD database entry follows (until terminating `.')\r\n"
                         "# xmcd CD database file\r\n#\r\nDISCID=08000802\r\nDTITLE=The Artist / The Album\r\n"
                         "DYEAR=2004\r\nDGENRE=Rock\r\nTTITLE0=First: Song\r\nTTITLE1=Second/Song\r\n"
                         "EXTD=\r\nEXTT0=\r\nEXTT1=\r\nPLAYORDER=\r\n.\r\n";

// Each test starts with "music/old album" holding a.mp3 and b.mp3, two copies of the same
// recording. The order of files is the track order passed to the tool.
class CliCddbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = dir.filePath(QStringLiteral("music/old album"));
        ASSERT_TRUE(QDir().mkpath(album));
        const QByteArray audio = testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")));
        for (const char* name : {"a.mp3", "b.mp3"}) {
            files << album + u'/' + QString::fromUtf8(name);
            testutil::writeAll(files.last(), audio);
        }
    }
    // Each call names the same settings folder below dir, which is how a stored option or an undo
    // batch reaches the next call.
    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(dir.filePath(QStringLiteral("settings")), args);
    }
    // ASSERT_EQ needs a function returning void. On a failure it leaves only this helper; the
    // calling test goes on.
    void setOption(const QString& key, const QString& value)
    {
        ASSERT_EQ(cli({QStringLiteral("options"), QStringLiteral("set"), key, value}).exitCode, 0);
    }
    // Looks exactly one level down and gives "folder/file" entries in the name order QDir uses by
    // default, so results can be compared as whole lists. Empty folders do not appear.
    QStringList tree() const
    {
        QStringList all;
        const QDir music(dir.filePath(QStringLiteral("music")));
        for (const QString& folder : music.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& f : QDir(music.filePath(folder)).entryList(QDir::Files))
                all << folder + u'/' + f;
        return all;
    }
    QTemporaryDir dir;
    QString album;
    QStringList files;
};

TEST_F(CliCddbTest, DiscIdOfFiles)
{
    const auto r = cli(QStringList{QStringLiteral("discid")} + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Offsets count frames of 1/75 second and start at 150, the two seconds before the first
    // track. The last two digits of the id are the track count.
    EXPECT_EQ(r.out, "id 08000802\ntracks 2\noffsets 150 300\nseconds 8\n");
}

// No address is stored in this test, so the tool works with its default one, which has to count as
// a placeholder. The server is running and reachable; zero connections therefore shows that the
// check comes before any contact.
TEST_F(CliCddbTest, PlaceholderAddressStopsWithAHint)
{
    FakeCddbServer server;
    const quint16 port = server.start(true);
    const auto r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("query"), QStringLiteral("--server"),
                                   QStringLiteral("127.0.0.1:%1").arg(port)}
                       + files);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("options set cddbemail_Text")) << r.err.constData();
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(CliCddbTest, QueryNameTagsAndUndo)
{
    // Without a stored address each look-up below would stop as in the test above.
    setOption(QStringLiteral("cddbemail_Text"), QStringLiteral("me@host.de"));
    FakeCddbServer server;
    server.on(QStringLiteral("cddb query"), kMatches, 9);
    server.on(QStringLiteral("cddb read rock 08000802"), kRead, 17);
    const QString at = QStringLiteral("127.0.0.1:%1").arg(server.start(true));

    auto r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("query"), QStringLiteral("--server"), at} + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.out, "1 rock 08000802 The Artist / The Album\n2 misc 08000802 Someone / Else\n");
    // The numbers sent are the ones the discid command prints for these files: id, 2 tracks,
    // offsets 150 and 300, 8 seconds.
    EXPECT_TRUE(server.commands().contains(QStringLiteral("cddb query 08000802 2 150 300 8")));

    // Two matches and no choice: nothing happens.
    r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--yes"), QStringLiteral("--server"), at}
            + files);
    // --yes confirms renames but does not choose between matches; the message has to point to the
    // option that does.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--match")) << r.err.constData();

    // --match counts from 1 as the query output does, so 1 is the "rock" entry, the only one the
    // server has a read answer for.
    r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--dry-run"),
                        QStringLiteral("--match"), QStringLiteral("1"), QStringLiteral("--server"), at}
            + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("old album/a.mp3 -> ")) << r.out.constData();
    // With --tags the dry run shows the tags as well, and writes none of them.
    const QByteArray untagged = testutil::readAll(files.first());
    r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--dry-run"), QStringLiteral("--tags"),
                        QStringLiteral("--match"), QStringLiteral("1"), QStringLiteral("--server"), at}
            + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The tag gets the cleaned title with the underscore, the same text as the file name.
    EXPECT_TRUE(r.out.contains("  title: '' -> 'First_ Song'\n")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("  artist: '' -> 'The Artist'\n")) << r.out.constData();
    EXPECT_EQ(testutil::readAll(files.first()), untagged);
    // Without a terminal tags need --yes, as renames do.
    r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--tags"), QStringLiteral("--match"),
                        QStringLiteral("1"), QStringLiteral("--server"), at}
            + files);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--yes")) << r.err.constData();
    EXPECT_EQ(testutil::readAll(files.first()), untagged);
    // Serves twice: the next line shows that nothing has been renamed so far, and the undo at the
    // end must lead back to this list.
    const QStringList before = tree();
    EXPECT_EQ(before, (QStringList{QStringLiteral("old album/a.mp3"), QStringLiteral("old album/b.mp3")}));

    // The first run that changes anything. It also covers the joined form --match=1 and a genre in
    // lower case, which has to be found as number 17, Rock.
    r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--yes"), QStringLiteral("--tags"),
                        QStringLiteral("--year"), QStringLiteral("2004"), QStringLiteral("--genre"),
                        QStringLiteral("rock"), QStringLiteral("--match=1"), QStringLiteral("--server"), at}
            + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(tree(), (QStringList{QStringLiteral("The Artist - The Album/01 First_ Song.mp3"),
                                   QStringLiteral("The Artist - The Album/02 Second-Song.mp3")}));

    r = cli({QStringLiteral("tags"), QStringLiteral("show"),
             dir.filePath(QStringLiteral("music/The Artist - The Album/01 First_ Song.mp3"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The comment "Track 1" is expected although EXTT0 in the entry is empty.
    for (const char* line : {"  title: First_ Song\n", "  artist: The Artist\n", "  album: The Album\n",
                             "  year: 2004\n", "  track: 1\n", "  genre: 17 Rock\n", "  comment: Track 1\n"})
        EXPECT_TRUE(r.out.contains(line)) << line << "\n" << r.out.constData();

    // Run again on the named album for other tags: no name changes, the
    // tags are written all the same, and no rename batch goes into the undo
    // log: the history holds the first run's renames and tags and this
    // run's tags, all three undone together.
    const QStringList named{dir.filePath(QStringLiteral("music/The Artist - The Album/01 First_ Song.mp3")),
                            dir.filePath(QStringLiteral("music/The Artist - The Album/02 Second-Song.mp3"))};
    // The files are now passed by their new paths, as the old ones are gone. Only the year differs
    // from the first run, which makes the second write visible as 1999.
    r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--yes"), QStringLiteral("--tags"),
                        QStringLiteral("--year"), QStringLiteral("1999"), QStringLiteral("--match=1"),
                        QStringLiteral("--server"), at}
            + named);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.err.contains("Tags written to 2 files")) << r.err.constData();
    EXPECT_EQ(tree(), (QStringList{QStringLiteral("The Artist - The Album/01 First_ Song.mp3"),
                                   QStringLiteral("The Artist - The Album/02 Second-Song.mp3")}));
    r = cli({QStringLiteral("tags"), QStringLiteral("show"), named.at(1)});
    EXPECT_TRUE(r.out.contains("  year: 1999\n")) << r.out.constData();

    r = cli({QStringLiteral("history")});
    // The history prints one line per batch, so three line ends mean three batches.
    EXPECT_EQ(r.out.count('\n'), 3) << r.out.constData();
    r = cli({QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // tree() sees names only: this checks that the files and their folder have their old names
    // back.
    EXPECT_EQ(tree(), before);
}

// With --id the category and disc id are given on the command line, so the entry is read directly
// without a query. --keep-folder limits the renaming to the files.
TEST_F(CliCddbTest, HttpFixedEntry)
{
    setOption(QStringLiteral("cddbemail_Text"), QStringLiteral("me@host.de"));
    FakeCddbServer server(FakeCddbServer::Mode::Http);
    server.on(QStringLiteral("cddb read rock 08000802"), kRead);
    const QString at = QStringLiteral("127.0.0.1:%1").arg(server.start(true));
    const auto r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--http"),
                                   QStringLiteral("--id"), QStringLiteral("rock"), QStringLiteral("08000802"),
                                   QStringLiteral("--keep-folder"), QStringLiteral("--yes"), QStringLiteral("--server"), at}
                       + files);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(tree(), (QStringList{QStringLiteral("old album/01 First_ Song.mp3"),
                                   QStringLiteral("old album/02 Second-Song.mp3")}));
    // Comparing the whole list proves that no query was sent. The fake server reports the command
    // in its plain form with blanks, not as it stands in the URL.
    EXPECT_EQ(server.commands(), QStringList{QStringLiteral("cddb read rock 08000802")});
}

TEST_F(CliCddbTest, FailedLookupRenamesNothing)
{
    setOption(QStringLiteral("cddbemail_Text"), QStringLiteral("me@host.de"));
    FakeCddbServer server;
    server.on(QStringLiteral("cddb query"), "202 No match for disc ID 08000802.\r\n");
    const QString at = QStringLiteral("127.0.0.1:%1").arg(server.start(true));
    const auto r = cli(QStringList{QStringLiteral("cddb"), QStringLiteral("name"), QStringLiteral("--yes"),
                                   QStringLiteral("--server"), at}
                       + files);
    EXPECT_EQ(r.exitCode, 2);
    // The wording is the tool's own, "disk ID", not the "disc ID" of the server's reply.
    EXPECT_TRUE(r.err.contains("No match for disk ID.")) << r.err.constData();
    EXPECT_EQ(tree(), (QStringList{QStringLiteral("old album/a.mp3"), QStringLiteral("old album/b.mp3")}));
}

} // namespace

namespace {

TEST_F(CliCddbTest, DiscIdOfACueSheet)
{
    // Two audio tracks at 0:00 and 1:00 of a 2:30 image of zeros.
    QFile bin(dir.filePath(QStringLiteral("cd.bin")));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    // 150 seconds of 75 sectors with 2352 bytes each; resize() fills the new length with zeros, so
    // no audio has to be written. The file must be closed before the tool reads it.
    ASSERT_TRUE(bin.resize(qint64(150) * 75 * 2352));
    bin.close();
    testutil::writeAll(dir.filePath(QStringLiteral("cd.cue")),
                       "FILE \"cd.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                       "  TRACK 02 AUDIO\n    INDEX 01 01:00:00\n");
    const auto r = cli({QStringLiteral("discid"), QStringLiteral("--cd"), dir.filePath(QStringLiteral("cd.cue"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Checksum: digit sums of 2 and 62 s; length 152 - 2 = 150 s (0x96).
    EXPECT_EQ(r.out, "id 0a009602\ntracks 2\noffsets 150 4650\nseconds 152\n");
    const auto missing = cli({QStringLiteral("discid"), QStringLiteral("--cd"), dir.filePath(QStringLiteral("none.cue"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_FALSE(missing.err.isEmpty());
}

} // namespace

// A named pipe among the tracks (also met by -r) is no file: never waited on.
TEST_F(CliCddbTest, NamedPipeInTheSelectionIsNotWaitedFor)
{
    const QString pipe = album + QStringLiteral("/p.mp3");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a tool that treated it as a file would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The pipe is met in two ways: found while walking the folder with -r, and named directly next
    // to an ordinary file.
    for (const QStringList& args : {QStringList{QStringLiteral("discid"), QStringLiteral("-r"), album},
                                    QStringList{QStringLiteral("discid"), files.first(), pipe}}) {
        // The process is run by hand to put a time limit on it, so that a hang becomes a failed
        // check.
        QProcess p;
        p.start(QStringLiteral(QUILLBECK_CLI_PATH),
                QStringList{QStringLiteral("--settings-dir"), dir.filePath(QStringLiteral("settings"))} + args);
        // Closes the tool's standard input, so it cannot be waiting for an answer there and a
        // timeout points to the pipe.
        p.closeWriteChannel();
        // The result is kept before kill(), since the process ends in either case afterwards. Only
        // ending in time is checked, not the exit code.
        const bool finished = p.waitForFinished(60000);
        if (!finished)
            p.kill();
        EXPECT_TRUE(finished) << args.join(QLatin1Char(' ')).toStdString();
        // Collects a process that was just killed before QProcess is destroyed; for one that has
        // already ended it returns at once.
        p.waitForFinished();
    }
}
