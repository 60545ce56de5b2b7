#include "platform/onlinetest.h"

#include <gtest/gtest.h>

// The start-up check is skipped on a machine whose only address is the loopback.
TEST(OnlineTest, MeansAnAddressBesideTheLoopback)
{
    EXPECT_FALSE(platform::looksOnline({}));
    EXPECT_FALSE(platform::looksOnline({QHostAddress(QStringLiteral("127.0.0.1"))}));
    EXPECT_FALSE(platform::looksOnline({QHostAddress(QStringLiteral("192.168.1.5")), QHostAddress(QStringLiteral("127.0.0.1"))}));
    EXPECT_TRUE(platform::looksOnline({QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("192.168.1.5"))}));
}
