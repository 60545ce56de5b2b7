// Tag writes that fail (a full disk) leave the file byte for byte; files
// that take another's place keep its owner, group and mode; a copy a killed
// run left behind does not block the next run.
#include "../undo/clichild.h"
#include "config/cp1252.h"
#include "metadata/id3v1.h"
#include "metadata/id3v2.h"
#include "tagbytes.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace undotest;

namespace {

class TagWriteFailure : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir settings;
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

const QByteArray kTagged = tagbytes::id3v2(3, 0, 200) + tagbytes::audio(4000)
                           + tagbytes::lyrics3v2({{"IND", "00"}, {"LYR", "old words"}}) + tagbytes::id3v1Titled("Old");

} // namespace

// Each command given a disk that is full a little past the file's end (or,
// for a rewritten file, before its copy is complete).
TEST_F(TagWriteFailure, FullDiskLeavesTheFileAsItWas)
{
    testutil::writeAll(path(QStringLiteral("words.txt")), QByteArray(3000, 'w'));
    const struct {
        const char* what;
        QStringList args;
        qint64 limit;
    } cases[] = {
        {"longer tags", {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--lyrics-file"), path(QStringLiteral("words.txt"))},
         kTagged.size() + 100},
        {"longer title", {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--title"), QString(200, QLatin1Char('t'))},
         kTagged.size() + 100},
        {"ID3v2 removal", {QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("id3v2"), QStringLiteral("--yes")}, 1000},
    };
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("song.mp3"));
        testutil::writeAll(file, kTagged);
        QProcess cli;
        const int status = runCli(cli, settings.path(), c.args + QStringList{file}, c.limit);
        const QByteArray err = cli.readAllStandardError();
        EXPECT_EQ(status, 1) << c.what << ": " << err.constData();
        // The system's own words for the cause, not "Unknown error".
        EXPECT_TRUE(err.contains("File too large")) << c.what << ": " << err.constData();
        EXPECT_EQ(testutil::readAll(file), kTagged) << c.what;
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("song.mp3"), QStringLiteral("words.txt")})) << c.what;
    }
}

TEST_F(TagWriteFailure, RewrittenFileKeepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    const QString file = path(QStringLiteral("song.mp3"));
    testutil::writeAll(file, kTagged);
    const QByteArray name = QFile::encodeName(file);
    ASSERT_EQ(::chown(name.constData(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    QString error;
    ASSERT_TRUE(removeId3v2Tag(file, false, &error)) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_FALSE(testutil::readAll(file).startsWith("ID3"));
}

// What a run killed while copying leaves: the start of the new contents.
TEST_F(TagWriteFailure, CopyLeftByAKilledRunGivesWay)
{
    const QString file = path(QStringLiteral("song.mp3"));
    testutil::writeAll(file, kTagged);
    const QByteArray rest = kTagged.mid(210);
    testutil::writeAll(file + QLatin1Char('~'), rest.left(1500));
    QString error;
    EXPECT_TRUE(removeId3v2Tag(file, false, &error)) << error.toStdString();
    EXPECT_EQ(testutil::readAll(file), rest);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("song.mp3")});
}

// Lyrics3 size fields hold five digits: a longer text is cut, and said so.
TEST_F(TagWriteFailure, LyricsOverTheFieldSizeAreCutWithAWarning)
{
    const QString file = path(QStringLiteral("song.mp3"));
    testutil::writeAll(file, tagbytes::audio(500));
    const QByteArray words(123456, 'w');
    testutil::writeAll(path(QStringLiteral("words.txt")), words);
    QProcess cli;
    const int status = runCli(cli, settings.path(),
                              {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--lyrics-file"),
                               path(QStringLiteral("words.txt")), file});
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.contains(QStringLiteral("warning")) && err.contains(QStringLiteral("lyrics"))) << err.toStdString();
    Ttagrec tag;
    EXPECT_TRUE(readTag(file, tag));
    EXPECT_EQ(cp1252::encode(tag.lyrics).size(), 99999);
    EXPECT_TRUE(testutil::readAll(file).startsWith(tagbytes::audio(500)));
}

