// Moving a file to another volume: the copy gets the target's name only when
// complete, a partial copy a killed run left gives way, and nothing of
// anyone else's is replaced.
#include "platform/filemove.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Keeps the source in /dev/shm and the target in the usual temporary folder, so that a plain
// rename between them cannot work and the move has to copy.
class CrossVolumeMove : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If both folders lie on one device the tests would pass without any copying, so they are
        // skipped instead.
        struct stat a {}, b {};
        if (!from.isValid() || ::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(to.path()).constData(), &b) != 0
            || a.st_dev == b.st_dev)
            GTEST_SKIP() << "needs /dev/shm on a volume of its own";
        // Every seventh byte is replaced by its position modulo 251, so byte 252 becomes 1. A lost
        // or shifted block then shows up in the comparison, which it would not in uniform data.
        data = QByteArray(300000, 'x');
        for (int i = 0; i < data.size(); i += 7)
            data[i] = char(i % 251);
        testutil::writeAll(source(), data);
    }
    QString source() const { return from.filePath(QStringLiteral("song.mp3")); }
    QString target() const { return to.filePath(QStringLiteral("song.mp3")); }
    // Must match the name the move gives its unfinished copy, or the tests would put their
    // leftovers where the move never looks.
    QString part() const { return to.filePath(QStringLiteral(".~song.mp3.quillbeck-part")); }
    // Hidden files are included because the partial copy's name begins with a dot.
    QStringList left() const { return QDir(to.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir from{QStringLiteral("/dev/shm/quillbeck-move-XXXXXX")};
    QTemporaryDir to;
    QByteArray data;
};

TEST_F(CrossVolumeMove, CompleteCopyTakesTheNameAndTheOriginalGoes)
{
    ASSERT_EQ(platform::moveNoReplace(source(), target()), 0);
    EXPECT_EQ(testutil::readAll(target()), data);
    EXPECT_FALSE(QFile::exists(source()));
    EXPECT_EQ(left(), QStringList{QStringLiteral("song.mp3")});
}

TEST_F(CrossVolumeMove, APartialCopyOfAKilledRunGivesWay)
{
    // The leftover is a true beginning of the source, its first 100000 of 300000 bytes, unlike the
    // foreign text under the same name that the next test expects to be kept.
    testutil::writeAll(part(), data.left(100000));
    ASSERT_EQ(platform::moveNoReplace(source(), target()), 0);
    EXPECT_EQ(testutil::readAll(target()), data);
    EXPECT_EQ(left(), QStringList{QStringLiteral("song.mp3")});
}

TEST_F(CrossVolumeMove, NothingOfAnyoneElsesIsReplaced)
{
    const struct {
        QString path;
        int error;
    } cases[] = {{target(), EEXIST}, {part(), EEXIST}};
    for (const auto& c : cases) {
        testutil::writeAll(c.path, "someone's own");
        EXPECT_EQ(platform::moveNoReplace(source(), target()), c.error) << c.path.toStdString();
        EXPECT_EQ(testutil::readAll(c.path), QByteArray("someone's own"));
        EXPECT_EQ(testutil::readAll(source()), data);
        EXPECT_EQ(left(), QStringList{QFileInfo(c.path).fileName()});
        // Without this the first case's file would still block the target, and the second case
        // would get EEXIST for the wrong reason.
        QFile::remove(c.path);
    }
}

} // namespace
