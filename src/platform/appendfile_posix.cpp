/*
 * Appends bytes to a log, either in one open-write-close call or through a descriptor kept open
 * for many records. The held form tracks where the file ends and where the last record began, so a
 * failed or unwanted record can be truncated away.
 */
#include "platform/appendfile.h"

#include "platform/filemove.h"
#include "platform/writeall_posix.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString appendToFile(const QString& path, const QByteArray& data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errorText(errno);
    int error = writeAll(fd, data.constData(), data.size());
    // A close error counts only if the write succeeded, so the first error is the one reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error ? errorText(error) : QString();
}

int AppendFile::open(const QString& path, const QByteArray& lineEnd)
{
    close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The close below may overwrite errno, so it is saved first.
        const int e = errno;
        ::close(fd);
        return e;
    }
    fd_ = fd;
    end_ = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
    lastStart_ = -1;
    char last = '\n';
    if (end_ > 0 && ::pread(fd_, &last, 1, end_ - 1) != 1)
        last = '\n';
    if (last != '\n') {
        if (const int e = append(lineEnd)) {
            close();
            return e;
        }
        // The added line end is no record, so dropLast must not cut it off.
        lastStart_ = -1;
    }
    return 0;
}

void AppendFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    lastStart_ = -1;
}

int AppendFile::append(const QByteArray& data)
{
    if (fd_ < 0)
        return EBADF;
    if (const int e = writeAll(fd_, data.constData(), data.size())) {
        // A partial record would glue itself to the next one.
        // A device (no size to cut back to) keeps nothing anyway.
        const int cut = ::ftruncate(fd_, end_);
        (void)cut;
        return e;
    }
    // With end_ at 100, a 20-byte record sets lastStart_ to 100 and end_ to 120; dropLast then
    // cuts back to 100.
    lastStart_ = end_;
    end_ += data.size();
    return 0;
}

int AppendFile::dropLast()
{
    if (fd_ < 0 || lastStart_ < 0)
        return EBADF;
    if (::ftruncate(fd_, lastStart_) != 0)
        return errno;
    end_ = lastStart_;
    // Only one record can be dropped; another call returns EBADF until the next append.
    lastStart_ = -1;
    return 0;
}

} // namespace platform
