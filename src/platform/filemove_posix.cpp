#include "platform/filemove.h"
#include "platform/writeall_posix.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}


// A file moving to another volume: the copy is complete and on disk before
// the original goes; any failure removes the partial copy.
int copyThenUnlink(const QByteArray& from, const QByteArray& to, const struct stat& st)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return e;
    }
    int error = 0;
    char buf[1 << 16];
    for (;;) {
        const ssize_t r = ::read(in, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            error = errno;
            break;
        }
        if (r > 0 && (error = writeAll(out, buf, r)) != 0)
            break;
        if (r == 0)
            break;
    }
    if (!error) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        if (::fsync(out) != 0)
            error = errno;
    }
    if (::close(out) != 0 && !error)
        error = errno;
    ::close(in);
    if (!error && ::unlink(from.constData()) != 0)
        error = errno;
    if (error)
        ::unlink(to.constData());
    return error;
}

// For volumes that do not know RENAME_NOREPLACE.
int fallbackMove(const QByteArray& from, const QByteArray& to)
{
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode)) {
        // link() refuses an existing target, so nothing can be replaced.
        if (::link(from.constData(), to.constData()) == 0)
            return ::unlink(from.constData()) == 0 ? 0 : errno;
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
            return errno;
    }
    struct stat target {};
    if (::lstat(to.constData(), &target) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

int moveNoReplace(const QString& from, const QString& to)
{
    const QByteArray f = enc(from);
    const QByteArray t = enc(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int e = errno;
    if (e == EINVAL || e == ENOSYS || e == ENOTSUP)
        e = fallbackMove(f, t);
    if (e != EXDEV)
        return e;
    struct stat st {};
    if (::lstat(f.constData(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return EXDEV;
    return copyThenUnlink(f, t, st);
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::lstat(enc(a).constData(), &sa) != 0 || ::lstat(enc(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool entryExists(const QString& path)
{
    struct stat st {};
    return ::lstat(enc(path).constData(), &st) == 0;
}

QString errorText(int code)
{
    char buf[256];
    // GNU strerror_r returns the text, which may not be buf.
    const char* text = ::strerror_r(code, buf, sizeof buf);
    return QString::fromLocal8Bit(text);
}

int invalidNameError()
{
    return EINVAL;
}

int replaceFile(const QString& source, const QString& target)
{
    return ::rename(enc(source).constData(), enc(target).constData()) == 0 ? 0 : errno;
}

} // namespace platform

namespace platform {

bool flushToDisk(QFileDevice& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

} // namespace platform
