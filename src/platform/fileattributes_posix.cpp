#include "platform/fileattributes.h"

#include <QFile>
#include <sys/stat.h>

namespace platform {

bool readAttributes(const QString& path, FileAttributes& out)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    out.mode = st.st_mode & 07777;
    return true;
}

bool writeAttributes(const QString& path, const FileAttributes& attrs)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(attrs.mode)) == 0;
}

bool isReadOnly(const FileAttributes& attrs)
{
    return !(attrs.mode & S_IWUSR);
}

FileAttributes withoutReadOnly(const FileAttributes& attrs)
{
    return {attrs.mode | S_IWUSR};
}

} // namespace platform
