#pragma once
// Writing a whole buffer to a file descriptor: the one loop the POSIX files
// of this folder share.
#include <QtGlobal>

namespace platform {

// Writes all of p, retrying on short writes and interruptions. Returns 0, or
// the system's code (EIO for a write that made no progress).
int writeAll(int fd, const char* p, qsizetype left);

} // namespace platform
