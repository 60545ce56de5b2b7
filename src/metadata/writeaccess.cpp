/*
 * The constructor settles access once and remembers the attributes it found, and the destructor
 * writes them back only if the constructor changed them. The object therefore has to outlive the
 * write it covers.
 */
#include "metadata/writeaccess.h"

#include <QFileInfo>

WriteAccess::WriteAccess(const QString& path, bool respectReadOnly)
    : path_(path)
{
    if (QFileInfo(path).isDir() || !platform::readAttributes(path, original_)) {
        error_ = QStringLiteral("No such file");
        return;
    }
    if (!platform::isReadOnly(original_)) {
        granted_ = true;
        return;
    }
    if (respectReadOnly) {
        error_ = QStringLiteral("File is read-only");
        return;
    }
    if (!platform::writeAttributes(path, platform::withoutReadOnly(original_))) {
        error_ = QStringLiteral("Cannot make the file writable");
        return;
    }
    changed_ = true;
    granted_ = true;
}

WriteAccess::~WriteAccess()
{
    // After restoreOn this is the replacing file's path. A failed write goes unreported here.
    if (changed_)
        platform::writeAttributes(path_, original_);
}

bool isReadOnlyFile(const QString& path)
{
    platform::FileAttributes a;
    return !QFileInfo(path).isDir() && platform::readAttributes(path, a) && platform::isReadOnly(a);
}
