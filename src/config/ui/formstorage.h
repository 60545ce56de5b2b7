#pragma once
// Form storage: persists named control properties of a window into one
// section of the settings file. Each item "Control.Property" becomes the key
// "Control_Property"; items are handled in list order and an item whose
// control does not exist is skipped, so a window lists every property it may
// ever have and new controls join simply by their objectName.
//
// Property kinds: Checked/Visible/Down (Boolean), Top/Left/Width/HotKey/
// SelectionColor (integer), Text/Caption (text), ActivePage (a tab page's
// name), Items/Filters (string list in a section of its own). Any other
// property is read and written through the control's Qt property of that name.
#include "config/inifile.h"

#include <QStringList>

class QWidget;

namespace formstorage {

void save(IniDocument& doc, const QString& section, QWidget* root, const QStringList& items);
void restore(const IniDocument& doc, const QString& section, QWidget* root, const QStringList& items);

// The window placement keys written before the property keys: "FormVersion",
// "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos", "Visible".
void savePlacement(IniDocument& doc, const QString& section, QWidget* window);
// Applies the stored position when the pixels per inch match; the show state
// (normal, minimised, maximised) in any case. Returns false when the section
// must not be restored (its FormVersion is below 0).
bool restorePlacement(const IniDocument& doc, const QString& section, QWidget* window);

} // namespace formstorage
