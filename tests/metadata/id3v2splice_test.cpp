// A tag write changes only the ID3v2 frames it sets: frames from other
// writers keep their bytes and flags, whatever they hold, and a tag that
// cannot be changed frame by frame is left whole with a reason.
#include "id3v2frames.h"
#include "metadata/id3v1.h"
#include "metadata/tagchange.h"
#include "metadata/tagformat.h"
#include "realfiles.h"
#include "tagbytes.h"

#include <QTemporaryDir>
#include <functional>

namespace {

using id3v2bytes::frame;
using id3v2bytes::text;

// Used for both reading and writing, so the record starts with what the ID3v2 tag holds and the
// write goes back into that tag.
TagFormat keepingId3v2()
{
    TagFormat f;
    f.readId3v2 = true;
    f.writeId3v2 = Id3v2Write::Existing;
    return f;
}

// A repeatable pattern of values from 0 to 252. It contains zeros but no FF, so nothing in it can
// look like an MPEG frame sync.
QByteArray cover(int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b += char(i * 7 % 253);
    return b;
}

QByteArray apicBody()
{
    // Laid out as encoding 0, the MIME type with its zero, picture type 3 (front cover) and an
    // empty description: 14 bytes. The length is passed because the text starts with a zero.
    return QByteArray("\0image/jpeg\0\x03\0", 14) + cover(3000);
}

// iTunes keeps its volume and gapless data in comments with a description.
QByteArray itunesComment(const QByteArray& description, const QByteArray& value)
{
    // The body is the encoding byte, a three-letter language, the description up to a zero, then
    // the value. An empty description would make it an ordinary comment.
    return frame(3, "COMM", '\0' + QByteArray("eng") + description + '\0' + value);
}

QByteArray footerTag(const QByteArray& frames)
{
    // ID3v2.4 allows no padding in a tag with a footer, hence 0. The footer is the reversed mark
    // plus the header's version, flags and size, the 7 bytes from offset 3.
    QByteArray t = id3v2bytes::tag(4, 0x10, frames, 0);
    return t + "3DI" + t.mid(3, 7);
}

// Each case is a tag, a change made to the record read from it, and the frames that change may
// touch. All other frames are compared byte for byte. With refused set, the whole tag must stay as
// it was.
struct SpliceCase {
    const char* what;
    QByteArray tag;
    std::function<void(Ttagrec&)> change;
    QList<QByteArray> setFrames; // frames the change may replace or add
    bool refused = false;
};

QList<SpliceCase> spliceCases()
{
    const auto title = [](Ttagrec& r) { r.title = QStringLiteral("New"); };
    const QByteArray tit23 = text(3, "TIT2", "Old");
    const QByteArray tit24 = text(4, "TIT2", "Old");
    // Flag bits depend on the version: 0x0040 marks encryption in 2.3 but grouping in 2.4, where
    // encryption is 0x0004. A frame that cannot be decoded is no obstacle while it is merely
    // copied, so an encrypted TXXX passes, but an encrypted or compressed TIT2 would have to be
    // changed and is refused. So are tags where an edit would touch more than frames: a checksum,
    // unsynchronisation of the whole tag, or data behind the padding. The case without padding and
    // with a 300-character title forces the tag to grow and the audio to move.
    return {
        {"a cover with the tag alter preservation flag",
         id3v2bytes::tag(3, 0, tit23 + frame(3, "APIC", apicBody(), 0x8000)), title, {"TIT2"}},
        {"a cover marked compressed over bytes that are not zlib",
         id3v2bytes::tag(3, 0, tit23 + frame(3, "APIC", id3v2bytes::bigEndian(9000, 4) + cover(500), 0x0080)), title,
         {"TIT2"}},
        {"ID3v2.3 frames the 2.4 world dropped",
         id3v2bytes::tag(3, 0,
                         tit23 + frame(3, "RVAD", QByteArray("\x03\x10\x01\x00\x01\x00\x00\x00\x00", 10))
                             + text(3, "TSIZ", "12345") + text(3, "TRDA", "4th July") + frame(3, "EQUA", "\x10\x80\x10\x00\x00")),
         title, {"TIT2"}},
        {"ID3v2.4 frames inside a 2.3 tag",
         id3v2bytes::tag(3, 0,
                         frame(3, "RVA2", QByteArray("track\0\x01\xFF\x00\x00", 10)) + tit23 + text(3, "TMOO", "calm")
                             + text(3, "TPRO", "2001 Label") + text(3, "TSST", "Side A") + text(3, "TDRL", "2001-05-01")
                             + text(3, "TDTG", "2020-01-01T10:00")),
         title, {"TIT2"}},
        {"an encrypted frame keeps its flag and bytes",
         id3v2bytes::tag(3, 0, tit23 + frame(3, "TXXX", "\x80" + cover(40), 0x0040)), title, {"TIT2"}},
        {"a grouped cover in 2.4 keeps its group byte",
         id3v2bytes::tag(4, 0, tit24 + frame(4, "APIC", "\x07" + apicBody(), 0x0040)), title, {"TIT2"}},
        {"an ID3v2.2 tag with RVA, EQU and an unknown frame stays 2.2",
         id3v2bytes::tag(2, 0,
                         text(2, "TT2", "Old") + frame(2, "RVA", "\x03\x10\x01\x00\x01\x00") + frame(2, "EQU", "\x10\x80\x10")
                             + frame(2, "XYZ", "private")),
         title, {"TT2"}},
        {"iTunes' comments are not the comment",
         id3v2bytes::tag(3, 0,
                         tit23 + itunesComment("iTunNORM", " 00000311 00000303 00001B52")
                             + itunesComment("iTunSMPB", " 00000000 00000210 0000094C")
                             + itunesComment("iTunPGAP", "0")),
         [](Ttagrec& r) {
             // This case sets a comment as well, which is stored in a COMM frame just like the
             // iTunes data beside it.
             r.title = QStringLiteral("New");
             r.comment = QStringLiteral("hello");
         },
         {"TIT2", "COMM"}},
        {"a 2.4 tag with a footer", footerTag(tit24 + text(4, "TPE1", "Artist")), title, {"TIT2"}},
        {"a 2.3 extended header without a checksum",
         id3v2bytes::tag(3, 0x40, tit23 + text(3, "TALB", "Album"), 64,
                         id3v2bytes::bigEndian(6, 4) + QByteArray(2, '\0') + id3v2bytes::bigEndian(64, 4)),
         title, {"TIT2"}},
        {"a tag grown past its padding",
         id3v2bytes::tag(3, 0, tit23 + frame(3, "APIC", apicBody()), 0),
         [](Ttagrec& r) { r.title = QString(300, QLatin1Char('t')); },
         {"TIT2"}},
        // Left whole:
        {"a tag unsynchronised as a whole", id3v2bytes::tag(3, 0x80, tit23), title, {}, true},
        {"a compressed title", id3v2bytes::tag(3, 0, frame(3, "TIT2", qCompress(QByteArray("\0Old", 4)), 0x0080)),
         title, {}, true},
        {"an extended header with a checksum",
         id3v2bytes::tag(3, 0x40, tit23, 64,
                         id3v2bytes::bigEndian(10, 4) + QByteArray("\x80\0", 2) + id3v2bytes::bigEndian(64, 4)
                             + id3v2bytes::bigEndian(0x12345678, 4)),
         title, {}, true},
        {"data behind the padding", id3v2bytes::tag(3, 0, tit23 + QByteArray(10, '\0') + "junk", 0), title, {}, true},
        {"an encrypted title in 2.4", id3v2bytes::tag(4, 0, frame(4, "TIT2", "\x80\0Old", 0x0004)), title, {}, true},
    };
}

class Id3v2Splice : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(Id3v2Splice, EveryFrameNotSetKeepsItsBytesOrTheTagStaysWhole)
{
    const QByteArray audio = tagbytes::audio(4000);
    int n = 0;
    for (const SpliceCase& c : spliceCases()) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("case%1.mp3").arg(n++));
        testutil::writeAll(path, c.tag + audio);
        Ttagrec record;
        // The record is read first so that the change lands on top of the values already in the
        // tag. The result is not checked: what matters here is the write that follows.
        readTag(path, record, nullptr, keepingId3v2());
        c.change(record);
        QString error;
        const bool written = writeTag(path, record, false, false, &error, keepingId3v2());
        const QByteArray after = testutil::readAll(path);

