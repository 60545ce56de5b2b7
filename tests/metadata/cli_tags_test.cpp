// The "tags" command of mp3quillbeck-cli.
#include "metadata/id3v1.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::readAll;
using testutil::runCli;
using testutil::writeAll;

namespace {

// Gives each test a temporary folder that holds both its files and, in "settings", the program's
// settings. Options therefore last from one cli() call to the next within a test, but do not reach
// another test.
class CliTagsTest : public ::testing::Test {
protected:
    // Writes a file below the test folder and returns its full path; the name may contain folders,
    // as in "music/sub/b.mp3".
    QString file(const QString& name, const QByteArray& contents)
    {
        const QString path = dir.filePath(name);
        writeAll(path, contents);
        return path;
    }
    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(dir.filePath(QStringLiteral("settings")), args);
    }
    void setOption(const QString& key, const QString& value)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with the old option.
        ASSERT_EQ(cli({QStringLiteral("options"), QStringLiteral("set"), key, value}).exitCode, 0);
    }
    QTemporaryDir dir;
};

TEST_F(CliTagsTest, ShowPrintsTheRecord)
{
    // Works on a copy of the sample file, so the original stays as it is for other tests.
    const QString tagged = file(QStringLiteral("a.mp3"), readAll(testutil::dataPath(QStringLiteral("tags/all-tags.mp3"))));
    const QString plain = file(QStringLiteral("b.mp3"), tagbytes::audio());
    // Without ID3v2 reading, the trailing tags alone, as they stand.
    auto r = cli({QStringLiteral("--no-id3v2"), QStringLiteral("tags"), QStringLiteral("show"), tagged, plain});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // The complete output is compared, so order, indentation and empty values count. The ID3v2 tag
    // is still named in the "tags" line although its values are left out, and the line break in
    // the lyrics is printed as a backslash and an n.
    const QString expected = tagged + QStringLiteral("\n"
                                                     "  tags: ID3v1 Lyrics3v2 ID3v2.4\n"
                                                     "  title: Mutagen Title\n"
                                                     "  artist: Mutagen Artist\n"
                                                     "  album: Album\n"
                                                     "  year: 2001\n"
                                                     "  comment: \n"
                                                     "  track: 7\n"
                                                     "  genre: 17 Rock\n"
                                                     "  author: \n"
                                                     "  info: \n"
                                                     "  lyrics: Hello\\nWorld\n"
                                                     "  images: \n"
                                                     "  field XYZ: abc\n")
        + plain + QStringLiteral("\n  tags: none\n");
    EXPECT_EQ(QString::fromUtf8(r.out), expected);

    // By default the ID3v2 tag's values win where it has them, and the frames are named.
    r = cli({QStringLiteral("tags"), QStringLiteral("show"), tagged});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("  tags: ID3v1 Lyrics3v2 ID3v2.4\n  id3v2 frames: TIT2 TPE1 TALB COMM TDRC TRCK TCON\n"))
        << r.out.constData();
    // The trailing tags gave an empty comment above, so "hi" can come only from the ID3v2 tag.
    EXPECT_TRUE(r.out.contains("  comment: hi\n")) << r.out.constData();

    // The missing file is named first on purpose: it makes the exit code 1, but the file after it
    // still has to be shown.
    const auto missing = cli({QStringLiteral("tags"), QStringLiteral("show"), dir.filePath(QStringLiteral("no.mp3")), plain});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no.mp3: no such file or folder"));
    EXPECT_TRUE(missing.out.contains("b.mp3\n  tags: none"));
}

TEST_F(CliTagsTest, WriteChangesOnlyTheMembersGiven)
{
    // Title, year and track are not mentioned in the write below and have to come back unchanged;
    // artist and genre are replaced.
    tagbytes::V1 v;
    v.title = "Old title";
    v.artist = "Old artist";
    v.year = "1990";
    v.track = 4;
    v.genre = 17;
    const QString path = file(QStringLiteral("a.mp3"), tagbytes::audio() + tagbytes::id3v1(v));
    // The two bytes are the UTF-8 form of "ä", so the lyrics file has to be decoded and not copied
    // byte for byte.
    const QString lyricsFile = file(QStringLiteral("lyrics.txt"), "first\nsecond \xc3\xa4\n");
    // Covers both ways to give a value, as the next argument and after "=", and an option that is
    // repeated.
    const auto r = cli({QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--artist"),
                        QStringLiteral("A new artist whose name is long"), QStringLiteral("--genre=hard rock"),
                        QStringLiteral("--lyrics-file"), lyricsFile, QStringLiteral("--image"), QStringLiteral("a.jpg||A||[00:01]"),
                        QStringLiteral("--image"), QStringLiteral("b.jpg||B||[00:02]"), path});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    Ttagrec rec;
    ASSERT_TRUE(readTag(path, rec));
    EXPECT_EQ(rec.title, QStringLiteral("Old title"));
    // The name has 31 characters, one more than the ID3v1 field holds, so it must have been read
    // from the Lyrics3 tag.
    EXPECT_EQ(rec.artist, QStringLiteral("A new artist whose name is long"));
    EXPECT_EQ(rec.year, QStringLiteral("1990"));
    EXPECT_EQ(rec.track, QStringLiteral("4"));
    // "hard rock" in lower case still finds its number in the genre list.
    EXPECT_EQ(rec.genre, 79);
    // Single line feeds from the file are stored as carriage return plus line feed.
    EXPECT_EQ(rec.lyrics, QStringLiteral("first\r\nsecond \u00e4\r\n"));
    // Each --image adds one line, in the order given.
    EXPECT_EQ(rec.images, QStringLiteral("a.jpg||A||[00:01]\r\nb.jpg||B||[00:02]"));

    // "-" is no genre; an empty track is none.
    ASSERT_EQ(cli({QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--genre"), QStringLiteral("-"),
                   QStringLiteral("--track"), QString(), path}).exitCode, 0);
    // The genre is the last byte of the ID3v1 tag, and so of the file; 255 stands for no genre.
    EXPECT_EQ(quint8(readAll(path).back()), 255);
    ASSERT_TRUE(readTag(path, rec));
    // A track that was emptied reads back as "0", not as an empty text.
    EXPECT_EQ(rec.track, QStringLiteral("0"));
}

