#pragma once
// A file's attributes as this platform keeps them; the read-only attribute is
// the owner's write permission.
#include <QString>
#include <optional>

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

// What tells one state of a file's contents from another without reading
// them: its identity, size and change times. Any write changes the status
// change time, so two equal versions mean no one wrote in between.
struct FileVersion {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileVersion&) const = default;
};

// The version of the file at path (links followed); none when it is gone.
std::optional<FileVersion> fileVersion(const QString& path);
FileAttributes withoutReadOnly(const FileAttributes& attrs);

} // namespace platform
