// The tag record against ID3v1.1 files: reading, writing, removing.
#include "metadata/genres.h"
#include "metadata/id3v1.h"
#include "metadata/tagformat.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::readAll;
using testutil::writeAll;

namespace {

class Id3v1Test : public ::testing::Test {
protected:
    // With the default name a second call in the same test gives the same path with new contents,
    // so each case starts from a fresh file and a path kept from before stays usable.
    QString file(const QByteArray& contents, const QString& name = QStringLiteral("a.mp3"))
    {
        const QString path = dir.filePath(name);
        writeAll(path, contents);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(Id3v1Test, ReadsOnlyFilesLongerThan137Bytes)
{
    // The values stand in tag order: title, artist, album, year, comment, then track and genre as
    // numbers. The tag takes 128 bytes, so 9 bytes in front make 137 and 10 make 138, one on each
    // side of the limit.
    const QByteArray tag = tagbytes::id3v1({"Title", {}, {}, {}, {}, 0, 1});
    Ttagrec rec;
    EXPECT_FALSE(readTag(file(QByteArray(9, 'a') + tag), rec)); // 137 bytes
    EXPECT_EQ(rec, Ttagrec());
    EXPECT_TRUE(readTag(file(QByteArray(10, 'a') + tag), rec)); // 138 bytes
    EXPECT_EQ(rec.title, QStringLiteral("Title"));
    EXPECT_EQ(rec.fileName, dir.filePath(QStringLiteral("a.mp3")));
}

TEST_F(Id3v1Test, ReadFailsAndClearsForMissingFolderAndUntagged)
{
    // Old values are put in first, so a read that failed without clearing the record would show.
    // The 500 bytes of audio are well past the length limit, so that case fails for want of a tag,
    // not for its size.
    Ttagrec rec;
    rec.title = QStringLiteral("stale");
    rec.genre = 5;
    rec.track = QStringLiteral("7");
    for (const QString& path : {dir.filePath(QStringLiteral("missing.mp3")), dir.path(),
                                file(tagbytes::audio(500))}) {
        EXPECT_FALSE(readTag(path, rec)) << qPrintable(path);
        EXPECT_EQ(rec, Ttagrec()) << qPrintable(path);
    }
}

TEST_F(Id3v1Test, ReadsFieldsTrimmedAtTheEndOnly)
{
    // Leading spaces belong to the value and stay, while those at the end are trimmed. Byte E4 is
    // ä in the default code page. A track byte of 0 reads as the text "0", not as an empty string.
    const QByteArray tag = tagbytes::id3v1({"  Lead  \0 ", "Art\xe4st", "Album", "1999", "Comment  ", 0, 17});
    Ttagrec rec;
    ASSERT_TRUE(readTag(file(tagbytes::audio() + tag), rec));
    EXPECT_EQ(rec.title, QStringLiteral("  Lead"));
    EXPECT_EQ(rec.artist, QStringLiteral("Art\u00e4st"));
    EXPECT_EQ(rec.album, QStringLiteral("Album"));
    EXPECT_EQ(rec.year, QStringLiteral("1999"));
    EXPECT_EQ(rec.comment, QStringLiteral("Comment"));
    EXPECT_EQ(rec.track, QStringLiteral("0"));
    EXPECT_EQ(rec.genre, 17);
    EXPECT_EQ(rec.lyricsKind, 0);
}

TEST_F(Id3v1Test, CommentAndTrackLayouts)
{
    // Offsets count from 0 within the 128-byte tag: 3 bytes of mark, three fields of 30 and a year
    // of 4 put the comment at 97. In ID3v1.1 a zero at 125 turns byte 126 into the track number;
    // otherwise all 30 bytes are comment. So 28 c's, 'x' and 5 read as a 30-character comment with
    // track "0", and a track byte of 255 must be read unsigned.
    struct Case {
        const char* name;
        QByteArray bytes97to126; // 30 bytes
        QString comment;
        QString track;
    };
    const QByteArray c28 = QByteArray(28, 'c');
    const Case cases[] = {
        {"v1.1 track", c28 + '\0' + char(5), QString(28, QLatin1Char('c')), QStringLiteral("5")},
        {"track byte 0", c28 + '\0' + '\0', QString(28, QLatin1Char('c')), QStringLiteral("0")},
        {"byte 125 not 0", c28 + 'x' + char(5), QString(28, QLatin1Char('c')) + QStringLiteral("x\u0005"),
         QStringLiteral("0")},
        {"track 255", c28 + '\0' + char(255), QString(28, QLatin1Char('c')), QStringLiteral("255")},
    };
    for (const Case& c : cases) {
        QByteArray tag = tagbytes::id3v1({});
        // Exactly 30 bytes replace 30, so the genre byte behind them stays at 127 and the tag
        // keeps its length.
        tag.replace(97, 30, c.bytes97to126);
        Ttagrec rec;
        ASSERT_TRUE(readTag(file(tagbytes::audio() + tag), rec)) << c.name;
        EXPECT_EQ(rec.comment, c.comment) << c.name;
        EXPECT_EQ(rec.track, c.track) << c.name;
    }
}

TEST_F(Id3v1Test, TrackNumberRoundTripsWith28ByteComment)
{
    const QString path = file(tagbytes::audio());
    Ttagrec rec;
    // 28 characters are the longest comment that leaves room for a track: it fills 97 to 124, the
    // zero goes to 125 and the track to 126.
    rec.comment = QString(28, QLatin1Char('k'));
    rec.track = QStringLiteral("5");
    ASSERT_TRUE(writeTag(path, rec, false, true));
    const QByteArray bytes = readAll(path);
    const QByteArray tag = bytes.right(128);
    EXPECT_EQ(tag.mid(97, 28), QByteArray(28, 'k'));
    EXPECT_EQ(tag[125], '\0');
    EXPECT_EQ(tag[126], char(5));
    Ttagrec back;
    ASSERT_TRUE(readTag(path, back));
    EXPECT_EQ(back.comment, rec.comment);
    EXPECT_EQ(back.track, QStringLiteral("5"));
}

TEST_F(Id3v1Test, CommentKeeps30BytesWithoutAValidTrack)
{
    // None of these is a usable track number: zero, empty, not a number, too large for one byte,
    // negative, or with a space in front, which is not trimmed. The comment then keeps its last
    // two bytes. Since byte 125 holds 'z' and not zero, the track reads back as "0".
    for (const QString& track : {QStringLiteral("0"), QString(), QStringLiteral("x1"), QStringLiteral("256"),
                                 QStringLiteral("999"), QStringLiteral("-3"), QStringLiteral(" 5")}) {
        const QString path = file(tagbytes::audio());
        Ttagrec rec;
        rec.comment = QString(30, QLatin1Char('z'));
        rec.track = track;
        ASSERT_TRUE(writeTag(path, rec, false, true));
        EXPECT_EQ(readAll(path).right(128).mid(97, 30), QByteArray(30, 'z')) << qPrintable(track);
        Ttagrec back;
        ASSERT_TRUE(readTag(path, back));
        EXPECT_EQ(back.comment, rec.comment) << qPrintable(track);
        EXPECT_EQ(back.track, QStringLiteral("0")) << qPrintable(track);
    }
}

TEST_F(Id3v1Test, GenreBytes)
{
    // Bytes past the table read as undefined and are written back as they
    // were, so 255 (no genre) never becomes 148, which readers of the longer
    // list take for "Abstract"; a cleared or undefined record writes 255.
    struct Case {
        int byteInFile;
        int read;
        int writtenBack;
    };
    // Bytes 255, 200 and 148 all read as genre 148 but go back as three different bytes, so the
    // byte to write cannot come from the genre number alone.
    for (const Case& c : {Case{255, 148, 255}, Case{200, 148, 200}, Case{148, 148, 148}, Case{147, 147, 147},
                          Case{0, 0, 0}}) {
        const QString path = file(tagbytes::audio() + tagbytes::id3v1({"t", {}, {}, {}, {}, 0, c.byteInFile}));
        Ttagrec rec;
        ASSERT_TRUE(readTag(path, rec));
        EXPECT_EQ(rec.genre, c.read);
        ASSERT_TRUE(writeTag(path, rec, false, true));
        // The genre is the last byte of the tag and so of the file. The cast matters where char is
        // signed: 255 would compare as -1.
        EXPECT_EQ(quint8(readAll(path).back()), c.writtenBack);
    }
    // With no tag read beforehand there is no old byte to keep, so "no genre" is written as 255.
    // The second write goes through file() again, which resets this same a.mp3; that is why path
    // still shows its result.
    const QString path = file(tagbytes::audio());
    ASSERT_TRUE(writeTag(path, Ttagrec(), false, true));
    EXPECT_EQ(quint8(readAll(path).back()), 255);
    Ttagrec undefined;
    undefined.genre = 148;
    ASSERT_TRUE(writeTag(file(tagbytes::audio()), undefined, false, true));
    EXPECT_EQ(quint8(readAll(path).back()), 255);

    // Two year writes on a file without a genre: no genre appears.
    const QString twice = file(tagbytes::audio() + tagbytes::id3v1({"t", {}, {}, "1999", {}, 0, 255}));
    // The second round reads what the first one wrote, so a genre byte that changed on the way
    // would show in the final comparison. That compares the whole tag, where only the year may
    // differ.
    for (const char* year : {"1998", "1997"}) {
        Ttagrec rec;
        ASSERT_TRUE(readTag(twice, rec));
        rec.year = QLatin1String(year);
        ASSERT_TRUE(writeTag(twice, rec, false, true));
    }
    EXPECT_EQ(readAll(twice).right(128), tagbytes::id3v1({"t", {}, {}, "1997", {}, 0, 255}));
}

TEST_F(Id3v1Test, FieldsAWriteDoesNotSetKeepTheirBytes)
{
    // Bytes Shift-JIS cannot read come back as U+FFFD and would be written
    // as '?': a genre-only write leaves them, and says nothing of them.
    const TagCodec sjis = *TagCodec::byName(QStringLiteral("Shift-JIS"));
    TagFormat format;
    format.codec = sjis;
    // The artist bytes 82 A0 are a valid Shift-JIS character, while the title and the comment each
    // hold bytes that are not. That is why the last check names those two and not the artist.
    const QByteArray oldTag = tagbytes::id3v1({"\x85\x40 odd", "\x82\xa0", {}, {}, "c\xff", 3, 255});
    const QString path = file(tagbytes::audio() + oldTag);
    Ttagrec rec;
    ASSERT_TRUE(readTag(path, rec, nullptr, format));
    // The record as it was read. Compared with it, title and comment count as unchanged, so they
    // are not reported as unencodable; without it the same record reports both.
    const Ttagrec before = rec;
    rec.genre = 17;
    ASSERT_TRUE(writeTag(path, rec, false, false, nullptr, format));
    QByteArray expected = oldTag;
    // Byte 127 is the genre. All the rest, including the track 3 and the undecodable bytes, must
    // equal the old tag.
    expected[127] = char(17);
    EXPECT_EQ(readAll(path).right(128), expected);
    EXPECT_TRUE(unencodableMembers(rec, false, sjis, &before).isEmpty());
    EXPECT_EQ(unencodableMembers(rec, false, sjis), (QStringList{QStringLiteral("title"), QStringLiteral("comment")}));
}

TEST_F(Id3v1Test, WritesFieldsCutAndZeroFilledInWindows1252)
{
    const QString path = file(tagbytes::audio());
    Ttagrec rec;
    // é becomes E9, € becomes 80 and 中, which has no place in the code page, becomes '?'.
    rec.title = QStringLiteral("Caf\u00e9 \u20ac \u4e2d");   // é and € in the code page, 中 not
    rec.artist = QString(40, QLatin1Char('a'));
    rec.year = QStringLiteral("19999");
    rec.genre = 17;
    // Neither the lost character nor the cut fields make the write fail: 40 a's become 30 and
    // "19999" becomes "1999".
    ASSERT_TRUE(writeTag(path, rec, false, false));
    const QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 1000 + 128);
    EXPECT_EQ(bytes.left(1000), tagbytes::audio());
    QByteArray expected = tagbytes::id3v1({"Caf\xe9 \x80 ?", QByteArray(30, 'a'), {}, "1999", {}, 0, 17});
    EXPECT_EQ(bytes.right(128), expected);
    Ttagrec back;
    ASSERT_TRUE(readTag(path, back));
    EXPECT_EQ(back.year, QStringLiteral("1999"));
    // What the code page could not hold is gone for good: the title reads back with a plain '?'.
    EXPECT_EQ(back.title, QStringLiteral("Caf\u00e9 \u20ac ?"));
}

TEST_F(Id3v1Test, WritingTwiceGivesTheSameBytesAsOnce)
{
    Ttagrec rec;
    // Longer than the 30-byte field, so the cut must also come out the same on the second write.
    // The lyrics add a part beside the fixed 128 bytes, which the second write has to find and
    // replace instead of adding another.
    rec.title = QString(45, QLatin1Char('T'));
    rec.lyrics = QStringLiteral("la la\r\nla");
    rec.track = QStringLiteral("3");
    rec.genre = 9;
    const QString path = file(tagbytes::audio() + tagbytes::id3v1Titled("old"));
    ASSERT_TRUE(writeTag(path, rec, false, true));
    const QByteArray once = readAll(path);
    ASSERT_TRUE(writeTag(path, rec, false, true));
    EXPECT_EQ(readAll(path), once);
    // A shorter tag after a longer one: the file is cut behind it.
    rec.title = QStringLiteral("short");
    rec.lyrics.clear();
    ASSERT_TRUE(writeTag(path, rec, false, true));
    // Comparing the whole file, not just its last 128 bytes, also catches remains of the lyrics or
    // of the longer tag between the audio and the new tag.
    EXPECT_EQ(readAll(path), tagbytes::audio() + buildId3v1(rec));
}

TEST_F(Id3v1Test, WriteCreatesNothingWhereNoFileIs)
{
    Ttagrec rec;
    rec.title = QStringLiteral("x");
    const QString missing = dir.filePath(QStringLiteral("missing.mp3"));
    QString error;
    // A missing file is an error for both writing and removing, in contrast to a file that is
    // there but has no tag, where removal succeeds.
    EXPECT_FALSE(writeTag(missing, rec, false, true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(writeTag(dir.path(), rec, false, true));
    EXPECT_FALSE(removeTrailingTags(missing, false));
}

TEST_F(Id3v1Test, ReadOnlyFiles)
{
    const QByteArray original = tagbytes::audio();
    Ttagrec rec;
    rec.title = QStringLiteral("New");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;

    // Respected: nothing changes, the call says why.
    QString path = file(original, QStringLiteral("ro1.mp3"));
    QFile::setPermissions(path, readOnly);
    QString error;
    EXPECT_FALSE(writeTag(path, rec, true, true, &error));
    EXPECT_EQ(error, QStringLiteral("File is read-only"));
    EXPECT_EQ(readAll(path), original);

    // Not respected: tagged, and read-only again afterwards, exactly as before.
    path = file(original, QStringLiteral("ro2.mp3"));
    QFile::setPermissions(path, readOnly);
    EXPECT_TRUE(writeTag(path, rec, false, true));
    EXPECT_EQ(readAll(path), original + buildId3v1(rec));
    // The mask 0x0700 takes out Qt's three "user" bits, which QFile reports for whoever runs the
    // test in addition to the owner and group bits set above. Without it the comparison would
    // depend on that account.
    EXPECT_EQ(QFile::permissions(path) & ~QFileDevice::Permissions(0x0700), readOnly);

    // Now that there is a tag to remove, a respected read-only flag refuses the call. The next
    // call ignores the flag, takes the tag off and must leave the file read-only again.
    EXPECT_FALSE(removeTrailingTags(path, true));
    EXPECT_EQ(readAll(path), original + buildId3v1(rec));
    EXPECT_TRUE(removeTrailingTags(path, false));
    EXPECT_EQ(readAll(path), original);
    EXPECT_EQ(QFile::permissions(path) & ~QFileDevice::Permissions(0x0700), readOnly);

    // A read-only file without tags is fine to "remove" from: nothing to do.
    EXPECT_TRUE(removeTrailingTags(path, true));
}

TEST_F(Id3v1Test, RemoveTrailingTagsCases)
{
    const QByteArray a = tagbytes::audio();
    const QByteArray v1 = tagbytes::id3v1Titled("t");
    const QByteArray lyr2 = tagbytes::lyrics3v2({{"IND", "00"}, {"ETT", QByteArray(40, 'e')}});
    const QByteArray lyr1 = tagbytes::lyrics3v1("Hello");
    struct Case {
        const char* name;
        QByteArray contents;
        QByteArray after;
    };
    // Where a Lyrics3 block does not check out, only the 128 bytes of the ID3v1 tag go and the
    // doubtful bytes stay. A v2 block ends in six digits that give its length from LYRICSBEGIN up
    // to those digits: "LYRICSBEGINxxx" is 14 bytes, so 000099 points into the audio and finds no
    // start there. 999999 reaches back past the beginning of the file. A file that is just a tag
    // ends up empty, although the reader ignores files that short.
    const Case cases[] = {
        {"untagged", a, a},
        {"ID3v1", a + v1, a},
        {"Lyrics3 v2 and ID3v1", a + lyr2 + v1, a},
        {"Lyrics3 v1 and ID3v1", a + lyr1 + v1, a},
        {"Lyrics3 v2 alone", a + lyr2, a},
        {"only one Lyrics3 tag per call", a + lyr1 + lyr2 + v1, a + lyr1},
        {"end marker without start", a + "LYRICSEND" + v1, a + "LYRICSEND"},
        {"v1 start further than 5100 bytes", a + "LYRICSBEGIN" + QByteArray(5100, 'l') + "LYRICSEND" + v1,
         a + "LYRICSBEGIN" + QByteArray(5100, 'l') + "LYRICSEND"},
        {"v2 size pointing elsewhere", a + "LYRICSBEGINxxx000099LYRICS200" + v1, a + "LYRICSBEGINxxx000099LYRICS200"},
        {"v2 size not digits", a + "LYRICSBEGIN000 10LYRICS200" + v1, a + "LYRICSBEGIN000 10LYRICS200"},
        {"v2 size past the start", "LYRICSBEGIN999999LYRICS200" + v1, QByteArray("LYRICSBEGIN999999LYRICS200")},
        {"tag only", v1, {}},
    };
    for (const Case& c : cases) {
        const QString path = file(c.contents);
        // An untagged file counts as success too: the call answers whether the file is now as
        // asked, not whether bytes were removed.
        EXPECT_TRUE(removeTrailingTags(path, false)) << c.name;
        EXPECT_EQ(readAll(path), c.after) << c.name;
    }
}

TEST_F(Id3v1Test, DetectsId3v2Version)
{
    struct Case {
        QByteArray head;
        int version;
    };
    // Five bytes are given by length since the revision byte is often zero. FF in either version
    // byte is not valid in ID3v2, and the mark is case-sensitive, so those three give version 0.
    for (const Case& c : {Case{QByteArray("ID3\x03\x00", 5), 3}, Case{QByteArray("ID3\x04\x00", 5), 4},
                          Case{QByteArray("ID3\xff\x00", 5), 0}, Case{QByteArray("ID3\x03\xff", 5), 0},
                          Case{QByteArray("id3\x03\x00", 5), 0}}) {
        Ttagrec rec;
        const QString path = file(c.head + tagbytes::audio());
        // No ID3v1 tag is there, so the read fails, yet the version is still filled in. It is the
        // one member a failed read is expected to set here.
        EXPECT_FALSE(readTag(path, rec));
        EXPECT_EQ(rec.id3v2Version, c.version);
        writeAll(path, c.head + tagbytes::audio() + tagbytes::id3v1Titled("x"));
        EXPECT_TRUE(readTag(path, rec));
        EXPECT_EQ(rec.id3v2Version, c.version);
    }
}

TEST(Genres, TableAndLookup)
{
    // Numbers 0 to 147 are genres and 148 is the "-" entry for none, which makes 149. Numbers
    // outside the table, such as -1 and 149, give "-" as well instead of failing.
    EXPECT_EQ(genreNames().size(), 149);
    EXPECT_EQ(genreName(-1), QStringLiteral("-"));
    EXPECT_EQ(genreName(148), QStringLiteral("-"));
    EXPECT_EQ(genreName(0), QStringLiteral("Blues"));
    EXPECT_EQ(genreName(79), QStringLiteral("Hard Rock"));
    EXPECT_EQ(genreName(123), QStringLiteral("A capella"));
    EXPECT_EQ(genreName(147), QStringLiteral("Synthpop"));
    EXPECT_EQ(genreName(149), QStringLiteral("-"));
    // The lookup ignores case but does not trim: a space at the end already means no match, which
    // is nullopt and not 148.
    EXPECT_EQ(genreByName(QStringLiteral("hard ROCK")), 79);
    EXPECT_EQ(genreByName(QStringLiteral("-")), 148);
    EXPECT_EQ(genreByName(QStringLiteral("Hard Rock ")), std::nullopt);
    // Every name finds its own number: no name appears twice.
    for (int n = 0; n < 148; ++n)
        EXPECT_EQ(genreByName(genreName(n)), n);
}

} // namespace
