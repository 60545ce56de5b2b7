#pragma once
// The move both renaming and undo use: never replaces an existing target,
// and gives a name a new letter case also where the volume ignores case.
#include <QString>

namespace platform {
class MoveInFolder;
}

// Returns 0 or the system's error code. A batch hands in the mover it keeps
// from one rename to the next.
int moveEntry(const QString& from, const QString& to, platform::MoveInFolder* mover = nullptr);
