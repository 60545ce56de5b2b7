/*
 * Serves byte, run and search requests from one cached block, which is replaced whenever an offset
 * outside it is asked for. The methods reach the data through at(), which calls load() on a miss,
 * and then work directly on the cached bytes. The source is borrowed and must outlive the reader.
 */
#include "metadata/mpegblockreader.h"

#include "platform/rawfile.h"

#include <QFileInfo>
#include <QIODevice>
#include <filesystem>

namespace mpeg {

bool opensWithoutWaiting(const QString& path)
{
    // With an error code is_fifo does not throw; a path that cannot be examined counts as no pipe.
    std::error_code ec;
    return !std::filesystem::is_fifo(QFileInfo(path).filesystemFilePath(), ec);
}

BlockReader::BlockReader(QIODevice& device, qint64 size, qint64 blockSize)
    : device_(&device), size_(size), blockSize_(blockSize)
{
}

BlockReader::BlockReader(platform::RawFile& file, qint64 blockSize)
    : file_(&file), size_(file.isOpen() ? file.size() : 0), blockSize_(blockSize)
{
}

// Reads [start, start + want) into the block; how many bytes came.
qint64 BlockReader::fill(qint64 start, qint64 want)
{
    if (file_)
        return file_->readUpTo(start, block_.data(), want);
    qint64 got = 0;
    if (device_->seek(start)) {
        while (got < want) {
            const qint64 n = device_->read(block_.data() + got, want - got);
            // A read may deliver less than asked, hence the loop; 0 is the end and -1 an error.
            if (n <= 0)
                break;
            got += n;
        }
    }
    return got;
}

bool BlockReader::load(qint64 offset)
{
    if (offset < 0 || offset >= size_)
        return false;
    // Blocks start at multiples of blockSize_: with 16384, offset 20000 loads from 16384.
    const qint64 start = offset - offset % blockSize_;
    const qint64 want = qMin(blockSize_, size_ - start);
    block_.resize(want);
    blockStart_ = start;
    const qint64 got = fill(start, want);
    // A file that shrank or failed to read counts as ending where the data ends.
    block_.resize(got);
    // Lowering size_ makes later requests behind this point fail without another read.
    if (got < want)
        size_ = start + got;
    return offset - start < got;
}

qint64 BlockReader::read(qint64 offset, char* dst, qint64 n)
{
    qint64 copied = 0;
    while (copied < n) {
        const int first = at(offset + copied);
        if (first < 0)
            break;
        const qint64 i = offset + copied - blockStart_;
        // at() has just loaded the block holding this byte, so run is at least 1 and the loop
        // advances.
        const qint64 run = qMin(n - copied, qint64(block_.size()) - i);
        memcpy(dst + copied, block_.constData() + i, size_t(run));
        copied += run;
    }
    return copied;
}

qint64 BlockReader::find(quint8 value, qint64 from, qint64 limit)
{
    for (qint64 at = from; at < limit;) {
        if (this->at(at) < 0)
            return -1;
        const qint64 i = at - blockStart_;
        const qint64 run = qMin(qint64(block_.size()) - i, limit - at);
        const void* hit = memchr(block_.constData() + i, value, size_t(run));
        if (hit)
            return blockStart_ + (static_cast<const char*>(hit) - block_.constData());
        at += run;
    }
    return -1;
}

bool BlockReader::readBig32(qint64 offset, quint32& value)
{
    char b[4];
    if (read(offset, b, 4) != 4)
        return false;
    // Without the quint8 casts a signed char such as 0xFF would be sign-extended and overwrite the
    // higher bytes.
    value = (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8)
        | quint32(quint8(b[3]));
    return true;
}

} // namespace mpeg
