#pragma once
// Reads one folder's entries in the order the file system returns them.
#include <QByteArray>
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
// A name whose bytes are not valid UTF-8 would come back from text as
// another name (possibly of another file): such an entry is never visited;
// the unreadable-name handler, when set, hears of it instead.
bool readFolder(const QString& folder, const std::function<void(const DirEntry&)>& visit);

// folder (with its separator) and the raw bytes of the entry's name.
using UnreadableNameHandler = std::function<void(const QString& folder, const QByteArray& name)>;
void setUnreadableNameHandler(UnreadableNameHandler handler);

// True when bytes, as a name, survive the round trip to text and back.
bool isReadableName(const char* bytes);
// False when the current folder's full name is not valid UTF-8 (its text
// then names another folder).
bool currentFolderNameIsReadable();

// A name's bytes for a message: valid UTF-8 as it is, any other byte as \xHH.
QString describeName(const QByteArray& bytes);

} // namespace platform
