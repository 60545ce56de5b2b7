// The tag journal's lines, byte for byte: journals written by earlier runs
// must stay readable, and undo must find in them exactly what it expects.
// The expected lines were worked out by hand from the format (base64, SHA-1
// in hex, the first 16 hex digits of the line's SHA-1 as its check).
#include "testutil.h"

#include "undo/tagjournal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testutil::operator""_t;

namespace {

QByteArray id3v1Titled(const QByteArray& title)
{
    QByteArray t(128, '\0');
    t.replace(0, 3, "TAG");
    t.replace(3, title.size(), title);
    t[127] = char(12);
    return t;
}

TagChange inPlaceChange()
{
    TagChange c;
    c.path = "/music/Über/01 - Ä.mp3"_t;
    c.oldSize = 5000;
    c.oldTail = id3v1Titled("Old Title");
    c.newTail = id3v1Titled("New Title");
    c.inPlace = true;
    return c;
}

// A rewrite that replaces a short head and drops the tail.
TagChange rewriteChange()
{
    TagChange c;
    c.path = "/music/Über/01 - Ä.mp3"_t;
    c.copyPath = "/music/Über/01 - Ä.mp3.mp3quillbeck-copy"_t;
    c.oldSize = 5000;
    c.oldHead = QByteArray("RIFF\x01\x02\x03\x04WAVE", 12);
    c.newHead = QByteArray("RIFF\x09\x09\x09\x09WAVE", 12);
    c.oldTail = id3v1Titled("Old Title");
    return c;
}

const QByteArray kOldTailBase64 =
    "VEFHT2xkIFRpdGxlAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAw=";
const QByteArray kEmptySha1 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";

} // namespace

TEST(TagJournalFormat, BatchAndChangeRecordsAreWrittenByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TagJournal journal(dir.filePath(QStringLiteral("mp3quillbeck-tags.log")));
    ASSERT_EQ(journal.beginBatch("[18.12.2613:45:00/music/Über/]"_t, 2, 6), 0);
    ASSERT_EQ(journal.record(inPlaceChange()), QString());
    ASSERT_EQ(journal.record(rewriteChange()), QString());
    journal.endBatch();

    QFile file(journal.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected =
        "B\t2\tWzE4LjEyLjI2MTM6NDU6MDAvbXVzaWMvw5xiZXIvXQ==\t51ce1c985a08daaf\r\n"
        "F\tP\tL211c2ljL8OcYmVyLzAxIC0gw4QubXAz\t\t5000\t0\t0\t128\t128\t" + kEmptySha1 + "\t" + kEmptySha1
        + "\t51b7ed52a0678dfcc3639324d8d0b6e9e51bca7c\t\t" + kOldTailBase64 + "\t436ee5eb7449e687\r\n"
        "F\tR\tL211c2ljL8OcYmVyLzAxIC0gw4QubXAz\tL211c2ljL8OcYmVyLzAxIC0gw4QubXAzLm1wM3F1aWxsYmVjay1jb3B5\t5000\t12\t12"
        "\t128\t0\t86e0756fe2c22d331eee72ac089925e5a4c0e94e\t67fb7f931430628df4d8a1829bfacf7507aeb03b\t" + kEmptySha1
        + "\tLUklGRgECAwRXQVZF\t" + kOldTailBase64 + "\t7196ea9554805d42\r\n";
    EXPECT_EQ(file.readAll().toStdString(), expected.toStdString());

    const QList<TagJournalBatch> batches = journal.batches();
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches.first().header, "[18.12.2613:45:00/music/Über/]"_t);
    EXPECT_EQ(batches.first().anchor, 2);
    EXPECT_EQ(batches.first().files, 2);
}

#include "undo/headdelta.h"

#include <QCryptographicHash>

namespace {

// A line sealed as the journal seals its own: anyone can make one, so what
// it says is checked against bounds and the files before it is believed.
QByteArray sealedLine(const QByteArray& body)
{
    return body + '\t' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(16) + "\r\n";
}

} // namespace

TEST(TagJournalFormat, AHeadDeltaNeverBuildsMoreThanTheHeadItStandsFor)
{
    const QByteArray newHead(64, 'n');
    EXPECT_EQ(decodeHeadDelta("Z100", newHead, 100), QByteArray(100, '\0'));
    EXPECT_EQ(decodeHeadDelta("Z100,C0:10", newHead, 110), QByteArray(100, '\0') + QByteArray(10, 'n'));
    // Forty pieces of 64 MiB each, for a head of 110 bytes: refused at the first.
    QByteArray greedy;
    for (int i = 0; i < 40; ++i)
        greedy += (i ? "," : "") + QByteArray("Z67108864");
    EXPECT_EQ(decodeHeadDelta(greedy, newHead, 110), std::nullopt);
    EXPECT_EQ(decodeHeadDelta("Z100", newHead, 99), std::nullopt);
    EXPECT_EQ(decodeHeadDelta("Z99", newHead, 100), std::nullopt);
    EXPECT_EQ(decodeHeadDelta("L" + QByteArray(4000, 'A'), newHead, 10), std::nullopt);
}

TEST(TagJournalFormat, RecordsPastTheirBoundsAndLinesPastTheJournalsAreNoRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    const QByteArray contents = QByteArray(400, 'a') + "TAG" + QByteArray(125, 'x');
    testutil::writeAll(song, contents);
    const QByteArray path = song.toUtf8().toBase64();
    const QByteArray sha1Nothing = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    QByteArray journal = sealedLine("B\t0\t" + QByteArray("[18.12.2613:45:00/x/]").toBase64());
    // Sizes whose sums would overflow, and a head larger than any tag.
    journal += sealedLine("F\tP\t" + path + "\t\t9223372036854775807\t0\t0\t9223372036854775000\t128\t" + sha1Nothing + '\t'
                          + sha1Nothing + '\t' + sha1Nothing + "\t\t");
    journal += sealedLine("F\tR\t" + path + "\t\t528\t3000000000\t0\t0\t0\t" + sha1Nothing + '\t' + sha1Nothing + '\t'
                          + sha1Nothing + "\tZ3000000000\t");
    // A line of 20 MB with no break in it.
    journal += QByteArray(20 << 20, 'F');
    const QString journalPath = dir.filePath(QStringLiteral("mp3quillbeck-tags.log"));
    testutil::writeAll(journalPath, journal);

    TagJournal j(journalPath);
    const QList<TagJournalBatch> batches = j.batches();
    ASSERT_EQ(batches.size(), 1);
    QStringList failures;
    EXPECT_EQ(j.undoLatest(&failures), TagJournal::UndoStatus::Undone);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(testutil::readAll(song), contents);
}
