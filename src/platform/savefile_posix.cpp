#include "platform/savefile.h"

#include "platform/filemove.h"
#include "platform/writeall_posix.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The old file's owner, group and mode on the new one; a new file gets the
// mode a plain create would give it.
int takeOver(int fd, const QByteArray& target)
{
    struct stat old {};
    if (::stat(target.constData(), &old) != 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    }
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && (old.st_uid != ::geteuid() || errno != EPERM))
        return errno;
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

} // namespace

QString saveFileWhole(const QString& path, const QByteArray& data)
{
    const QByteArray target = QFile::encodeName(path);
    // A unique name: what a killed run left beside the file never blocks this one.
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errorText(errno);
    int error = writeAll(fd, data.constData(), data.size());
    if (!error)
        error = takeOver(fd, target);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temp.constData(), target.constData()) != 0)
        error = errno;
    if (error)
        ::unlink(temp.constData());
    return error ? errorText(error) : QString();
}

} // namespace platform
