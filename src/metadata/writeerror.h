#pragma once
// The tag writers say why they failed through an optional out-parameter.
#include <QString>

// Stores text in *error when the caller asked for it; false, for returning.
inline bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}
