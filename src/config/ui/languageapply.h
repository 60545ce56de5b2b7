#pragma once
// Puts a language pack's texts on a window: each entry of the window's
// section (named like the window's objectName) sets one property of one
// control, found by name among everything the window holds.
#include "config/languagepack.h"

#include <functional>

class QWidget;

namespace langpack {

// The message a list value on a control of another kind stops with.
QString invalidTypeMessage();

// Applies the section of window to it. strings receives the list of
// "StrHolder1.Strings" (the message table). Unknown controls, properties
// that are no text and empty texts are skipped; a list value on a control
// that holds no such list stops the applying and gives invalidTypeMessage(),
// what was applied until then stays. Returns an empty text otherwise.
QString applyToWindow(const LanguagePack& pack, QWidget* window,
                      const std::function<void(const QStringList&)>& strings = {});

} // namespace langpack
