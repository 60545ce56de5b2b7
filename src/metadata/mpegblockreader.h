#pragma once
// Random access to a file through one cached block: the frame readers look at
// single bytes and short runs anywhere in a file while holding no more than
// one block in memory. Nothing is read at or beyond the size given.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace platform {
class RawFile;
}

namespace mpeg {

// False for a named pipe: opening it would wait for a writer. The stream
// readers treat such a path as holding no stream.
bool opensWithoutWaiting(const QString& path);

class BlockReader {
public:
    BlockReader(QIODevice& device, qint64 size, qint64 blockSize);
    // Over an open file, up to the size found when it was opened (nothing
    // when it is not open).
    BlockReader(platform::RawFile& file, qint64 blockSize);

    qint64 size() const { return size_; }
    // The byte at offset, or -1 outside the file or after a read error.
    int at(qint64 offset)
    {
        const qint64 i = offset - blockStart_;
        if (i >= 0 && i < block_.size())
            return quint8(block_.constData()[i]);
        return load(offset) ? quint8(block_.constData()[offset - blockStart_]) : -1;
    }
    // Copies up to n bytes from offset into dst; returns how many were there.
    qint64 read(qint64 offset, char* dst, qint64 n);
    // The offset of the first byte equal to value in [from, limit), or -1.
    qint64 find(quint8 value, qint64 from, qint64 limit);
    // Big-endian 32-bit value of the four bytes at offset; false when any is missing.
    bool readBig32(qint64 offset, quint32& value);

private:
    bool load(qint64 offset);
    qint64 fill(qint64 start, qint64 want);

    QIODevice* device_ = nullptr;
    platform::RawFile* file_ = nullptr;
    qint64 size_;
    qint64 blockSize_;
    qint64 blockStart_ = 0;
    QByteArray block_;
};

} // namespace mpeg