        // The audio is untouched and an ID3v1 tag follows it either way.
        ASSERT_GE(after.size(), audio.size() + 128);
        // The new tag's length is not known beforehand, so the parts are measured from the end:
        // 128 bytes of ID3v1, before them 4000 of audio, and whatever is left in front is the
        // ID3v2 tag.
        EXPECT_EQ(after.mid(after.size() - 128 - audio.size(), audio.size()), audio);
        EXPECT_TRUE(after.right(128).startsWith("TAG"));
        const QByteArray newTag = after.left(after.size() - 128 - audio.size());
        if (c.refused) {
            // The write reports failure although the ID3v1 tag has been written: the result speaks
            // for both tags, and the error names the one left alone.
            EXPECT_FALSE(written);
            EXPECT_TRUE(error.contains(QStringLiteral("ID3v2 tag left as it was"))) << error.toStdString();
            EXPECT_EQ(newTag, c.tag);
            continue;
        }
        ASSERT_TRUE(written) << error.toStdString();
        // Byte 3 of the header is the major version; a 2.2 or 2.3 tag must not be turned into 2.4
        // by the write.
        EXPECT_EQ(newTag.at(3), c.tag.at(3)) << "the version stays";
        // The comment set is the one without a description: iTunes' stay.
        const auto notSet = [&](const QByteArray& tag) {
            QList<id3v2bytes::Frame> frames = id3v2bytes::framesOf(tag);
            // COMM is among the set frames of the iTunes case, but frames containing "iTun" are
            // kept in the list regardless, so losing one of them fails the comparison.
            frames.removeIf([&](const id3v2bytes::Frame& f) { return c.setFrames.contains(f.id) && !f.bytes.contains("iTun"); });
            return frames;
        };
        // Both lists keep file order and hold whole frames with header, so a changed flag, a
        // changed byte or a swapped pair all count as differences.
        EXPECT_EQ(notSet(newTag), notSet(c.tag));
        const QJsonObject mutagen = realfiles::read(path);
        // A second reader has to agree with the result. The name is TIT2 even for the 2.2 case,
        // whose frame is called TT2, since mutagen maps the old names to the new ones.
        EXPECT_EQ(mutagen[QStringLiteral("TIT2")].toString(), record.title);
        if (!record.comment.isEmpty()) {
            EXPECT_EQ(mutagen[QStringLiteral("COMM")].toString(), record.comment);
        }
    }
}

} // namespace

