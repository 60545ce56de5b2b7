#pragma once
// What the main window keeps in the settings file: the section, its
// persisted control properties in the order they are written, and the
// explicit entries saveparam adds after them.
#include <QStringList>

namespace mainform {

inline const QString kSection = QStringLiteral("Ansicht+Gewähltes");

// "Control.Property" items in list order (86 of them).
const QStringList& propertyItems();

// The five item indexes of the rename-action page's list-only boxes, in the
// order they are written.
const QStringList& itemIndexKeys();
// "dateienliste.Columns[0]" .. "dateienliste.Columns[4]".
QString columnKey(int column);
inline constexpr int kDefaultColumnWidths[5] = {300, 80, 120, 120, 57};

} // namespace mainform
