#pragma once
// Positioned reads and writes on an open file with one system call each:
// the tag readers touch a few hundred bytes of many files, where every
// extra call shows.
#include <QByteArray>
#include <QString>

namespace platform {

// While one of these lives, read-only opens on its thread find a file by its
// name inside a handle on its folder, kept from the previous open, instead of
// walking the whole path again: over thousands of files in a few folders that
// is most of the kernel's work of opening. For read-only runs only: a folder
// renamed meanwhile is still reached through the handle taken before.
class FolderHandleScope {
public:
    FolderHandleScope();
    ~FolderHandleScope();
    FolderHandleScope(const FolderHandleScope&) = delete;
    FolderHandleScope& operator=(const FolderHandleScope&) = delete;

    // The file descriptor of path, opened with flags relative to the kept
    // folder handle (taken anew when the folder differs).
    int open(const char* path, qsizetype size, int flags);

private:
    QByteArray folder_;
    int folderFd_ = -1;
    FolderHandleScope* outer_;
};

class RawFile {
public:
    RawFile() = default;
    ~RawFile() { close(); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Opens an existing regular file; never creates one. Fails for folders.
    bool open(const QString& path, bool writable);
    void close();
    // The size found at open, or set by resize.
    qint64 size() const { return size_; }
    // Whether the owner may write the file, as found at open.
    bool ownerWritable() const { return ownerWritable_; }
    bool isOpen() const { return fd_ >= 0; }
    // Reads len bytes at pos into data; false unless all of them were read.
    bool readAt(qint64 pos, char* data, qint64 len);
    // Reads up to len bytes at pos; how many were there before the end of
    // the file or a read error.
    qint64 readUpTo(qint64 pos, char* data, qint64 len);
    bool writeAt(qint64 pos, const char* data, qint64 len);
    bool resize(qint64 size);
    // Grows the file to size with its blocks allocated, so that writes up to
    // there cannot meet a full disk. A failure leaves the size as it was.
    bool reserve(qint64 size);
    // The system's message for the last failure.
    QString errorString() const { return error_; }
    // The system's error code of the last failure: EISDIR for a folder,
    // ENODEV for anything else that is not a regular file (a pipe, a device).
    int errorCode() const { return errorCode_; }

private:
    bool fail();

    int fd_ = -1;
    qint64 size_ = 0;
    bool ownerWritable_ = false;
    QString error_;
    int errorCode_ = 0;
};

} // namespace platform
