#pragma once
// Reads one folder's entries in the order the file system returns them.
#include <QString>
#include <functional>

namespace platform {

struct DirEntry {
    QString name;
    bool isDir = false;
    bool isSymlink = false;
};

// Calls visit for each entry of folder except "." and ".."; hidden entries
// included. Returns false when the folder cannot be read.
bool readFolder(const QString& folder, const std::function<void(const DirEntry&)>& visit);

} // namespace platform
