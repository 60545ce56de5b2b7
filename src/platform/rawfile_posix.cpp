#include "platform/rawfile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool RawFile::fail()
{
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool RawFile::open(const QString& path, bool writable)
{
    close();
    // Non-blocking, so that a named pipe among the files cannot hang the
    // open; it is turned away below like every other non-regular file.
    fd_ = ::open(QFile::encodeName(path).constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        return fail();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        fail();
        close();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                     : QStringLiteral("Not a regular file");
        close();
        return false;
    }
    size_ = st.st_size;
    return true;
}

void RawFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool RawFile::readAt(qint64 pos, char* data, qint64 len)
{
    while (len > 0) {
        const ssize_t n = ::pread(fd_, data, size_t(len), off_t(pos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? false : fail();
        data += n;
        pos += n;
        len -= n;
    }
    return true;
}

bool RawFile::writeAt(qint64 pos, const char* data, qint64 len)
{
    while (len > 0) {
        const ssize_t n = ::pwrite(fd_, data, size_t(len), off_t(pos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        data += n;
        pos += n;
        len -= n;
        size_ = qMax(size_, pos);
    }
    return true;
}

bool RawFile::resize(qint64 size)
{
    if (::ftruncate(fd_, off_t(size)) != 0)
        return fail();
    size_ = size;
    return true;
}

} // namespace platform
