// ID3v2 tags of today's files, written by outside tools: read into the tag
// record, kept in step when tags are written (version, other frames and audio
// untouched), and the ID3v1 code page.
#include "metadata/id3v1.h"
#include "metadata/mpegfile.h"
#include "metadata/tagformat.h"
#include "realfiles.h"
#include "tagbytes.h"

#include <QTemporaryDir>

namespace {

// Builds a format with ID3v2 reading switched on and the given write mode; members not set here
// keep TagFormat's defaults. Reading has to be asked for: the first test shows that readTag
// without a format returns no ID3v2 frames.
TagFormat readingId3v2(Id3v2Write write = Id3v2Write::Existing)
{
    TagFormat f;
    f.readId3v2 = true;
    f.writeId3v2 = write;
    return f;
}

// An ID3v2.2 tag laid out by hand (no tool writes 2.2 any more): three-letter
// frame names, three-byte sizes; TT2 in UTF-16 with a byte-order mark.
QByteArray id3v22Tag()
{
    // The size is written high byte first and counts the body alone, not the six bytes of name and
    // size before it: an 11-byte body gives 00 00 0B. char() keeps just the low eight bits of each
    // shifted value.
    const auto frame = [](const char* id, const QByteArray& body) -> QByteArray {
        const qsizetype n = body.size();
        return QByteArray(id) + char(n >> 16) + char(n >> 8) + char(n) + body;
    };
    // 01 announces UTF-16 with a byte-order mark, and FF FE makes it little-endian, so the loop
    // below has to append the low byte first: U+041A goes out as 1A 04. The high byte is wrapped
    // in a QByteArray because two chars joined with + would be added as integers.
    QByteArray title("\x01\xFF\xFE", 3);
    for (QChar c : QStringLiteral("Zw\u00f6lf \u041a\u0438\u043d\u043e"))
        title += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    // Every Latin-1 body starts with a zero encoding byte, at which a QByteArray built without a
    // length would end, so the lengths are given and must follow the text: 1 + 10 for "Old
    // Artist". The literals before digits are split because \x00 would otherwise take "1999" into
    // the escape.
    QByteArray body = frame("TT2", title) + frame("TP1", QByteArray("\x00Old Artist", 11))
                      + frame("TAL", QByteArray("\x00Twenty-Two", 11)) + frame("TYE", QByteArray("\x00" "1999", 5))
                      + frame("TRK", QByteArray("\x00" "03/09", 6)) + frame("TCO", QByteArray("\x00(17)", 5));
    // Padding: a zero where the next frame name would start ends the list of frames. It counts
    // towards the tag size and gives a later write room to grow in place.
    body.append(64, '\0');
    // The tag size is stored seven bits to a byte, so that no size byte has its top bit set, and
    // leaves out the ten-byte header. Here the frames take 97 bytes and the padding 64; 161 is 1 *
    // 128 + 33, stored as 00 00 01 21.
    return QByteArray("ID3\x02\x00\x00", 6) + char((body.size() >> 21) & 0x7F) + char((body.size() >> 14) & 0x7F)
           + char((body.size() >> 7) & 0x7F) + char(body.size() & 0x7F) + body;
}

// Gives each test its own temporary folder, which goes away with the files in it when the test
// ends. Tests start from one encoded MP3 and change copies of it, so the bytes of audio() can
// serve as the untagged reference throughout a test.
class Id3v2Tags : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // QFile::copy does not overwrite an existing file, so a name may be used just once within a
    // test; a second use would hand back the earlier file with whatever was written to it.
    QString copyOf(const QString& path, const QString& name)
    {
        const QString to = dir.filePath(name);
        QFile::copy(path, to);
        return to;
    }
    // Encodes on the first call and returns the same path afterwards, which spares a test several
    // encoder runs. googletest makes a new fixture for each test, so the result is not shared
    // between tests.
    QString audio()
    {
        if (audio_.isEmpty())
            audio_ = realfiles::encode(dir.path(), QStringLiteral("plain.mp3"));
        return audio_;
    }
    // Tags the copy in place through realfiles, not through writeTag, so that the starting tag
    // doesn't depend on the code being tested.
    QString tagged(const QString& name, const realfiles::Tags& t)
    {
        const QString path = copyOf(audio(), name);
        realfiles::tag(path, t);
        return path;
    }

private:
    QString audio_;
};

