/*
 * Opens, reads, writes and resizes regular files through a descriptor. Reads and writes pass their
 * position along, so there is no current offset to keep track of, and they are repeated when a
 * signal interrupts them. RawFile::open has to succeed first, as it sets the descriptor and the
 * size that the other methods work from. A read-only open goes through the thread's innermost
 * FolderHandleScope when there is one.
 */
#include "platform/rawfile.h"

#include "platform/utf8.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// One pointer per thread, so no lock is needed. Scopes nest like a stack: each keeps its
// predecessor in outer_ and puts it back at its end, so they must end on their own thread, in
// reverse order of creation.
thread_local FolderHandleScope* activeScope = nullptr;
}

FolderHandleScope::FolderHandleScope()
    : outer_(activeScope)
{
    activeScope = this;
}

FolderHandleScope::~FolderHandleScope()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
    activeScope = outer_;
}

int FolderHandleScope::open(const char* path, qsizetype size, int flags)
{
    const qsizetype slash = QByteArrayView(path, size).lastIndexOf('/');
    // Only an absolute path with a name after the last slash uses the handle; what a relative path
    // means depends on the current folder, which can change between opens.
    if (slash < 0 || slash + 1 == size || path[0] != '/')
        return ::open(path, flags);
    // For "/music/a.mp3" this is "/music/", and openat gets "a.mp3". Keeping the slash makes the
    // folder of "/a.mp3" come out as "/" instead of an empty name.
    const QByteArrayView folder(path, slash + 1);
    if (folderFd_ < 0 || folder != folder_) {
        if (folderFd_ >= 0)
            ::close(folderFd_);
        folder_ = folder.toByteArray();
        // O_PATH gives a handle that serves only as a starting point for openat and needs no read
        // permission on the folder. The copy in folder_ supplies the terminating zero that the
        // view lacks.
        folderFd_ = ::open(folder_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    // Without a handle (a folder we may not search), the plain open gives
    // the right error.
    if (folderFd_ < 0)
        return ::open(path, flags);
    return ::openat(folderFd_, path + slash + 1, flags);
}

// To be called straight after the failed system call, before another one can overwrite errno. The
// result is always false, so that callers can return it directly.
bool RawFile::fail()
{
    errorCode_ = errno;
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool RawFile::open(const QString& path, bool writable)
{
    close();
    // Non-blocking, so that a named pipe among the files cannot hang the
    // open; it is turned away below like every other non-regular file.
    // The name as the system wants it (what QFile::encodeName gives), on the
    // stack for all but very long paths.
    char stackName[1024];
    std::unique_ptr<char[]> longName;
    char* name = stackName;
    // Room is needed for the worst case and the terminating zero: 341 UTF-16 units take up to 1023
    // bytes and stay on the stack, 342 could take 1026 and go to the heap.
    if (utf8Capacity(path) >= qsizetype(sizeof stackName)) {
        longName.reset(new char[size_t(utf8Capacity(path)) + 1]);
        name = longName.get();
    }
    char* end = toUtf8(path, name);
    *end = 0;
    const int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    fd_ = !writable && activeScope ? activeScope->open(name, end - name, flags) : ::open(name, flags);
    if (fd_ < 0)
        return fail();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        // The error is recorded before close(), which may change errno.
        fail();
        close();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errorCode_ = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        error_ = S_ISDIR(st.st_mode) ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                     : QStringLiteral("Not a regular file");
        close();
        return false;
    }
    size_ = st.st_size;
    ownerWritable_ = (st.st_mode & S_IWUSR) != 0;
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
        // Zero bytes means the file ended before len bytes were read; no system call failed, so no
        // error is recorded.
        if (n <= 0)
            return n == 0 ? false : fail();
        data += n;
        pos += n;
        len -= n;
    }
    return true;
}

qint64 RawFile::readUpTo(qint64 pos, char* data, qint64 len)
{
    qint64 got = 0;
    while (got < len) {
        const ssize_t n = ::pread(fd_, data + got, size_t(len - got), off_t(pos + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                fail();
            break;
        }
        got += n;
    }
    return got;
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
        // Counted after each part, so size_ is right even when a later part fails; a write inside
        // the file leaves it alone.
        size_ = qMax(size_, pos);
    }
    return true;
}

bool RawFile::reserve(qint64 size)
{
    if (size <= size_)
        return true;
    // posix_fallocate returns its error number and does not set errno, so the message is made from
    // e.
    if (const int e = ::posix_fallocate(fd_, off_t(size_), off_t(size - size_))) {
        // Blocks taken before the failure may have grown the file.
        const int cut = ::ftruncate(fd_, off_t(size_));
        (void)cut;
        error_ = QString::fromLocal8Bit(std::strerror(e));
        return false;
    }
    size_ = size;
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
