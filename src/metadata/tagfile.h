#pragma once
// Positioned access to a file for the tag readers and writers. Every read is
// checked against the file's real size, so a truncated or hostile file can
// only make a read fail, never run past the data.
#include "platform/rawfile.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

class TagFile {
public:
    // Fail for folders and for files that cannot be opened; never create one.
    bool openRead(const QString& path) { return open(path, false); }
    bool openReadWrite(const QString& path) { return open(path, true); }
    // Reads from bytes in memory instead of a file (a tag about to be
    // written, shown before it is); writes fail.
    void openBytes(QByteArray bytes)
    {
        bytes_ = std::move(bytes);
        inMemory_ = true;
    }
    void close()
    {
        file_.close();
        forget();
    }
    // Whether the owner may write the open file (the read-only attribute).
    bool ownerWritable() const { return file_.ownerWritable(); }

    qint64 size() const { return inMemory_ ? bytes_.size() : file_.size(); }
    // Exactly len bytes from pos, or false when they are not all inside the file.
    bool readAt(qint64 pos, qint64 len, QByteArray& out);
    // The same into a buffer of the caller's.
    bool readInto(qint64 pos, qint64 len, char* out);
    // The bytes from pos up to end, clipped to the file.
    QByteArray readClipped(qint64 pos, qint64 end);
    bool writeAt(qint64 pos, const QByteArray& data);
    bool resize(qint64 newSize)
    {
        forget();
        return file_.resize(newSize);
    }
    // Grows the file to newSize with its blocks taken on the disk (zeros).
    bool reserve(qint64 newSize)
    {
        forget();
        return file_.reserve(newSize);
    }
    QString errorString() const { return file_.errorString(); }

private:
    bool open(const QString& path, bool writable)
    {
        forget();
        return file_.open(path, writable);
    }
    void forget()
    {
        for (Cached& c : cache_)
            c.size = 0;
    }

    struct Cached {
        qint64 at = 0;
        qint64 size = 0;
        char bytes[256];
    };
    platform::RawFile file_;
    Cached cache_[2]; // bytes read last at the start and elsewhere
    QByteArray bytes_;
    bool inMemory_ = false;
};
