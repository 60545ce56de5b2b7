#pragma once
// A file's attributes as this platform keeps them; the read-only attribute is
// the owner's write permission.
#include <QString>

namespace platform {

struct FileAttributes {
    unsigned mode = 0;
    // Owner and group, which a file that takes another's place must keep.
    unsigned owner = 0;
    unsigned group = 0;
};

// False when the path does not exist.
bool readAttributes(const QString& path, FileAttributes& out);
bool writeAttributes(const QString& path, const FileAttributes& attrs);
// Gives path the owner and group of attrs (before writeAttributes: a change
// of owner may clear mode bits). False when the system refuses.
bool writeOwner(const QString& path, const FileAttributes& attrs);
bool isReadOnly(const FileAttributes& attrs);
FileAttributes withoutReadOnly(const FileAttributes& attrs);

} // namespace platform
