// Reading many tags on several threads gives exactly what reading them one
// by one gives, in list order.
#include "metadata/id3v1.h"
#include "metadata/tagbatch.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A mix of every kind of entry, so that neighbouring records differ: tagged
// with and without Lyrics3 fields, untagged behind an ID3v2 header, missing,
// and folders.
QStringList makeFiles(const QTemporaryDir& dir, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1.mp3").arg(i, 4, 10, QLatin1Char('0')));
        paths << path;
        tagbytes::V1 v;
        v.title = "Title " + QByteArray::number(i);
        v.track = i % 256;
        v.genre = i % 150;
        switch (i % 5) {
        case 0:
            testutil::writeAll(path, tagbytes::audio() + tagbytes::id3v1(v));
            break;
        case 1:
            testutil::writeAll(path, tagbytes::audio() + tagbytes::lyrics3v2({{"LYR", "Line " + QByteArray::number(i)}, {"XYZ", "abc"}})
                                         + tagbytes::id3v1(v));
            break;
        case 2:
            testutil::writeAll(path, tagbytes::id3v2(3, 0, 20) + tagbytes::audio());
            break;
        case 3:
            break; // missing
        case 4:
            QDir().mkpath(path);
            break;
        }
    }
    return paths;
}

} // namespace

TEST(ReadTagsInOrder, MatchesReadTagForEveryFileWithAnyNumberOfThreads)
{
    QTemporaryDir dir;
    const QStringList paths = makeFiles(dir, 700); // several chunks, more than the read-ahead window
    for (const int threads : {0, 1, 2, 5}) {
        qsizetype expectedIndex = 0;
        readTagsInOrder(paths, [&](qsizetype i, const TagReading& r) {
            ASSERT_EQ(i, expectedIndex++);
            Ttagrec one;
            QString error;
            const bool has = readTag(paths.at(i), one, &error);
            EXPECT_EQ(r.hasTag, has) << i;
            EXPECT_EQ(r.error, error) << i;
            EXPECT_EQ(r.tag, one) << i;
        }, threads);
        EXPECT_EQ(expectedIndex, paths.size()) << threads;
    }
}

TEST(ReadTagsInOrder, EmptyAndShortLists)
{
    QTemporaryDir dir;
    int calls = 0;
    readTagsInOrder({}, [&](qsizetype, const TagReading&) { ++calls; });
    EXPECT_EQ(calls, 0);
    const QStringList two = makeFiles(dir, 2);
    readTagsInOrder(two, [&](qsizetype i, const TagReading& r) {
        EXPECT_EQ(r.tag.title, QStringLiteral("Title %1").arg(i));
        ++calls;
    }, 4);
    EXPECT_EQ(calls, 2);
}
