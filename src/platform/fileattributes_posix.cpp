/*
 * Reads and sets a file's mode, owner and group, and builds its version stamp, through stat, chmod
 * and chown, which all follow links. FileAttributes is a plain snapshot: withoutReadOnly edits a
 * copy, and the disk changes only through writeAttributes or writeOwner.
 */
#include "platform/fileattributes.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool readAttributes(const QString& path, FileAttributes& out)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Drops the file type but keeps setuid, setgid and sticky: 0100644 becomes 0644.
    out.mode = st.st_mode & 07777;
    out.owner = st.st_uid;
    out.group = st.st_gid;
    return true;
}

bool writeAttributes(const QString& path, const FileAttributes& attrs)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(attrs.mode)) == 0;
}

bool writeOwner(const QString& path, const FileAttributes& attrs)
{
    return ::chown(QFile::encodeName(path).constData(), uid_t(attrs.owner), gid_t(attrs.group)) == 0;
}

bool isReadOnly(const FileAttributes& attrs)
{
    // Group and other bits don't count: 0464 is read-only here.
    return !(attrs.mode & S_IWUSR);
}

FileAttributes withoutReadOnly(const FileAttributes& attrs)
{
    FileAttributes writable = attrs;
    writable.mode |= S_IWUSR;
    return writable;
}

std::optional<FileVersion> fileVersion(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    FileVersion v;
    v.device = st.st_dev;
    v.inode = st.st_ino;
    v.size = st.st_size;
    v.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    v.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return v;
}

} // namespace platform
