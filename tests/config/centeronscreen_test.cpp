#include "config/appfolder.h"
#include "config/centeronscreen.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(SharedHelpers, CenterOnScreenDividesTowardZero)
{
    EXPECT_EQ(centerOnScreen({1280, 800}, {335, 162}), QPoint(472, 319));
    EXPECT_EQ(centerOnScreen({100, 100}, {103, 100}), QPoint(-1, 0)); // -3/2 is -1, not -2
}

TEST(SharedHelpers, WithBackslashAppendsOneSeparator)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(withBackslash(QString()), sep);
    EXPECT_EQ(withBackslash(QStringLiteral("/music")), QStringLiteral("/music") + sep);
    EXPECT_EQ(withBackslash(QStringLiteral("/music") + sep), QStringLiteral("/music") + sep);
}