// The values are picked to differ from what the record shows: the date comes back as 1988 and the
// track as 5, without its total. The ID3v1 title is a text of its own, so a test can tell which of
// the two tags a title was read from.
realfiles::Tags cyrillic24()
{
    realfiles::Tags t;
    t.version = 4;
    t.title = QStringLiteral("\u041a\u0438\u043d\u043e \u0413\u0440\u0443\u043f\u043f\u0430 \u043a\u0440\u043e\u0432\u0438 \u2013 a title well past thirty bytes");
    t.artist = QStringLiteral("\u0412\u0438\u043a\u0442\u043e\u0440 \u0426\u043e\u0439");
    t.album = QStringLiteral("\u0410\u043b\u044c\u0431\u043e\u043c");
    t.year = QStringLiteral("1988-01-05");
    t.track = QStringLiteral("5/12");
    t.genre = QStringLiteral("Rock");
    t.comment = QStringLiteral("\u043a\u043e\u043c\u043c\u0435\u043d\u0442");
    t.pictureBytes = 40000;
    t.withId3v1 = true;
    t.id3v1Title = QStringLiteral("v1 title");
    return t;
}

// The counterpart to cyrillic24: version 2.3, a track without a total, a year without month and
// day, and no ID3v1 tag asked for.
realfiles::Tags japanese23()
{
    realfiles::Tags t;
    t.version = 3;
    t.title = QStringLiteral("\u65e5\u672c\u8a9e\u306e\u30bf\u30a4\u30c8\u30eb");
    t.artist = QStringLiteral("\u00c4rtist");
    t.album = QStringLiteral("Album 2.3");
    t.year = QStringLiteral("2001");
    t.track = QStringLiteral("7");
    t.genre = QStringLiteral("Jpop");
    return t;
}

