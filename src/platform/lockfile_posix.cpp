#include "platform/lockfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// Time enough for a holder to lock the file it has just created.
constexpr time_t kCreationMoment = 2;

} // namespace

bool removeAbandonedLockFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::time(nullptr) - opened.st_mtime >= kCreationMoment
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the same file under that name: only then is it taken away,
        // while this process holds its lock.
        if (::lstat(name.constData(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            removed = ::unlink(name.constData()) == 0;
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return removed;
}

} // namespace platform
