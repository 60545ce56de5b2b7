#pragma once
// The read-only rule of every tag write: with respectReadOnly set a file
// without its owner's write permission is left alone; otherwise the
// permission is given for the operation and the file's attributes are put
// back exactly when it ends.
#include "platform/fileattributes.h"

#include <QString>

class WriteAccess {
public:
    WriteAccess(const QString& path, bool respectReadOnly);
    ~WriteAccess();
    WriteAccess(const WriteAccess&) = delete;
    WriteAccess& operator=(const WriteAccess&) = delete;

    // False when the file is missing or a folder, or read-only and respected.
    bool granted() const { return granted_; }
    // Why access was not granted.
    QString errorString() const { return error_; }
    // The attributes the file had before (for a file that replaces it).
    const platform::FileAttributes& original() const { return original_; }
    // The file was replaced: put the attributes back on the new one instead.
    void restoreOn(const QString& path) { path_ = path; }

private:
    QString path_;
    platform::FileAttributes original_;
    bool granted_ = false;
    bool changed_ = false;
    QString error_;
};

// True when the file exists and lacks its owner's write permission.
bool isReadOnlyFile(const QString& path);
