/*
 * Turns key presses into a stored hot-key number and shows it as text. Key presses and outside
 * callers both change the value through setHotKey, which keeps number and text in step.
 */
#include "config/ui/hotkeyedit.h"

#include "config/hotkey.h"

#include <QKeyEvent>
#include <QKeySequence>

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    // Read-only fields still take the focus, so the keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void HotKeyEdit::setHotKey(int value)
{
    // Anything the stored number cannot mean counts as no hot key.
    hotKey_ = keyText(value).isEmpty() ? 0 : value;
    setText(keyText(hotKey_));
}

QString HotKeyEdit::keyText(int value)
{
    // Rejects numbers with bits beyond the three modifiers and the low byte, which holds the key.
    if (value <= 0 || value > (hotkey::kShift | hotkey::kCtrl | hotkey::kAlt | 0xFF))
        return {};
    const int key = hotkey::qtKey(value & 0xFF);
    if (key == 0)
        return {};
    int combined = key;
    if (value & hotkey::kShift)
        combined |= Qt::SHIFT;
    if (value & hotkey::kCtrl)
        combined |= Qt::CTRL;
    if (value & hotkey::kAlt)
        combined |= Qt::ALT;
    return QKeySequence(combined).toString(QKeySequence::NativeText);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && mods == Qt::NoModifier) {
        setHotKey(0);
        return;
    }
    // A press that gives no hot key leaves the old value, and the line edit never sees it.
    if (const int value = hotkey::fromKeyPress(event->key(), event->modifiers()); value != 0)
        setHotKey(value);
}
