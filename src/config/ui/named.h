#pragma once
// Gives a widget the object name that tests, style sheets and the stored
// settings know it by, where it is made.
#include <QString>

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