TEST_F(CliTagsTest, UsageErrorsChangeNothing)
{
    const QByteArray original = tagbytes::audio();
    const QString path = file(QStringLiteral("a.mp3"), original);
    // One kind of mistake per row: a track over 255 or not a number, a genre unknown by name or by
    // number, an unreadable lyrics file, nothing to write, an option without its value, an unknown
    // option, an unknown kind of tag and an unknown subcommand.
    const QList<QStringList> bad = {
        {QStringLiteral("write"), QStringLiteral("--track"), QStringLiteral("256"), path},
        {QStringLiteral("write"), QStringLiteral("--track"), QStringLiteral("x"), path},
        {QStringLiteral("write"), QStringLiteral("--genre"), QStringLiteral("Polka Metal"), path},
        {QStringLiteral("write"), QStringLiteral("--genre"), QStringLiteral("149"), path},
        {QStringLiteral("write"), QStringLiteral("--lyrics-file"), dir.filePath(QStringLiteral("none.txt")), path},
        {QStringLiteral("write"), path},
        {QStringLiteral("write"), QStringLiteral("--title")},
        {QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("x"), QStringLiteral("--bogus"), path},
        {QStringLiteral("remove"), QStringLiteral("everything"), path},
        {QStringLiteral("frobnicate"), path},
    };
    // Copies each row, as the command's name is put in front of it.
    for (QStringList args : bad) {
        args.prepend(QStringLiteral("tags"));
        const auto r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(args.join(QLatin1Char(' ')));
        EXPECT_FALSE(r.err.isEmpty());
    }
    // One comparison after the loop is enough, since a change made by one of the calls would still
    // be there.
    EXPECT_EQ(readAll(path), original);

    for (const QString& sub : {QStringLiteral("show"), QStringLiteral("remove")}) {
        QStringList args = {QStringLiteral("tags"), sub};
        // remove takes the kind of tag first; without it the call would fail for that reason and
        // not for the missing files.
        if (sub == QLatin1String("remove"))
            args << QStringLiteral("all");
        const auto r = cli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(QString::fromUtf8(r.err).trimmed(), QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :("));
    }
}

TEST_F(CliTagsTest, OptionsAreHonoured)
{
    Ttagrec rec;
    rec.title = QStringLiteral("x");
    const QString ro = file(QStringLiteral("ro.mp3"), tagbytes::audio());
    // The owner loses the right to write, which is what the option set below reacts to.
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    // 35 letters are more than the 30 an ID3v1 title holds, so the full title needs a Lyrics3 tag.
    const QStringList longTitle = {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--title"),
                                   QString(35, QLatin1Char('t')), ro};

    // The trailing tags alone, as without ID3v2 writing.
    setOption(QStringLiteral("id3v2schreiben_Text"), QStringLiteral("nie"));
    // With this option on, a read-only file is refused with an error and left alone.
    setOption(QStringLiteral("achtungschreibschutz_Checked"), QStringLiteral("True"));
    auto r = cli(longTitle);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("ro.mp3: File is read-only"));
    EXPECT_EQ(readAll(ro), tagbytes::audio());
    // The file has no tags, so there is nothing to remove and its write protection is no obstacle,
    // even with the option still on.
    EXPECT_EQ(cli({QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("all"), QStringLiteral("--yes"), ro}).exitCode, 0);

    // With the option off the same command has to succeed on the same read-only file.
    setOption(QStringLiteral("achtungschreibschutz_Checked"), QStringLiteral("False"));
    setOption(QStringLiteral("lyrcstag_Checked"), QStringLiteral("False"));
    r = cli(longTitle);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // 1000 bytes of audio and the 128 of an ID3v1 tag: the title is cut to fit and the rest is not
    // stored.
    EXPECT_EQ(readAll(ro).size(), 1000 + 128); // no Lyrics3 tag
    // Writing must not leave the file writable; the protection is as it was.
    EXPECT_EQ(QFile::permissions(ro) & QFileDevice::WriteOwner, 0);

    setOption(QStringLiteral("lyrcstag_Checked"), QStringLiteral("True"));
    EXPECT_EQ(cli(longTitle).exitCode, 0);
    // "LYRICS200" is the end mark of a Lyrics3v2 tag, so switching the option back on brings the
    // tag with it.
    EXPECT_TRUE(readAll(ro).contains("LYRICS200"));
}

TEST_F(CliTagsTest, RemoveRecursively)
{
    // The same tagged bytes go into each of the three files, so only name and place decide what
    // happens to them.
    const QByteArray tagged = readAll(testutil::dataPath(QStringLiteral("tags/all-tags.mp3")));
    const QString a = file(QStringLiteral("music/a.mp3"), tagged);
    const QString b = file(QStringLiteral("music/sub/b.mp3"), tagged);
    const QString txt = file(QStringLiteral("music/notes.txt"), tagged);
    // A folder is given with -r, so both mp3 files are found, one of them a level deeper, while
    // the text file is passed over without a mask.
    auto r = cli({QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("id3v2"), QStringLiteral("--yes"), QStringLiteral("-r"),
                  dir.filePath(QStringLiteral("music"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    for (const QString& p : {a, b})
        EXPECT_FALSE(readAll(p).startsWith("ID3"));
    EXPECT_EQ(readAll(txt), tagged);
    // The mask replaces the usual choice of files: now only the text file is worked on.
    r = cli({QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("all"), QStringLiteral("--yes"), QStringLiteral("-r"),
             QStringLiteral("--mask"), QStringLiteral("*.txt"), dir.filePath(QStringLiteral("music"))});
    ASSERT_EQ(r.exitCode, 0);
    // What is left after "all" is the untagged part, 627 bytes.
    EXPECT_EQ(readAll(txt).size(), 627);
    // Still longer than the bare audio: the first run took only the ID3v2 tag, and the second must
    // not have touched mp3 files.
    EXPECT_GT(readAll(a).size(), 627);
}

TEST_F(CliTagsTest, ShowNamesFilesByCleanAbsolutePathAndKeepsEachValueOnOneLine)
{
    // Texts with every kind of character the output treats specially.
    const QByteArray lyrics = "a\\b\r\nc\rd\ne \xe4\x80 long enough to span blocks\\";
    const QString a = file(QStringLiteral("sub/a.mp3"),
                           tagbytes::audio() + tagbytes::lyrics3v2({{"LYR", lyrics}, {"IND", "10"}}) + tagbytes::id3v1Titled("T\xe9"));
    file(QStringLiteral("b.mp3"), tagbytes::audio());
    // Called directly and not through cli(), because the relative paths need the test folder as
    // working folder, the last argument. The first and third path mean the same file.
    const auto r = testutil::runCli({QStringLiteral("--settings-dir"), dir.filePath(QStringLiteral("settings")), QStringLiteral("tags"),
                                     QStringLiteral("show"), QStringLiteral("sub/a.mp3"), QStringLiteral("./sub//../b.mp3"),
                                     dir.filePath(QStringLiteral("sub/./a.mp3"))},
                                    {}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.at(0), a);
    EXPECT_EQ(lines.at(2), QStringLiteral("  title: T\u00e9"));
    // In the output a backslash is doubled, and a CR LF pair, a lone CR and a lone LF each become
    // one \n, so a value cannot break the line structure. The bytes E4 80 come out as "ä€", as in
    // Windows-1252.
    EXPECT_TRUE(lines.contains(QStringLiteral("  lyrics: a\\\\b\\nc\\nd\\ne \u00e4\u20ac long enough to span blocks\\\\")))
        << r.out.constData();
    // Three paths give three records: a file named twice is shown twice, both times under the same
    // clean path.
    EXPECT_EQ(lines.filter(QStringLiteral("tags:")).size(), 3);
    EXPECT_TRUE(lines.contains(dir.filePath(QStringLiteral("b.mp3"))));
    EXPECT_EQ(lines.count(a), 2);
}

} // namespace

// A listing reads in name order, as tag2name -r does.
TEST_F(CliTagsTest, ShowWalksAFolderInNameOrder)
{
    // Created in an order other than the alphabet, so that order of creation cannot pass for order
    // of names.
    for (const char* name : {"b.mp3", "c.mp3", "a.mp3"})
        file(QString::fromLatin1(name), tagbytes::audio());
    const auto r = cli({QStringLiteral("tags"), QStringLiteral("show"), QStringLiteral("-r"), dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // The slash and the line feed tie each search to a full path line.
    const qsizetype a = r.out.indexOf("/a.mp3\n"), b = r.out.indexOf("/b.mp3\n"), c = r.out.indexOf("/c.mp3\n");
    // indexOf gives -1 for a missing name. Testing a is enough, as b and c have to be larger.
    EXPECT_TRUE(a >= 0 && a < b && b < c) << r.out.constData();
}
