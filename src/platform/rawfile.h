#pragma once
// Positioned reads and writes on an open file with one system call each:
// the tag readers touch a few hundred bytes of many files, where every
// extra call shows.
#include <QByteArray>
#include <QString>

namespace platform {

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
    // Reads len bytes at pos into data; false unless all of them were read.
    bool readAt(qint64 pos, char* data, qint64 len);
    bool writeAt(qint64 pos, const char* data, qint64 len);
    bool resize(qint64 size);
    // The system's message for the last failure.
    QString errorString() const { return error_; }

private:
    bool fail();

    int fd_ = -1;
    qint64 size_ = 0;
    QString error_;
};

} // namespace platform
