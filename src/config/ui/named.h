#pragma once
// Gives a widget the object name that tests, style sheets and the stored
// settings know it by, where it is made.
#include <QLabel>
#include <QString>

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label of a form, by its object name.
inline QLabel* caption(const QString& text, const char* name, QWidget* parent)
{
    return named(new QLabel(text, parent), name);
}
