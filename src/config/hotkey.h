#pragma once
// Hot keys as the settings file stores them: the virtual-key code of the key
// in the low byte plus 8192 for Shift, 16384 for Ctrl and 32768 for Alt;
// 0 means none.
#include <Qt>

namespace hotkey {

inline constexpr int kShift = 8192;
inline constexpr int kCtrl = 16384;
inline constexpr int kAlt = 32768;

// The virtual-key code of a Qt key, 0 for keys that have none. keypad tells
// whether the key came from the numeric keypad.
int virtualKey(int qtKey, bool keypad = false);
// The Qt key of a virtual-key code (keypad digits give the plain digits).
int qtKey(int virtualKeyCode);
// The stored value of a key press; 0 for a bare modifier or an unknown key.
int fromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace hotkey
