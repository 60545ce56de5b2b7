// Moving to the trash when the home trash folder does not exist yet: it is
// made, and nothing lands below the current folder.
#include "platform/trash.h"
#include "testutil.h"
#include "xdghome.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Trash, AMissingHomeTrashIsMadeAndNothingLandsInTheCurrentFolder)
{
    XdgHome home;
    const QString dataHome = home.root() + QStringLiteral("/fresh/.local/share"); // does not exist
    home.set("XDG_DATA_HOME", dataHome);
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("song.mp3"));
    testutil::writeAll(file, "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QString error;
    const bool moved = platform::moveToTrash(file, &error);
    QDir::setCurrent(before);
    ASSERT_TRUE(moved) << error.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(dataHome + QStringLiteral("/Trash/files/song.mp3")));
    EXPECT_EQ(QFileInfo(dataHome + QStringLiteral("/Trash")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// The desktop reads the original path percent-encoded, as in URLs: a name
// with a blank, a percent sign or an umlaut comes back whole from the trash.
TEST(Trash, TheInfoRecordHoldsTheOriginalPathPercentEncoded)
{
    XdgHome home;
    QTemporaryDir work;
    const QString name = QString::fromUtf8("100% Hits ä.mp3");
    testutil::writeAll(work.filePath(name), "x");
    QString error;
    ASSERT_TRUE(platform::moveToTrash(work.filePath(name), &error)) << error.toStdString();
    const QByteArray info = testutil::readAll(home.dataHome() + QStringLiteral("/Trash/info/") + name
                                              + QStringLiteral(".trashinfo"));
    const QByteArray path = QFile::encodeName(work.path()) + "/100%25%20Hits%20%C3%A4.mp3";
    EXPECT_TRUE(info.startsWith(QByteArray("[Trash Info]\nPath=" + path + "\nDeletionDate="))) << info.constData();
    EXPECT_EQ(testutil::readAll(home.dataHome() + QStringLiteral("/Trash/files/") + name), "x");
}
