#include "metadata/tagfile.h"

bool TagFile::readAt(qint64 pos, qint64 len, QByteArray& out)
{
    if (pos < 0 || len < 0 || pos > size() || len > size() - pos)
        return false;
    out.resize(len);
    return readInto(pos, len, out.data());
}

QByteArray TagFile::readClipped(qint64 pos, qint64 end)
{
    pos = qBound<qint64>(0, pos, size());
    end = qBound<qint64>(pos, end, size());
    QByteArray out;
    if (!readAt(pos, end - pos, out))
        out.clear();
    return out;
}

bool TagFile::writeAt(qint64 pos, const QByteArray& data)
{
    return !inMemory_ && pos >= 0 && pos <= size() && file_.writeAt(pos, data.constData(), data.size());
}
