// ID3v2 tags: removal by a safe whole-file rewrite.
#include "metadata/id3v2.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::readAll;
using testutil::writeAll;

namespace {

class Id3v2Test : public ::testing::Test {
protected:
    // Each call makes a new file, f1.mp3, f2.mp3 and so on, so a file left read-only or renamed
    // does not get in the way of the next.
    QString file(const QByteArray& contents)
    {
        const QString path = dir.filePath(QStringLiteral("f%1.mp3").arg(++count));
        writeAll(path, contents);
        return path;
    }
    // Hidden and system entries are listed too, so a leftover working copy cannot be overlooked.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(Id3v2Test, RemovalKeepsExactlyWhatFollowsTheTag)
{
    const QByteArray a = tagbytes::audio(70000); // more than one copy block
    // A footer repeats the header with the mark reversed, here for a 2.4 tag with a body of 5
    // bytes. QByteArrayLiteral keeps the zeros inside it.
    const QByteArray footer = QByteArrayLiteral("3DI\x04\x00\x10\x00\x00\x00\x05");
    struct Case {
        const char* name;
        QByteArray contents;
        QByteArray after;
    };
    // Flag 0x10 means a footer in 2.4 alone, and even there its 10 bytes go only if "3DI" really
    // follows; otherwise audio would be lost. In the 2.3 case the same bytes count as file
    // contents and stay. Four bytes starting with "ID3" are too few for a header, so that file
    // passes as untagged.
    const Case cases[] = {
        {"no tag", a, a},
        {"v2.3", tagbytes::id3v2(3, 0, 300) + a, a},
        {"v2.3 with a large tag", tagbytes::id3v2(3, 0, 200000) + a, a},
        {"v2.2", tagbytes::id3v2(2, 0, 5) + a, a},
        {"v2.4 with footer", tagbytes::id3v2(4, 0x10, 5) + footer + a, a},
        {"v2.4 footer flag without a footer", tagbytes::id3v2(4, 0x10, 5) + a, a},
        {"v2.3 flag 0x10 is no footer", tagbytes::id3v2(3, 0x10, 5) + footer + a, footer + a},
        {"tag without audio", tagbytes::id3v2(3, 0, 20), {}},
        {"short file starting with ID3", QByteArray("ID3\x03"), QByteArray("ID3\x03")},
        {"empty file", {}, {}},
    };
    for (const Case& c : cases) {
        const QString path = file(c.contents);
        QString error;
        EXPECT_TRUE(removeId3v2Tag(path, false, &error)) << c.name << " " << qPrintable(error);
        EXPECT_EQ(readAll(path), c.after) << c.name;
    }
    // The rewrite works through a copy named after the file with '~' at the end; none may remain
    // after the cases above.
    EXPECT_FALSE(entries().join(QLatin1Char(' ')).contains(QLatin1Char('~')));
}

TEST_F(Id3v2Test, TagsNotUnderstoodLeaveTheFileUnchanged)
{
    QByteArray highBit = tagbytes::id3v2(3, 0, 10) + tagbytes::audio();
    // The four size bytes use 7 bits each, so their top bit must be clear. 8A is the tag's real
    // size, 10, with that bit set: masking it would give a plausible length, but the tag has to be
    // refused.
    highBit[9] = char(0x8A);
    QByteArray version255 = tagbytes::id3v2(3, 0, 10) + tagbytes::audio();
    version255[3] = char(0xFF);
    // The last case announces 100 bytes of tag in a file cut after 50, so the tag would end behind
    // the end of the file.
    for (const QByteArray& contents : {highBit, version255, tagbytes::id3v2(3, 0, 100).left(50)}) {
        const QString path = file(contents);
        QString error;
        EXPECT_FALSE(removeId3v2Tag(path, false, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readAll(path), contents);
    }
}

// A file under the copy's name that is not the start of this write (a copy
// an interrupted write of other tags left, or someone's own) is never
// replaced: it is kept under a name that says so, and the write goes on.
TEST_F(Id3v2Test, NeverReplacesAnExistingCopyName)
{
    const QByteArray audio = tagbytes::audio();
    const QString path = file(tagbytes::id3v2(3, 0, 10) + audio);
    writeAll(path + QLatin1Char('~'), "someone else's file");
    QString error;
    EXPECT_TRUE(removeId3v2Tag(path, false, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), audio);
    // The '~' name is free again: the stranger's file was moved aside, and the write's own copy
    // has taken the place of the original.
    EXPECT_FALSE(QFileInfo::exists(path + QLatin1Char('~')));
    EXPECT_EQ(readAll(path + QStringLiteral("~.interrupted")), QByteArray("someone else's file"));
}

TEST_F(Id3v2Test, ReadOnlyAndAttributes)
{
    const QByteArray contents = tagbytes::id3v2(4, 0, 10) + tagbytes::audio();
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Leaves out the bits Qt reports for the current user, which differ with the account that runs
    // the test.
    const auto userBits = ~QFileDevice::Permissions(0x0700);

    QString path = file(contents);
    QFile::setPermissions(path, readOnly);
    EXPECT_FALSE(removeId3v2Tag(path, true));
    EXPECT_EQ(readAll(path), contents);

    EXPECT_TRUE(removeId3v2Tag(path, false));
    EXPECT_EQ(readAll(path), tagbytes::audio());
    EXPECT_EQ(QFile::permissions(path) & userBits, readOnly);

    // A writable file keeps its own permissions, not a new file's defaults.
    path = file(contents);
    // An execute bit for the owner and nothing for the group: a combination a newly created file
    // would not get by default, so permissions that were not carried over show.
    const auto odd = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(path, odd);
    EXPECT_TRUE(removeId3v2Tag(path, true));
    EXPECT_EQ(QFile::permissions(path) & userBits, odd);
}

TEST_F(Id3v2Test, SymbolicLinkStaysALink)
{
    const QByteArray contents = tagbytes::id3v2(3, 0, 10) + tagbytes::audio();
    const QString target = file(contents);
    const QString link = dir.filePath(QStringLiteral("link.mp3"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(removeId3v2Tag(link, false));
    // Renaming the finished copy onto the link's own path would turn the link into a plain file
    // and leave the target tagged. The rewrite has to happen at the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), tagbytes::audio());
}

TEST_F(Id3v2Test, MissingFileOrFolder)
{
    QString error;
    EXPECT_FALSE(removeId3v2Tag(dir.filePath(QStringLiteral("nope.mp3")), false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(removeId3v2Tag(dir.path(), false));
}

TEST(Id3v2Header, Parse)
{
    const auto h = parseId3v2Header(QByteArray("ID3\x04\x00\x50\x01\x02\x03\x04", 10));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->major, 4);
    EXPECT_EQ(h->flags, 0x50);
    // Seven bits per byte: 01 02 03 04 is 1 * 2^21 + 2 * 2^14 + 3 * 2^7 + 4 = 2130308. Flags 0x50
    // are the extended header (0x40) and the footer (0x10) together. One byte short of ten, the
    // header does not parse.
    EXPECT_EQ(h->size, 2097152 + 2 * 16384 + 3 * 128 + 4);
    EXPECT_TRUE(h->footerFlag());
    EXPECT_FALSE(parseId3v2Header(QByteArray("ID3\x04\x00\x50\x01\x02\x03", 9)));
}

} // namespace
