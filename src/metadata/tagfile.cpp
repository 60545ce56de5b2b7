#include "metadata/tagfile.h"

#include <QFileInfo>

bool TagFile::open(const QString& path, QIODevice::OpenMode mode)
{
    file_.close();
    file_.setFileName(path);
    // Unbuffered: a tag read touches a few hundred bytes, a read-ahead buffer
    // would only cost time.
    if (!file_.open(mode | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        return false;
    size_ = file_.size();
    return true;
}

bool TagFile::openRead(const QString& path)
{
    return open(path, QIODevice::ReadOnly);
}

bool TagFile::openReadWrite(const QString& path)
{
    return open(path, QIODevice::ReadWrite);
}

bool TagFile::readAt(qint64 pos, qint64 len, QByteArray& out)
{
    if (pos < 0 || len < 0 || pos > size_ || len > size_ - pos)
        return false;
    out.resize(len);
    if (len == 0)
        return true;
    if (!file_.seek(pos))
        return false;
    return file_.read(out.data(), len) == len;
}

QByteArray TagFile::readClipped(qint64 pos, qint64 end)
{
    pos = qBound<qint64>(0, pos, size_);
    end = qBound<qint64>(pos, end, size_);
    QByteArray out;
    if (!readAt(pos, end - pos, out))
        out.clear();
    return out;
}

bool TagFile::writeAt(qint64 pos, const QByteArray& data)
{
    if (pos < 0 || pos > size_ || !file_.seek(pos))
        return false;
    if (file_.write(data) != data.size())
        return false;
    size_ = qMax(size_, pos + data.size());
    return true;
}

bool TagFile::resize(qint64 newSize)
{
    if (!file_.resize(newSize))
        return false;
    size_ = newSize;
    return true;
}
