#include "platform/filemove.h"
#include "platform/utf8.h"
#include "platform/writeall_posix.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

MoveFaults injectedMoveFaults;

int renameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to)
{
    if (injectedMoveFaults.noReplaceRename != 0) {
        errno = injectedMoveFaults.noReplaceRename;
        return -1;
    }
    return ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE);
}

int linkUnlessFaulted(const char* from, const char* to)
{
    if (injectedMoveFaults.hardLink != 0) {
        errno = injectedMoveFaults.hardLink;
        return -1;
    }
    return ::link(from, to);
}

void letOthersAct(const QByteArray& to)
{
    if (injectedMoveFaults.meanwhile)
        injectedMoveFaults.meanwhile(QFile::decodeName(to));
}

int fallbackMove(const QByteArray& from, const QByteArray& to);

// A rename within one volume that never replaces the target.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (renameNoReplaceAt(AT_FDCWD, from.constData(), AT_FDCWD, to.constData()) == 0)
        return 0;
    const int e = errno;
    return e == EINVAL || e == ENOSYS || e == ENOTSUP ? fallbackMove(from, to) : e;
}

// The name a copy to another volume is made under, beside its target: only
// a complete copy ever gets the target's name.
QByteArray partName(const QByteArray& to)
{
    const qsizetype slash = to.lastIndexOf('/');
    return to.left(slash + 1) + ".~" + to.mid(slash + 1) + ".quillbeck-part";
}

// True when the file at part holds nothing but the start of from: a copy a
// killed run left. Anything else under that name is someone's own.
bool isStalePart(const QByteArray& part, const QByteArray& from)
{
    QFile stale(QFile::decodeName(part));
    QFile source(QFile::decodeName(from));
    if (!stale.open(QIODevice::ReadOnly) || !source.open(QIODevice::ReadOnly) || stale.size() > source.size())
        return false;
    for (qint64 left = stale.size(); left > 0;) {
        const QByteArray a = stale.read(qMin<qint64>(left, 1 << 16));
        if (a.isEmpty() || source.read(a.size()) != a)
            return false;
        left -= a.size();
    }
    return true;
}

int openPart(const QByteArray& part, const QByteArray& from, mode_t mode)
{
    int out = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0 && errno == EEXIST && isStalePart(part, from) && ::unlink(part.constData()) == 0)
        out = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return out;
}

// A file moving to another volume: the copy is made complete and on disk
// under a name of its own, renamed to the target (never replacing one), and
// only then does the original go. Any failure removes the copy; a run killed
// midway leaves the original and, at most, a partial copy that the next move
// clears.
int copyThenUnlink(const QByteArray& from, const QByteArray& to, const struct stat& st)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0) {
        ::close(in);
        return EEXIST;
    }
    const QByteArray part = partName(to);
    const int out = openPart(part, from, st.st_mode & 07777);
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
    if (!error)
        error = renameNoReplace(part, to);
    if (error) {
        ::unlink(part.constData());
        return error;
    }
    if (::unlink(from.constData()) != 0) {
        error = errno;
        ::unlink(to.constData());
    }
    return error;
}

// A folder onto an empty folder made for it: the rename fails once anything
// was put into that folder, so nothing anyone put there is lost. Only an
// empty placeholder is taken away again.
int renameOntoNewFolder(const QByteArray& from, const QByteArray& to)
{
    if (::mkdir(to.constData(), 0700) != 0)
        return errno;
    letOthersAct(to);
    if (::rename(from.constData(), to.constData()) == 0)
        return 0;
    const int e = errno;
    ::rmdir(to.constData());
    return e == ENOTEMPTY ? EEXIST : e;
}

// A file onto an empty file made for it, on a volume without hard links. No
// call replaces a file only while it is unchanged, so the placeholder is
// checked just before the rename: whatever another program wrote into it
// stays, and the move fails. A program that writes in the last instant
// between that check and the rename is not caught.
int renameOntoNewFile(const QByteArray& from, const QByteArray& to)
{
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    letOthersAct(to);
    struct stat mine {}, now {};
    const bool ours = ::fstat(fd, &mine) == 0 && ::lstat(to.constData(), &now) == 0 && now.st_dev == mine.st_dev
                      && now.st_ino == mine.st_ino;
    ::close(fd);
    if (!ours || now.st_size != 0)
        return EEXIST;
    if (::rename(from.constData(), to.constData()) == 0)
        return 0;
    const int e = errno;
    if (::lstat(to.constData(), &now) == 0 && now.st_ino == mine.st_ino && now.st_size == 0)
        ::unlink(to.constData());
    return e;
}

