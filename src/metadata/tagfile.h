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
    bool openRead(const QString& path) { return file_.open(path, false); }
    bool openReadWrite(const QString& path) { return file_.open(path, true); }
    // Reads from bytes in memory instead of a file (a tag about to be
    // written, shown before it is); writes fail.
    void openBytes(QByteArray bytes)
    {
        bytes_ = std::move(bytes);
        inMemory_ = true;
    }
    void close() { file_.close(); }

    qint64 size() const { return inMemory_ ? bytes_.size() : file_.size(); }
    // Exactly len bytes from pos, or false when they are not all inside the file.
    bool readAt(qint64 pos, qint64 len, QByteArray& out);
    // The same into a buffer of the caller's.
    bool readInto(qint64 pos, qint64 len, char* out)
    {
        if (pos < 0 || len < 0 || pos > size() || len > size() - pos)
            return false;
        if (inMemory_) {
            std::copy_n(bytes_.constData() + pos, len, out);
            return true;
        }
        return len == 0 || file_.readAt(pos, out, len);
    }
    // The bytes from pos up to end, clipped to the file.
    QByteArray readClipped(qint64 pos, qint64 end);
    bool writeAt(qint64 pos, const QByteArray& data);
    bool resize(qint64 newSize) { return file_.resize(newSize); }
    // Grows the file to newSize with its blocks taken on the disk (zeros).
    bool reserve(qint64 newSize) { return file_.reserve(newSize); }
    QString errorString() const { return file_.errorString(); }

private:
    platform::RawFile file_;
    QByteArray bytes_;
    bool inMemory_ = false;
};