TEST_F(Id3v2Tags, EveryVersionAndEncodingIsReadAtFullLength)
{
    const QString v22 = dir.filePath(QStringLiteral("v22.mp3"));
    // An ID3v2 tag stands at the front of the file, so putting its bytes before the plain audio is
    // enough to make a 2.2 file.
    testutil::writeAll(v22, id3v22Tag() + testutil::readAll(audio()));
    // What the record should hold, which is not always the frame's text: the year is cut to four
    // digits, "03/09" becomes "3", and the genre is an ID3v1 number, so "Rock" and the 2.2 form
    // "(17)" both give 17.
    struct Case {
        QString path;
        int version;
        bool hasId3v1;
        QString title, artist, album, year, track;
        int genre;
        QString comment;
    } cases[] = {
        {tagged(QStringLiteral("v24.mp3"), cyrillic24()), 4, true, cyrillic24().title, cyrillic24().artist,
         cyrillic24().album, QStringLiteral("1988"), QStringLiteral("5"), 17, cyrillic24().comment},
        {tagged(QStringLiteral("v23.mp3"), japanese23()), 3, false, japanese23().title, japanese23().artist,
         japanese23().album, QStringLiteral("2001"), QStringLiteral("7"), 146, QString()},
        {v22, 2, false, QStringLiteral("Zw\u00f6lf \u041a\u0438\u043d\u043e"), QStringLiteral("Old Artist"),
         QStringLiteral("Twenty-Two"), QStringLiteral("1999"), QStringLiteral("3"), 17, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Ttagrec tag;
        ASSERT_TRUE(readTag(c.path, tag, nullptr, readingId3v2()));
        EXPECT_EQ(tag.id3v2Version, c.version);
        EXPECT_EQ(tag.hasId3v1, c.hasId3v1);
        EXPECT_EQ(tag.title, c.title);
        EXPECT_EQ(tag.artist, c.artist);
        EXPECT_EQ(tag.album, c.album);
        EXPECT_EQ(tag.year, c.year);
        EXPECT_EQ(tag.track, c.track);
        EXPECT_EQ(tag.genre, c.genre);
        EXPECT_EQ(tag.comment, c.comment);
        EXPECT_EQ(tag.fileName, c.path);
        // The frames named as the file holds them.
        EXPECT_TRUE(c.version != 2 || tag.id3v2Frames.startsWith(QStringLiteral("TT2"))) << tag.id3v2Frames.join(u' ').toStdString();
        // Read these as "if the version is 2, then": for the other versions the left side is
        // already true and the check passes.
        EXPECT_TRUE(c.version != 2 || tag.id3v2Frames.contains(QStringLiteral("TYE")));
        EXPECT_TRUE(c.version != 3 || tag.id3v2Frames.contains(QStringLiteral("TDRC"))) << "as mutagen wrote it";
        EXPECT_TRUE(c.version != 4 || tag.id3v2Frames.contains(QStringLiteral("TDRC")));

        // Without ID3v2 reading: exactly the trailing tags, as before.
        Ttagrec plain;
        // Without a format the result depends on the trailing tags alone, so readTag returns false
        // for the 2.3 and 2.2 files although they have an ID3v2 tag, and the title stays empty.
        EXPECT_EQ(readTag(c.path, plain), c.hasId3v1);
        EXPECT_TRUE(plain.id3v2Frames.isEmpty());
        EXPECT_EQ(plain.title, c.hasId3v1 ? QStringLiteral("v1 title") : QString());
    }
}

TEST_F(Id3v2Tags, WritingKeepsTheVersionOtherFramesAndAudio)
{
    for (const realfiles::Tags& t : {cyrillic24(), japanese23()}) {
        const QString path = tagged(QStringLiteral("w%1.mp3").arg(t.version), t);
        SCOPED_TRACE(path.toStdString());
        // Both snapshots must be taken before writeTag, which changes this same file. The frames
        // are read through realfiles, so a mistake shared by readTag and writeTag can't cancel
        // itself out.
        const QByteArray before = testutil::readAll(path);
        const QJsonObject old = realfiles::read(path);
        Ttagrec tag;
        ASSERT_TRUE(readTag(path, tag, nullptr, readingId3v2()));
        // Just these two members change; the others go back as they were read, shortened year and
        // track included. The write has to notice that they still match the frames and leave those
        // alone. U+0416 has no place in Windows-1252, which the ID3v1 check at the end relies on.
        tag.title = QStringLiteral("Neuer Titel \u0416");
        tag.track = QStringLiteral("9");
        QString error;
        ASSERT_TRUE(writeTag(path, tag, false, true, &error, readingId3v2())) << error.toStdString();

        const QJsonObject now = realfiles::read(path);
        EXPECT_EQ(now[QStringLiteral("version")], old[QStringLiteral("version")]);
        EXPECT_EQ(now[QStringLiteral("TIT2")].toString(), tag.title);
        // The track count of "5/12" stays; a plain number stays plain.
        EXPECT_EQ(now[QStringLiteral("TRCK")].toString(),
                  t.track.contains(QLatin1Char('/')) ? QStringLiteral("9/12") : QStringLiteral("9"));
        // A frame missing from both reads compares equal, as two undefined values, so one list
        // serves both files whatever frames they carry.
        for (const char* same : {"TPE1", "TALB", "TCON", "COMM", "TXXX:replaygain_track_gain", "APIC"})
            EXPECT_EQ(now[QLatin1String(same)], old[QLatin1String(same)]) << same;
        // A full date the record shows as its year stays the full date.
        EXPECT_EQ(now[QStringLiteral("TDRC")], old[QStringLiteral("TDRC")]);
        // The audio is compared by itself because the tags around it may change in length and move
        // it within the file.
        EXPECT_EQ(realfiles::audioOf(testutil::readAll(path)), realfiles::audioOf(before));
        EXPECT_EQ(realfiles::ffprobe(path).title, tag.title);
        // The ID3v1 tag holds what Windows-1252 can of it.
        EXPECT_TRUE(testutil::readAll(path).right(128).startsWith("TAGNeuer Titel ?"));
    }
}

TEST_F(Id3v2Tags, WriteModesDecideWhetherAFileGetsAnId3v2Tag)
{
    Ttagrec tag;
    tag.title = QStringLiteral("Title");
    tag.artist = QStringLiteral("\u0426\u043e\u0439");
    tag.track = QStringLiteral("3");
    tag.genre = 17;
    // The source file has no ID3v2 tag, so Existing must behave like Never here, and just Always
    // may add one. newMajor then chooses between 2.3 and 2.4.
    const struct {
        Id3v2Write mode;
        bool getsId3v2;
        int newMajor;
    } cases[] = {{Id3v2Write::Never, false, 3}, {Id3v2Write::Existing, false, 3}, {Id3v2Write::Always, true, 3},
                 {Id3v2Write::Always, true, 4}};
    for (const auto& c : cases) {
        // The version is part of the name because two cases share the mode Always and would
        // otherwise meet in one file.
        const QString path = copyOf(audio(), QStringLiteral("mode%1_%2.mp3").arg(int(c.mode)).arg(c.newMajor));
        const QByteArray before = testutil::readAll(path);
        TagFormat format = readingId3v2(c.mode);
        format.newId3v2Major = c.newMajor;
        ASSERT_TRUE(writeTag(path, tag, false, true, nullptr, format));
        const QByteArray after = testutil::readAll(path);
        EXPECT_EQ(after.startsWith("ID3"), c.getsId3v2) << int(c.mode);
        // The source is audio from its first byte to its last, so once the added tags are taken
        // off, the whole original must be left.
        EXPECT_EQ(realfiles::audioOf(after), before);
        if (c.getsId3v2) {
            const QJsonObject t = realfiles::read(path);
            EXPECT_EQ(t[QStringLiteral("version")].toString(), QStringLiteral("2.%1").arg(c.newMajor));
            EXPECT_EQ(t[QStringLiteral("TPE1")].toString(), tag.artist);
            EXPECT_EQ(t[QStringLiteral("TRCK")].toString(), QStringLiteral("3"));
            EXPECT_EQ(t[QStringLiteral("TCON")].toString(), QStringLiteral("Rock"));
        }
    }
    // "Never" leaves an existing ID3v2 tag byte for byte.
    const QString path = tagged(QStringLiteral("never.mp3"), japanese23());
    // The ID3v2 tag begins at byte 0, so its header and start lie in this sample. The record
    // written next has a different title and artist from the file's, so there is something a
    // rewrite would change.
    const QByteArray head = testutil::readAll(path).left(300);
    ASSERT_TRUE(writeTag(path, tag, false, true, nullptr, readingId3v2(Id3v2Write::Never)));
    EXPECT_EQ(testutil::readAll(path).left(300), head);
}

TEST_F(Id3v2Tags, Id3v1TextsInTheChosenCodePage)
{
    const TagCodec cp1251 = *TagCodec::byName(QStringLiteral("windows-1251"));
    const QString path = copyOf(audio(), QStringLiteral("cp.mp3"));
    Ttagrec tag;
    tag.title = QStringLiteral("\u041a\u0438\u043d\u043e");
    TagFormat format;
    format.codec = cp1251;
    ASSERT_TRUE(writeTag(path, tag, false, true, nullptr, format));
    // What Windows wrote for Cyrillic, read by the reference encoder.
    const QByteArray expected = realfiles::python(QStringLiteral("sys.stdout.buffer.write(sys.argv[1].encode('cp1251'))"),
                                                  {tag.title});
    // The ID3v1 tag is the last 128 bytes: "TAG" takes three, then the title begins. Four Cyrillic
    // letters are four bytes in this code page, hence mid(3, 4).
    EXPECT_EQ(testutil::readAll(path).right(128).mid(3, 4), expected);
    Ttagrec back;
    ASSERT_TRUE(readTag(path, back, nullptr, format));
    EXPECT_EQ(back.title, tag.title);
    ASSERT_TRUE(readTag(path, back));
    EXPECT_EQ(back.title, QStringLiteral("\u00ca\u00e8\u00ed\u00ee")); // as Windows-1252 sees those bytes
    // The default codec is Windows-1252, which has no Cyrillic; title is the one member set, so it
    // is the one reported.
    EXPECT_EQ(unencodableMembers(tag, true, TagCodec()), QStringList{QStringLiteral("title")});
    EXPECT_TRUE(unencodableMembers(tag, true, cp1251).isEmpty());

    // A double-byte code page never cuts a character in half: 20 kanji are
    // 40 bytes, of which 15 whole ones fit the 30-byte field.
    const TagCodec sjis = *TagCodec::byName(QStringLiteral("Shift-JIS"));
    tag.title = QString(20, QChar(0x65E5));
    format.codec = sjis;
    // The title must come from the 30-byte ID3v1 field for the cut to show; an ID3v2 frame could
    // hold all 20 characters.
    format.readId3v2 = false;
    ASSERT_TRUE(writeTag(path, tag, false, false, nullptr, format));
    ASSERT_TRUE(readTag(path, back, nullptr, format));
    EXPECT_EQ(back.title, QString(15, QChar(0x65E5)));

    // A lyrics-sized text: the longest run of whole characters that fits,
    // with a surrogate pair at the cut kept whole or left out whole.
    const QString kanji(60000, QChar(0x65E5));
    // The odd limit falls inside a character: 49999 kanji take 99998 bytes, and the one byte left
    // over must stay unused.
    EXPECT_EQ(sjis.encodeField(kanji, 99999), sjis.encode(kanji.left(49999)));
    const QString pairAtCut = QString(3, QChar(0x65E5)) + QString::fromUcs4(U"\U0002000B") + QStringLiteral("ab");
    bool lossy = false;
    // Three kanji use six of the seven bytes. The pair is QChars 3 and 4, so left(5) ends just
    // behind it, while left(4) would split it.
    const QByteArray cut = sjis.encodeField(pairAtCut, 7, &lossy);
    EXPECT_EQ(cut, sjis.encode(pairAtCut.left(5)));
}

TEST_F(Id3v2Tags, StreamInfoPassesOverTheTagAndAgreesWithFfprobe)
{
    for (const bool vbr : {false, true}) {
        const QString plain = realfiles::encode(dir.path(), QStringLiteral("s%1.mp3").arg(vbr), vbr);
        for (const int picture : {0, 5000, 120000}) {
            const QString path = copyOf(plain, QStringLiteral("s%1_%2.mp3").arg(vbr).arg(picture));
            // An MPEG frame header starts with eleven set bits, and FF FE has them too, so a
            // search that looked for frames inside the tag could stop at a text value. The picture
            // sizes vary how far the audio lies from the start.
            realfiles::Tags t = japanese23(); // UTF-16 text, FF FE in front of every value
            t.pictureBytes = picture;
            realfiles::tag(path, t);
            SCOPED_TRACE(path.toStdString());
            const realfiles::Probe probe = realfiles::ffprobe(path);
            ASSERT_EQ(probe.codec, QStringLiteral("mp3"));
            TMPEGData info;
            ASSERT_EQ(readMpegInfo(path, info), 0);
            EXPECT_EQ(info.layer, 3);
            EXPECT_EQ(info.version, 1);
            EXPECT_EQ(info.sampleRate, probe.sampleRate);
            // info.bitrate is in kbit/s and ffprobe's in bit/s. The five per cent leaves room for
            // averaging: at 128 kbit/s it is 6.4 either way.
            EXPECT_NEAR(double(info.bitrate * 1000), probe.bitrate, probe.bitrate * 0.05);
            EXPECT_NEAR(double(info.duration), probe.duration, 1.0);
        }
    }
}

} // namespace

