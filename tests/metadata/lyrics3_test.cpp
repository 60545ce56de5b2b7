// Lyrics3 v1 and v2.00 tags in front of the ID3v1 tag.
#include "metadata/id3v1.h"
#include "metadata/lyrics3.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::readAll;
using testutil::writeAll;

namespace {

// Writes records with writeTag and checks the raw bytes or the record that readTag gives back, and
// also feeds readTag hand-built tags, whole and broken. file() puts given bytes into a new file in
// a temporary folder; writtenLyrics() goes through it, writes a record behind plain audio and cuts
// out what lies in front of the last 128 bytes. Expected tags are spelled out or come from the
// tagbytes helpers, not from the writer under test. The folder and the counter are all the helpers
// share, and googletest makes both anew for each test.
class Lyrics3Test : public ::testing::Test {
protected:
    QString file(const QByteArray& contents)
    {
        // The counter goes up before the name is built (f1.mp3, f2.mp3, ...), so two calls in one
        // test never write to the same file.
        const QString path = dir.filePath(QStringLiteral("f%1.mp3").arg(++count));
        writeAll(path, contents);
        return path;
    }
    // The bytes between the audio and the ID3v1 tag after writing rec.
    QByteArray writtenLyrics(const Ttagrec& rec, bool allow = true)
    {
        const QString path = file(tagbytes::audio());
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a function that returns a QByteArray.
        EXPECT_TRUE(writeTag(path, rec, false, allow));
        const QByteArray bytes = readAll(path);
        // Counts on tagbytes::audio() being 1000 bytes long. Without a Lyrics3 tag the length
        // comes to 0 and the result is empty, which is what an empty expected value in the case
        // table stands for.
        return bytes.mid(1000, bytes.size() - 1000 - 128);
    }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(Lyrics3Test, LongTitleGoesIntoAnExactV2Tag)
{
    Ttagrec rec;
    // One character more than the 30 an ID3v1 title holds, so the shortest title that needs an ETT
    // field.
    rec.title = QStringLiteral("A").repeated(31);
    const QByteArray title = QByteArray(31, 'A');
    // The six digits count from LYRICSBEGIN to the end of the last field: 11 + 10 (IND, size
    // 00002, value 00) + 8 + 31 = 60. The digits themselves and LYRICS200, 15 bytes together, are
    // not counted.
    EXPECT_EQ(writtenLyrics(rec), "LYRICSBEGIN" "IND0000200" "ETT00031" + title + "000060" "LYRICS200");

    const QString path = file(tagbytes::audio());
    ASSERT_TRUE(writeTag(path, rec, false, true));
    // The ID3v1 title starts at offset 3, behind the letters TAG, and still gets the first 30
    // bytes, for readers that know no Lyrics3.
    EXPECT_EQ(readAll(path).right(128).mid(3, 30), title.left(30));
    Ttagrec back;
    ASSERT_TRUE(readTag(path, back));
    EXPECT_EQ(back.title, rec.title);
    EXPECT_EQ(back.lyricsKind, 2);

    // Without Lyrics3 only 30 bytes survive, and an old Lyrics3 tag is gone.
    ASSERT_TRUE(writeTag(path, rec, false, false));
    // Compares the whole file, so a leftover of the tag written above, or a second ID3v1 tag,
    // would show.
    EXPECT_EQ(readAll(path), tagbytes::audio() + tagbytes::id3v1Titled(title.left(30)));
}

TEST_F(Lyrics3Test, WhatMakesALyrics3Tag)
{
    struct Case {
        const char* name;
        Ttagrec rec;
        QByteArray expected; // empty: no Lyrics3 tag
    };
    // Takes a pointer to a member and sets just that text, so each such case shows what one text
    // alone brings into the tag.
    auto with = [](auto member, const QString& v) {
        Ttagrec r;
        r.*member = v;
        return r;
    };
    Ttagrec fieldsOnly;
    // A field outside the table does not start a tag by itself; it is written only when one of the
    // record's own texts calls for a tag.
    fieldsOnly.lyrtag.fields = {{QStringLiteral("XYZ"), QStringLiteral("00001"), QStringLiteral("q")}};
    Ttagrec all;
    all.author = QStringLiteral("Au");
    all.images = QStringLiteral("c:\\a.jpg||Cover||[00:01]\r\nb.jpg||B||[  :  ]");
    all.lyrics = QStringLiteral("abc");
    all.info = QStringLiteral("In\r\nfo");
    all.title = QString(31, QLatin1Char('t'));
    all.artist = QString(32, QLatin1Char('r'));
    all.album = QString(33, QLatin1Char('l'));
    // The stored size 99999 is wrong on purpose: the written size has to come from the value. ETT
    // is already written from the long title, and AB is not a three-letter name, so neither may
    // appear in the expected tag.
    all.lyrtag.fields = {{QStringLiteral("XYZ"), QStringLiteral("99999"), QStringLiteral("xyz")},
                         {QStringLiteral("ETT"), QStringLiteral("00003"), QStringLiteral("dup")},
                         {QStringLiteral("AB"), QStringLiteral("00001"), QStringLiteral("short name")}};
    // IND is 11 in the cases with lyrics and 00 in the others. The texts of 30 and 31 characters
    // mark the limit: 30 fit into ID3v1 and give no tag, 31 give one.
    const Case cases[] = {
        {"30-byte texts", with(&Ttagrec::title, QString(30, QLatin1Char('x'))), {}},
        {"further fields alone", fieldsOnly, {}},
        {"lyrics", with(&Ttagrec::lyrics, QStringLiteral("abc")),
         tagbytes::lyrics3v2({{"IND", "11"}, {"LYR", "abc"}})},
        {"info", with(&Ttagrec::info, QStringLiteral("i")), tagbytes::lyrics3v2({{"IND", "00"}, {"INF", "i"}})},
        {"author", with(&Ttagrec::author, QStringLiteral("au")), tagbytes::lyrics3v2({{"IND", "00"}, {"AUT", "au"}})},
        {"images", with(&Ttagrec::images, QStringLiteral("im")), tagbytes::lyrics3v2({{"IND", "00"}, {"IMG", "im"}})},
        {"long artist", with(&Ttagrec::artist, QString(31, QLatin1Char('a'))),
         tagbytes::lyrics3v2({{"IND", "00"}, {"EAR", QByteArray(31, 'a')}})},
        {"long album", with(&Ttagrec::album, QString(31, QLatin1Char('a'))),
         tagbytes::lyrics3v2({{"IND", "00"}, {"EAL", QByteArray(31, 'a')}})},
        {"field order, further fields last, table names not repeated", all,
         tagbytes::lyrics3v2({{"IND", "11"},
                              {"AUT", "Au"},
                              {"IMG", "c:\\a.jpg||Cover||[00:01]\r\nb.jpg||B||[  :  ]"},
                              {"LYR", "abc"},
                              {"INF", "In\r\nfo"},
                              {"ETT", QByteArray(31, 't')},
                              {"EAR", QByteArray(32, 'r')},
                              {"EAL", QByteArray(33, 'l')},
                              {"XYZ", "xyz"}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writtenLyrics(c.rec), c.expected) << c.name;
}

TEST_F(Lyrics3Test, ReadsV2FieldsIntoTheRecord)
{
    // The fields stand in another order than the writer uses, with XYZ among the known ones, so
    // reading must go by name and not by position.
    const QByteArray v2 = tagbytes::lyrics3v2({{"IND", "11"},
                                               {"LYR", "line 1\r\nline 2"},
                                               {"XYZ", "kept"},
                                               {"ETT", "A title longer than thirty bytes"},
                                               {"AUT", QByteArray(300, 'w')},
                                               {"INF", "info"},
                                               {"IMG", "x.jpg||d||[01:02]"},
                                               {"EAR", "Artist \xe9"},
                                               {"EAL", "An album"}});
    const QString path = file(tagbytes::audio() + v2 + tagbytes::id3v1Titled("A title longer than thirty byt"));
    Ttagrec rec;
    ASSERT_TRUE(readTag(path, rec));
    EXPECT_EQ(rec.lyricsKind, 2);
    EXPECT_EQ(rec.lyrics, QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(rec.title, QStringLiteral("A title longer than thirty bytes"));
    // The author is cut to 250 characters on reading, here from 300.
    EXPECT_EQ(rec.author, QString(250, QLatin1Char('w')));
    EXPECT_EQ(rec.info, QStringLiteral("info"));
    EXPECT_EQ(rec.images, QStringLiteral("x.jpg||d||[01:02]"));
    // Byte E9 is read as Latin-1 and becomes U+00E9.
    EXPECT_EQ(rec.artist, QStringLiteral("Artist \u00e9"));
    EXPECT_EQ(rec.album, QStringLiteral("An album"));
    // Only a field that has no member of its own ends up in this list; IND and the known texts do
    // not.
    ASSERT_EQ(rec.lyrtag.fields.size(), 1);
    EXPECT_EQ(rec.lyrtag.fields[0].id, QStringLiteral("XYZ"));
    EXPECT_EQ(rec.lyrtag.fields[0].sizeText, QStringLiteral("00004"));
    EXPECT_EQ(rec.lyrtag.fields[0].value, QStringLiteral("kept"));

    // Re-writing keeps every text and the unknown field (after the table's).
    ASSERT_TRUE(writeTag(path, rec, false, true));
    Ttagrec again;
    ASSERT_TRUE(readTag(path, again));
    // Evens out the file name so that it cannot decide the comparison below.
    again.fileName = rec.fileName;
    EXPECT_EQ(again, rec);
    const QByteArray bytes = readAll(path);
    // XYZ was second in the file read; after writing it follows EAL, the last of the table's
    // fields.
    EXPECT_GT(bytes.indexOf("XYZ00004kept"), bytes.indexOf("EAL00008An album"));
}

TEST_F(Lyrics3Test, MalformedV2Tags)
{
    const QByteArray a = tagbytes::audio();
    const QByteArray v1 = tagbytes::id3v1Titled("Short");
    struct Case {
        const char* name;
        QByteArray lyrics;
        QString title;  // after reading
        QString lyricsText;
    };
    const QByteArray good = tagbytes::lyrics3v2({{"ETT", QByteArray(35, 'E')}, {"LYR", "abc"}});
    QByteArray badFieldSize = good;
    // Overwrites the five size digits of the lyrics field. The search text ends in 0 because LYR
    // alone would already match in LYRICSBEGIN. The length stays the same, so the size of the
    // whole tag is still right and only this field is broken.
    badFieldSize.replace(good.indexOf("LYR0") + 3, 5, "0000x");
    QByteArray overlong = good;
    overlong.replace(good.indexOf("LYR0") + 3, 5, "00099");
    QByteArray shortHeader = tagbytes::lyrics3v2({{"ETT", QByteArray(35, 'E')}});
    // Puts two stray bytes behind the last field, where a field header needs eight. The 15 bytes
    // skipped are the size digits and LYRICS200.
    shortHeader.insert(shortHeader.size() - 15, "LY");
    // Corrects the size so that the start marker is still found: 11 + 43 bytes of fields + 2 = 56,
    // written as 000056.
    shortHeader.replace(shortHeader.size() - 15, 6, QByteArray::number(shortHeader.size() - 15).rightJustified(6, '0'));
    // In the last two cases the true size would be 22. With 99, or with a blank among the digits,
    // the start marker is not reached and no field is used.
    const Case cases[] = {
        {"field size not a number: earlier fields stay", badFieldSize, QString(35, QLatin1Char('E')), {}},
        {"field longer than the tag", overlong, QString(35, QLatin1Char('E')), {}},
        {"field header cut short", shortHeader, QString(35, QLatin1Char('E')), {}},
        {"no LYRICSBEGIN where the size says", "LYRICSBEGINETT00003abc000099LYRICS200", QStringLiteral("Short"), {}},
        {"size not a number", "LYRICSBEGINETT00003abc00 022LYRICS200", QStringLiteral("Short"), {}},
    };
    for (const Case& c : cases) {
        Ttagrec rec;
        ASSERT_TRUE(readTag(file(a + c.lyrics + v1), rec)) << c.name;
        // The kind stays 0 even where the ETT field in front of the damage has already replaced
        // the title.
        EXPECT_EQ(rec.lyricsKind, 0) << c.name;
        EXPECT_EQ(rec.title, c.title) << c.name;
        EXPECT_EQ(rec.lyrics, c.lyricsText) << c.name;
    }
}

TEST_F(Lyrics3Test, V1TagIsReadAndRewrittenAsV2)
{
    const QString path = file(tagbytes::audio() + tagbytes::lyrics3v1("Hello") + tagbytes::id3v1Titled("T"));
    Ttagrec rec;
    ASSERT_TRUE(readTag(path, rec));
    EXPECT_EQ(rec.lyricsKind, 1);
    EXPECT_EQ(rec.lyrics, QStringLiteral("Hello"));
    ASSERT_TRUE(writeTag(path, rec, false, true));
    const QByteArray bytes = readAll(path);
    // 1128 is the audio and the ID3v1 tag together; what is left must be the v2 tag alone, with
    // nothing of the v1 tag.
    EXPECT_EQ(bytes.mid(1000, bytes.size() - 1128), tagbytes::lyrics3v2({{"IND", "11"}, {"LYR", "Hello"}}));

    // An end marker with no start marker within 5,100 bytes: kind 1, no lyrics.
    Ttagrec none;
    ASSERT_TRUE(readTag(file(tagbytes::audio() + "LYRICSEND" + tagbytes::id3v1Titled("T")), none));
    EXPECT_EQ(none.lyricsKind, 1);
    EXPECT_TRUE(none.lyrics.isEmpty());
    // The start marker lies 11 + 5090 = 5101 bytes in front of the end marker, one too many. The
    // 5089 bytes used further down make it 5100, the farthest that is found.
    const QByteArray far = "LYRICSBEGIN" + QByteArray(5090, 'x') + "LYRICSEND";
    ASSERT_TRUE(readTag(file(far + tagbytes::id3v1Titled("T")), none));
    EXPECT_TRUE(none.lyrics.isEmpty());
    const QByteArray near = "LYRICSBEGIN" + QByteArray(5089, 'x') + "LYRICSEND";
    ASSERT_TRUE(readTag(file(near + tagbytes::id3v1Titled("T")), none));
    EXPECT_EQ(none.lyrics.size(), 5089);
}

TEST_F(Lyrics3Test, OversizedInputStillReadsBack)
{
    // Five size digits hold 99,999 bytes a value, six digits 999,999 a tag:
    // longer values are cut, further fields that would overflow are left out.
    Ttagrec rec;
    rec.genre = 5;
    rec.lyrics = QString(150000, QLatin1Char('l'));
    rec.info = QString(120000, QLatin1Char('i'));
    rec.author = QString(400, QLatin1Char('a'));
    rec.images = QString(99999, QLatin1Char('m'));
    rec.title = QString(99999, QLatin1Char('t'));
    rec.artist = QString(99999, QLatin1Char('r'));
    rec.album = QString(99999, QLatin1Char('b'));
    // Six fields of full length, more than the tag has room for, with no stored size.
    for (int i = 0; i < 6; ++i)
        rec.lyrtag.fields.append({QStringLiteral("X%1Z").arg(i), {}, QString(99999, QLatin1Char('0' + i))});
    const QString path = file(tagbytes::audio());
    ASSERT_TRUE(writeTag(path, rec, false, true));
    Ttagrec back;
    ASSERT_TRUE(readTag(path, back));
    EXPECT_EQ(back.lyricsKind, 2);
    EXPECT_EQ(back.lyrics, QString(99999, QLatin1Char('l')));
    EXPECT_EQ(back.info, QString(99999, QLatin1Char('i')));
    EXPECT_EQ(back.author, QString(250, QLatin1Char('a')));
    EXPECT_EQ(back.title, rec.title);
    // 21 + 258 + 6 * 100,007 = 600,321 so far; three more further fields fit.
    ASSERT_EQ(back.lyrtag.fields.size(), 3);
    // The fields kept are the first ones, in order. Three bring the tag to 600,321 + 3 * 100,007 =
    // 900,342 bytes; a fourth would make 1,000,349, which six digits cannot hold.
    EXPECT_EQ(back.lyrtag.fields[2].id, QStringLiteral("X2Z"));
    const QByteArray bytes = readAll(path);
    // Takes off audio, ID3v1 tag, size digits and end marker, leaving the bytes that the size
    // digits count.
    EXPECT_LE(bytes.size() - 1000 - 128 - 15, lyrics3::kMaxTagBytes);
    // Writing what was read gives the same file.
    ASSERT_TRUE(writeTag(path, back, false, true));
    // The cuts happen once: values already within the limits go through a second writing
    // unchanged.
    EXPECT_EQ(readAll(path), bytes);
}

} // namespace