namespace {

// Another program writes the file's tail in place the moment the rewrite has
// read it.
class WriterInBetween final : public TagChangeSink {
public:
    // Called in the middle of a write, this appends 11 bytes and then lets the write go on. The
    // local QFile closes on return, so the bytes are on disk before the writer continues.
    Verdict willChange(const TagChange& change, QString*) override
    {
        QFile f(change.path);
        EXPECT_TRUE(f.open(QIODevice::Append));
        f.write("their bytes");
        return Verdict::Write;
    }
};

TEST_F(Id3v2Splice, AFileWrittenByAnotherProgramMeanwhileKeepsTheirChange)
{
    const QString path = dir.filePath(QStringLiteral("raced.mp3"));
    // No padding, so the longer title below cannot fit in place and the file has to be rewritten
    // as a whole.
    testutil::writeAll(path, id3v2bytes::tag(3, 0, text(3, "TIT2", "Old"), 0) + tagbytes::audio());
    Ttagrec record;
    readTag(path, record, nullptr, keepingId3v2());
    record.title = QStringLiteral("A title longer than the tag's room");
    // Worked out before the write: the original bytes plus the other program's, with nothing of
    // this write, not even an ID3v1 tag.
    const QByteArray theirs = testutil::readAll(path) + "their bytes";
    WriterInBetween other;
    QString error;
    {
        // The sink is registered for the length of this block, and other is declared outside it so
        // that it lives longer than the registration.
        const TagChangeListening listening(&other);
        EXPECT_FALSE(writeTag(path, record, false, true, &error, keepingId3v2()));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("changed by another program"))) << error.toStdString();
    EXPECT_EQ(testutil::readAll(path), theirs);
    // The abandoned rewrite must also clear away its own working copy.
    EXPECT_FALSE(QFileInfo::exists(path + QLatin1Char('~')));
}

} // namespace

