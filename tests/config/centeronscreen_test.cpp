#include "config/appfolder.h"
#include "config/centeronscreen.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(SharedHelpers, CenterOnScreenDividesTowardZero)
{
    EXPECT_EQ(centerOnScreen({1280, 800}, {335, 162}), QPoint(472, 319));
    EXPECT_EQ(centerOnScreen({100, 100}, {103, 100}), QPoint(-1, 0)); // -3/2 is -1, not -2
}

// A window comes back whole on the free area of the screen it opens on.
TEST(SharedHelpers, WindowsAreFittedOnTheFreeAreaOfTheScreen)
{
    const QRect screen800(0, 0, 800, 600);
    const QRect withPanel(0, 27, 1280, 873); // a panel along the top
    struct Case {
        QRect window;
        QRect available;
        QRect expected;
    } cases[] = {
        {{-110, -10, 1024, 700}, screen800, {0, 0, 800, 600}},    // saved on a larger screen
        {{100, 50, 400, 300}, screen800, {100, 50, 400, 300}},     // fits: stays
        {{600, 500, 400, 300}, screen800, {400, 300, 400, 300}},   // over the right and bottom edge: moved in
        {{100, 0, 600, 400}, withPanel, {100, 27, 600, 400}},      // under the panel: moved below it
        {{2000, 100, 600, 400}, withPanel, {680, 100, 600, 400}},  // on a screen that is gone
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedOnScreen(c.window, c.available), c.expected) << c.window.x() << ',' << c.window.y();
    EXPECT_EQ(centredOnScreen({1024, 700}, screen800), QRect(0, 0, 800, 600));
    EXPECT_EQ(centredOnScreen({400, 300}, withPanel), QRect(440, 313, 400, 300));
}

TEST(SharedHelpers, WithBackslashAppendsOneSeparator)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(withBackslash(QString()), sep);
    EXPECT_EQ(withBackslash(QStringLiteral("/music")), QStringLiteral("/music") + sep);
    EXPECT_EQ(withBackslash(QStringLiteral("/music") + sep), QStringLiteral("/music") + sep);
}
