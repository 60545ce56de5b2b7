/*
 * Converts between Qt keys and virtual-key codes and packs a key press into one number. Letters,
 * digits and function keys are computed from their offset in a contiguous range, and the remaining
 * keys come from a table searched in both directions. fromKeyPress() builds on virtualKey() and
 * adds the modifier values.
 */
#include "config/hotkey.h"

#include <iterator>

namespace hotkey {
namespace {

struct Pair {
    int qt;
    int vk;
};

// Keys whose code is not a letter, digit or function key.
const Pair kKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09}, {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},
    {Qt::Key_Pause, 0x13}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20}, {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23}, {Qt::Key_Home, 0x24}, {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26}, {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28}, {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E}, {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC}, {Qt::Key_Minus, 0xBD}, {Qt::Key_Period, 0xBE}, {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_Plus, 0xBB},
};

} // namespace

int virtualKey(int key, bool keypad)
{
    // Keypad keys have codes of their own: keypad 5 gives 0x65, the plain 5 gives 0x35. Keypad
    // keys not listed here, such as Enter, go on to the general rules below.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return 0x6A;
        case Qt::Key_Plus: return 0x6B;
        case Qt::Key_Minus: return 0x6D;
        case Qt::Key_Period: case Qt::Key_Comma: return 0x6E;
        case Qt::Key_Slash: return 0x6F;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 0x41 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 0x30 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    for (const Pair& p : kKeys)
        if (p.qt == key)
            return p.vk;
    return 0;
}

int qtKey(int vk)
{
    if (vk >= 0x41 && vk <= 0x5A)
        return Qt::Key_A + (vk - 0x41);
    if (vk >= 0x30 && vk <= 0x39)
        return Qt::Key_0 + (vk - 0x30);
    // The keypad origin is lost here: 0x65 gives Key_5, which virtualKey() turns into 0x35 unless
    // keypad is set.
    if (vk >= 0x60 && vk <= 0x69)
        return Qt::Key_0 + (vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    // The first match wins where two keys share a code, so the table's order matters: 0x0D gives
    // Key_Return, not Key_Enter, and 0xBB gives Key_Equal, not Key_Plus.
    for (const Pair& p : kKeys)
        if (p.vk == vk)
            return p.qt;
    return 0;
}

int fromKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    const int vk = virtualKey(key, modifiers.testFlag(Qt::KeypadModifier));
    if (vk == 0)
        return 0;
    // Ctrl+Shift+A is 65 + 16384 + 8192 = 24641. The modifier values lie above the low byte, so
    // the sums stay distinct.
    int value = vk;
    if (modifiers.testFlag(Qt::ShiftModifier))
        value += kShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        value += kCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        value += kAlt;
    return value;
}

} // namespace hotkey