// For volumes that do not know RENAME_NOREPLACE. A plain rename replaces
// whatever took the target's name since any check, so the name is taken
// first by a step that fails when it is taken: a hard link for a file (which
// is the whole move), else a placeholder of the same kind.
int fallbackMove(const QByteArray& from, const QByteArray& to)
{
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return renameOntoNewFolder(from, to);
    if (linkUnlessFaulted(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) == 0)
            return 0;
        const int e = errno;
        ::unlink(to.constData());
        return e;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    return renameOntoNewFile(from, to);
}

} // namespace

int moveNoReplace(const QString& from, const QString& to)
{
    const QByteArray f = enc(from);
    const QByteArray t = enc(to);
    if (renameNoReplaceAt(AT_FDCWD, f.constData(), AT_FDCWD, t.constData()) == 0)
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

namespace {

// A path's bytes as the system wants them, on the stack for all but very
// long paths.
class PathBytes {
public:
    explicit PathBytes(const QString& path)
    {
        char* out = stack_;
        if (utf8Capacity(path) >= qsizetype(sizeof stack_)) {
            heap_.reset(new char[size_t(utf8Capacity(path)) + 1]);
            out = heap_.get();
        }
        end_ = toUtf8(path, out);
        *end_ = 0;
        begin_ = out;
    }
    const char* data() const { return begin_; }
    qsizetype size() const { return end_ - begin_; }
    QByteArrayView view() const { return {begin_, size()}; }

private:
    char stack_[1024];
    std::unique_ptr<char[]> heap_;
    char* begin_ = nullptr;
    char* end_ = nullptr;
};

bool isDotName(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

MoveInFolder::~MoveInFolder()
{
    forget();
}

void MoveInFolder::forget()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    folder_.clear();
}

int MoveInFolder::move(const QString& from, const QString& to)
{
    const PathBytes f(from);
    const PathBytes t(to);
    const qsizetype slash = f.view().lastIndexOf('/');
    const bool inOneFolder = slash > 0 && f.data()[0] == '/' && t.view().lastIndexOf('/') == slash
                             && t.view().first(slash) == f.view().first(slash) && slash + 1 < f.size()
                             && slash + 1 < t.size() && !isDotName(f.data() + slash + 1) && !isDotName(t.data() + slash + 1);
    int e = -1;
    if (inOneFolder) {
        const QByteArrayView folder = f.view().first(slash + 1);
        if (fd_ < 0 || folder != folder_) {
            forget();
            folder_ = folder.toByteArray();
            fd_ = ::open(folder_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (fd_ >= 0) {
            e = renameNoReplaceAt(fd_, f.data() + slash + 1, fd_, t.data() + slash + 1) == 0 ? 0 : errno;
            // What the plain rename cannot do (another volume, a file system
            // without RENAME_NOREPLACE) goes the long way below; so does an
            // entry not found, as the held folder may be gone from its path.
            if (e == ENOENT)
                forget();
            if (e == EINVAL || e == ENOSYS || e == ENOTSUP || e == EXDEV || e == ENOENT)
                e = -1;
        }
    }
    if (e < 0)
        e = moveNoReplace(from, to);
    if (e == 0 && fd_ >= 0) {
        // The held folder, or one above it, has another name now.
        const auto above = [&](const PathBytes& p) {
            QByteArrayView v = p.view();
            if (v.endsWith('/'))
                v.chop(1);
            return folder_.size() > v.size() && folder_.startsWith(v) && folder_.at(v.size()) == '/';
        };
        if (above(f) || above(t))
            forget();
    }
    return e;
}

void setMoveFaults(const MoveFaults& f)
{
    injectedMoveFaults = f;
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

int writeToFile(QFileDevice& file, const char* data, qsizetype size)
{
    return writeAll(file.handle(), data, size);
}

} // namespace platform
