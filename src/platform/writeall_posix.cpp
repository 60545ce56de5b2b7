/*
 * Loops over write(), moving p past what each call took, so a short write goes on with the bytes
 * still left.
 */
#include "platform/writeall_posix.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int writeAll(int fd, const char* p, qsizetype left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero sets no errno; EIO ends what could loop forever.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        p += n;
        left -= n;
    }
    return 0;
}

} // namespace platform