namespace {

// The comment eyeD3 reads: the one without a description.
QString eyed3Comment(const QString& path)
{
    QProcess p;
    // The path is passed as an argument and not pasted into the script, so it needs no quoting.
    // The script prints nothing if there is no such comment, which makes the result an empty
    // string.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, eyed3.id3\n"
                                                  "t = eyed3.id3.Tag(); t.parse(sys.argv[1])\n"
                                                  "c = t.comments.get('')\n"
                                                  "sys.stdout.write(c.text if c else '')\n"),
             path});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Id3v2Splice, OnlyTheCommentWithoutADescriptionIsTheComment)
{
    // iTunes' volume data, and a gapless flag with no text at all (which
    // TagLib alone reads as a comment without a description).
    const QByteArray tag = id3v2bytes::tag(3, 0,
                                           text(3, "TIT2", "Title") + itunesComment("iTunNORM", " 00000311 00000303")
                                               + itunesComment("iTunPGAP", ""));
    const QString path = dir.filePath(QStringLiteral("itunes.mp3"));
    testutil::writeAll(path, tag + tagbytes::audio());
    Ttagrec record;
    ASSERT_TRUE(readTag(path, record, nullptr, keepingId3v2()));
    EXPECT_EQ(record.comment, QString());
    EXPECT_EQ(eyed3Comment(path), QString());
    // The record lists the frames its values came from. The tag holds two COMM frames, yet neither
    // may count as the comment.
    EXPECT_FALSE(record.id3v2Frames.contains(QStringLiteral("COMM")));

    // Written back with an empty comment (name to tag's default): the ID3v2
    // tag stays byte for byte.
    QString error;
    ASSERT_TRUE(writeTag(path, record, false, false, &error, keepingId3v2())) << error.toStdString();
    // The tag comes first in the file, so starting with its exact bytes proves that it has neither
    // changed nor moved.
    EXPECT_TRUE(testutil::readAll(path).startsWith(tag));

    // A comment of the user's own joins them; mutagen reads it as the comment.
    record.comment = QStringLiteral("mine");
    ASSERT_TRUE(writeTag(path, record, false, false, &error, keepingId3v2())) << error.toStdString();
    const QByteArray after = testutil::readAll(path);
    // The first three frames are the old title and the two iTunes comments, in their old order;
    // the new comment stands behind them.
    EXPECT_EQ(id3v2bytes::framesOf(after).mid(0, 3), id3v2bytes::framesOf(tag));
    EXPECT_EQ(realfiles::read(path)[QStringLiteral("COMM")].toString(), record.comment);
    // Three readers are asked, mutagen, eyeD3 and readTag, because they choose among several COMM
    // frames in their own ways.
    EXPECT_EQ(eyed3Comment(path), record.comment);
    Ttagrec back;
    ASSERT_TRUE(readTag(path, back, nullptr, keepingId3v2()));
    EXPECT_EQ(back.comment, record.comment);
}

} // namespace

namespace {

// A 2.3 tag's year stands in TYER: read from it, named as it, and written
// back into it (no TDRC added beside it).
TEST_F(Id3v2Splice, A23YearIsReadNamedAndWrittenAsTyer)
{
    const QString path = dir.filePath(QStringLiteral("tyer.mp3"));
    testutil::writeAll(path, id3v2bytes::tag(3, 0, text(3, "TIT2", "Title") + text(3, "TYER", "1999")) + tagbytes::audio());
    Ttagrec record;
    ASSERT_TRUE(readTag(path, record, nullptr, keepingId3v2()));
    EXPECT_EQ(record.year, QStringLiteral("1999"));
    // The record names the frame really present in the file, TYER, and not the 2.4 name for the
    // same value.
    EXPECT_EQ(record.id3v2Frames, (QStringList{QStringLiteral("TIT2"), QStringLiteral("TYER")}));
    record.year = QStringLiteral("2001");
    QString error;
    ASSERT_TRUE(writeTag(path, record, false, false, &error, keepingId3v2())) << error.toStdString();
    QList<QByteArray> ids;
    for (const id3v2bytes::Frame& f : id3v2bytes::framesOf(testutil::readAll(path)))
        ids << f.id;
    // Comparing the complete list shows both that TYER was reused and that no TDRC was added.
    EXPECT_EQ(ids, (QList<QByteArray>{"TIT2", "TYER"}));
    // mutagen turns a 2.3 year into TDRC while loading, so the value appears under that name
    // although the file holds TYER.
    EXPECT_EQ(realfiles::read(path)[QStringLiteral("TDRC")].toString(), QStringLiteral("2001"));
}

} // namespace