// Name to tag on files without any tag, with the options as they come: the
// names' whole text in a new ID3v2.3 tag (ID3v1 holds what it can), and
// undo gives every file back.
TEST_F(Id3v2Tags, NameToTagGivesUntaggedFilesAUnicodeTagByDefault)
{
    // Both runs must get the same settings folder, since undo is a separate call that learns of
    // the first one through what is kept there. A temporary one also keeps the user's own settings
    // out of the test.
    QTemporaryDir settings;
    const QString cyrillic = copyOf(audio(), QStringLiteral("\u0412\u0438\u043a\u0442\u043e\u0440 \u0426\u043e\u0439 - "
                                                            "\u0413\u0440\u0443\u043f\u043f\u0430 \u043a\u0440\u043e\u0432\u0438.mp3"));
    const QString longTitle = QStringLiteral("Band - A Title Of Forty-Seven Bytes, Longer Than Thirty");
    const QString latin = copyOf(audio(), longTitle + QStringLiteral(".mp3"));
    const QString japanese = copyOf(audio(), QStringLiteral("\u65e5\u672c\u306e\u30d0\u30f3\u30c9 - \u30bf\u30a4\u30c8\u30eb.mp3"));
    // One snapshot is enough for the undo checks, as the files are all copies of the same audio.
    const QByteArray before = testutil::readAll(latin);
    const auto run = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("name2tag"),
                                       QStringLiteral("--pattern"), QStringLiteral("%K - %S"), QStringLiteral("--yes"),
                                       cyrillic, latin, japanese});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    for (const QString& path : {cyrillic, latin, japanese}) {
        SCOPED_TRACE(path.toStdString());
        const QJsonObject t = realfiles::read(path);
        EXPECT_EQ(t[QStringLiteral("version")].toString(), QStringLiteral("2.3"));
        const QString name = QFileInfo(path).completeBaseName();
        // The expected values come from the file name: the artist is the part before the first " -
        // ", the title everything after it. The hyphen in "Forty-Seven" has no spaces around it
        // and so doesn't split.
        EXPECT_EQ(t[QStringLiteral("TPE1")].toString(), name.section(QStringLiteral(" - "), 0, 0));
        EXPECT_EQ(t[QStringLiteral("TIT2")].toString(), name.section(QStringLiteral(" - "), 1));
        EXPECT_TRUE(testutil::readAll(path).right(128).startsWith("TAG"));
    }
    const auto undo = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_EQ(testutil::readAll(latin), before);
    EXPECT_EQ(testutil::readAll(cyrillic), before);
}

