// Where a tool window opens beside the part of its owner it belongs to.
#include "config/placebeside.h"

#include <gtest/gtest.h>

TEST(PlaceBeside, RightThenLeftThenOverTheAnchorAlwaysOnScreenAndBelowItsTop)
{
    const QRect screen(0, 0, 1280, 900);
    const QSize tool(400, 300);
    struct Case {
        const char* what;
        QRect anchor;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 200, 500, 400}, {600, 200}},
        {"only room on the left", {700, 200, 500, 400}, {300, 200}},
        // A maximised owner: over the anchor's right part, at its top, not over the menu above it.
        {"no room beside", {200, 60, 1080, 800}, {880, 60}},
        {"anchor near the bottom", {100, 800, 300, 90}, {400, 600}},
        {"anchor above the screen", {100, -50, 300, 200}, {400, 0}},
    };
    for (const Case& c : cases) {
        const QPoint at = placeBeside(c.anchor, tool, screen);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_TRUE(screen.contains(QRect(at, tool))) << c.what;
    }
    // A tool window larger than the screen starts at its top left.
    EXPECT_EQ(placeBeside({100, 100, 200, 200}, QSize(2000, 1000), screen), QPoint(0, 0));
}
