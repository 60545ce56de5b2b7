// Appending to a log: created when missing, appended in order, and a clear
// message when the system refuses.
#include "ordinaryuser.h"
#include "platform/appendfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(AppendToFile, CreatesAppendsAndReportsRefusals)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("a.log"));
    EXPECT_EQ(platform::appendToFile(log, "one\r\n"), QString());
    EXPECT_EQ(platform::appendToFile(log, "two\r\n"), QString());
    EXPECT_EQ(testutil::readAll(log), "one\r\ntwo\r\n");

    EXPECT_FALSE(platform::appendToFile(dir.path(), "x").isEmpty()); // a folder
    EXPECT_FALSE(platform::appendToFile(dir.filePath(QStringLiteral("missing/a.log")), "x").isEmpty());
    QFile::setPermissions(log, QFileDevice::ReadOwner);
    {
        AsOrdinaryUser user({dir.path(), log});
        ASSERT_TRUE(user.ok());
        EXPECT_FALSE(platform::appendToFile(log, "three").isEmpty());
    }
    EXPECT_EQ(testutil::readAll(log), "one\r\ntwo\r\n");
}
