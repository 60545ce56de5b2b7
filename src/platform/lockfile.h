#pragma once
// Lock files whose holder is gone. A holder keeps an advisory lock (flock)
// on its lock file for as long as it holds it, so a lock file nobody has
// locked was left by a run that died, whatever it holds: even an empty one,
// left by a run killed before it wrote its process id.
#include <QString>

namespace platform {

// Removes the lock file at path when nobody holds its lock and it is older
// than a moment (a holder locks its file right after creating it). True when
// it was removed.
bool removeAbandonedLockFile(const QString& path);

} // namespace platform
