// Damaged and hostile files: every reader and remover must survive them
// (the sanitizers watch), and a file that is not understood stays unchanged.
#include "metadata/id3v1.h"
#include "metadata/id3v2.h"
#include "metadata/tagremoval.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testutil::readAll;

namespace {

// A new file each time: rewriting a file in place after truncating it makes
// some file systems flush it to disk, which would slow this test a lot.
void writeFresh(const QString& path, const QByteArray& data)
{
    QFile::remove(path);
    testutil::writeAll(path, data);
}

constexpr TagRemoval kAllCommands[] = {TagRemoval::All, TagRemoval::Id3v2, TagRemoval::Lyrics3, TagRemoval::Id3v1};

// Runs the reader and every remover on a copy of contents; returns what each
// remover left.
QList<QByteArray> exercise(const QString& path, const QByteArray& contents)
{
    QList<QByteArray> results;
    writeFresh(path, contents);
    Ttagrec rec;
    readTag(path, rec);
    for (TagRemoval what : kAllCommands) {
        writeFresh(path, contents);
        removeTagsFromFile(what, path, false);
        results.append(readAll(path));
    }
    return results;
}

TEST(TagRobustness, EveryTruncationOfATaggedFile)
{
    const QByteArray full = readAll(testutil::dataPath(QStringLiteral("tags/all-tags.mp3")));
    ASSERT_GT(full.size(), 900);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mp3"));
    for (qsizetype len = 0; len <= full.size(); ++len) {
        // Cut at the end, and cut at the front.
        for (const QByteArray& part : {full.left(len), full.right(len)}) {
            const QList<QByteArray> after = exercise(path, part);
            // Removing only ever takes bytes away from the ends.
            for (int i : {0, 1, 3})
                EXPECT_TRUE(part.contains(after[i])) << len;
        }
    }
}

TEST(TagRobustness, WholeFixtureIsUnderstood)
{
    const QByteArray full = readAll(testutil::dataPath(QStringLiteral("tags/all-tags.mp3")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mp3"));
    writeFresh(path, full);
    Ttagrec rec;
    ASSERT_TRUE(readTag(path, rec));
    EXPECT_EQ(rec.id3v2Version, 4);
    EXPECT_EQ(rec.lyricsKind, 2);
    EXPECT_EQ(rec.title, QStringLiteral("Mutagen Title"));
    EXPECT_EQ(rec.track, QStringLiteral("7"));
    EXPECT_EQ(rec.genre, 17);
    EXPECT_EQ(rec.lyrics, QStringLiteral("Hello\r\nWorld"));
    const QList<QByteArray> after = exercise(path, full);
    EXPECT_EQ(after[0].size(), 627); // "Alle": the audio alone
    EXPECT_TRUE(after[0].startsWith("\xff\xf3"));
}

TEST(TagRobustness, GarbageIsNeverChanged)
{
    QRandomGenerator rng(20240611);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.bin"));
    auto random = [&](int size) {
        QByteArray b(size, Qt::Uninitialized);
        for (char& c : b)
            c = char(rng.bounded(256));
        return b;
    };
    for (int round = 0; round < 300; ++round) {
        QByteArray g = random(int(rng.bounded(0, 3000)));
        // Markers that look like tags but do not hold together.
        switch (round % 6) {
        case 1: // an ID3v2 header whose size runs past the end
            g = QByteArray("ID3\x03\x00\x00\x00\x7f\x7f\x7f", 10) + g;
            break;
        case 2: // an ID3v2 header with a size byte out of range
            g = QByteArray("ID3\x04\x00\x00\x00\x00\x80\x01", 10) + g;
            break;
        case 3: // a Lyrics3 v2 end whose size points at no start marker
            g += "0" + QByteArray::number(rng.bounded(10000, 99999)) + "LYRICS200";
            break;
        case 4: // a Lyrics3 v1 end marker without its start
            g += "LYRICSEND";
            break;
        case 5: // a Lyrics3 v2 size that is no number
            g += "12a456LYRICS200";
            break;
        }
        if (g.size() >= 128 && g.mid(g.size() - 128, 3) == "TAG")
            g[g.size() - 128] = 'X';
        Ttagrec rec;
        writeFresh(path, g);
        EXPECT_FALSE(readTag(path, rec));
        const QList<QByteArray> after = exercise(path, g);
        for (const QByteArray& a : after)
            EXPECT_EQ(a, g) << "round " << round;
    }
}

TEST(TagRobustness, NamedPipeIsTurnedAwayWithoutHanging)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Ttagrec rec;
    QString error;
    EXPECT_FALSE(readTag(fifo, rec, &error));
    EXPECT_FALSE(error.isEmpty());
    for (TagRemoval what : kAllCommands)
        EXPECT_FALSE(removeTagsFromFile(what, fifo, false)) << int(what);
    EXPECT_FALSE(writeTag(fifo, rec, false, true));
}

} // namespace
