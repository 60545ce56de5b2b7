// The splash window and the hot-key codes of the settings file.
#include "app/splash.h"
#include "config/appfolder.h"
#include "config/hotkey.h"
#include "testutil.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests three separate pieces: which settings value shows the splash window, where that window
// takes its picture from, and how key presses become stored numbers. The picture checks depend on
// order, because the same folder first holds no picture, then a real one, then a broken one, with
// a new TSplash built at each stage.
TEST(Splash, ShownOnlyForExactlyTrue)
{
    const struct {
        const char* value;
        bool shown;
    } cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"1", false}, {"", false}, {"False", false}};
    for (const auto& c : cases)
        EXPECT_EQ(splashWanted(QString::fromLatin1(c.value)), c.shown) << c.value;
}

TEST(Splash, SizeTextsAndOwnPicture)
{
    QTemporaryDir tmp;
    TSplash builtIn(withBackslash(tmp.path()));
    EXPECT_EQ(builtIn.size(), QSize(335, 162));
    EXPECT_FALSE(builtIn.usesOwnPicture());
    EXPECT_EQ(builtIn.text(), QStringLiteral("Loading Program"));
    builtIn.setText(QStringLiteral("Load Toolbars..."));
    EXPECT_EQ(builtIn.text(), QStringLiteral("Load Toolbars..."));

    QImage picture(335, 162, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(withBackslash(tmp.path()) + QStringLiteral("quillbeck-oem.jpg")));
    TSplash own(withBackslash(tmp.path()));
    EXPECT_TRUE(own.usesOwnPicture());
    // A file of that name that is no picture leaves the built-in one.
    testutil::writeAll(withBackslash(tmp.path()) + QStringLiteral("quillbeck-oem.jpg"), "no picture");
    TSplash broken(withBackslash(tmp.path()));
    EXPECT_FALSE(broken.usesOwnPicture());
}

TEST(HotKey, StoredCodesOfKeyPresses)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        // The stored number is a key code plus a fixed amount for each modifier: Shift adds 8192,
        // Ctrl 16384 and Alt 32768. Ctrl+A therefore gives 16384 + 65 = 16449.
        int stored;
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier, 16384 + 0x41},
        {Qt::Key_F5, Qt::NoModifier, 0x74},
        {Qt::Key_F6, Qt::ShiftModifier | Qt::AltModifier, 8192 + 32768 + 0x75},
        {Qt::Key_3, Qt::KeypadModifier, 0x63},
        {Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, 16384 + 8192 + 0x2E},
        {Qt::Key_Comma, Qt::NoModifier, 0xBC},
        {Qt::Key_Shift, Qt::ShiftModifier, 0}, // a modifier alone is no hot key
    };
    for (const auto& c : cases)
        EXPECT_EQ(hotkey::fromKeyPress(c.key, c.mods), c.stored) << c.key;
    // Going to the Qt key and back must return the same code, so the two mappings have to be
    // changed together.
    for (int vk : {0x41, 0x5A, 0x30, 0x70, 0x87, 0x2E, 0xBC, 0x0D})
        EXPECT_EQ(hotkey::virtualKey(hotkey::qtKey(vk)), vk) << vk;
}