// "ID3v1 Tag schreiben": always, only into files that have one, or never.
// Where none is written the trailing tags stay byte for byte; a Lyrics3 tag
// still brings its ID3v1 tag.
TEST_F(Id3v2Tags, TheId3v1OptionDecidesWhetherTheTrailingTagsAreWritten)
{
    const QByteArray sound = testutil::readAll(audio());
    const QByteArray oldV1 = tagbytes::id3v1Titled("Old");
    // Existing follows hasId3v1, and Never holds even for a file that has the tag. The last row is
    // the exception: the Lyrics3 tag needs an ID3v1 tag behind it, so one is written in spite of
    // Never.
    struct Case {
        Id3v1Write mode;
        bool hasId3v1;
        bool longInfo; // a Lyrics3 tag is needed
        bool written;
    } cases[] = {
        {Id3v1Write::Always, false, false, true},   {Id3v1Write::Always, true, false, true},
        {Id3v1Write::Existing, false, false, false}, {Id3v1Write::Existing, true, false, true},
        {Id3v1Write::Never, false, false, false},    {Id3v1Write::Never, true, false, false},
        {Id3v1Write::Never, false, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The front of the file may change in one mode and not in the other; the rule for the
        // trailing tags must hold in both.
        for (const Id3v2Write id3v2 : {Id3v2Write::Never, Id3v2Write::Always}) {
            const QString path = dir.filePath(QStringLiteral("v1_%1_%2.mp3").arg(n).arg(int(id3v2)));
            // With ID3v2 always, an ID3v2 tag with room: written in place.
            const QByteArray before = (id3v2 == Id3v2Write::Always ? id3v22Tag() : QByteArray()) + sound
                                      + (c.hasId3v1 ? oldV1 : QByteArray());
            testutil::writeAll(path, before);
            Ttagrec tag;
            tag.title = QStringLiteral("New");
            if (c.longInfo)
                tag.info = QString(40, QLatin1Char('i'));
            TagFormat format = readingId3v2(id3v2);
            format.writeId3v1 = c.mode;
            QString error;
            ASSERT_TRUE(writeTag(path, tag, false, true, &error, format)) << error.toStdString();
            const QByteArray after = testutil::readAll(path);
            EXPECT_EQ(after.right(128).startsWith("TAGNew"), c.written);
            if (!c.written) {
                // Compared from the end, because an ID3v2 tag may stand in front. The old tag must
                // still be there if the file had one, and nothing may follow the sound if it had
                // none.
                const QByteArray kept = sound + (c.hasId3v1 ? oldV1 : QByteArray());
                EXPECT_TRUE(after.endsWith(kept)) << int(id3v2);
            }
            // LYRICS200 is the mark that closes a Lyrics3 v2 tag, so it may appear just in the
            // case with the 40-character info.
            EXPECT_EQ(after.contains("LYRICS200"), c.longInfo);
        }
        ++n;
    }
}
