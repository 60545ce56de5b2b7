#pragma once
// The move both renaming and undo use: never replaces an existing target,
// and gives a name a new letter case also where the volume ignores case.
#include <QString>

// Returns 0 or the system's error code.
int moveEntry(const QString& from, const QString& to);
