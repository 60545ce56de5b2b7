#include "metadata/tagfile.h"

#include <algorithm>

bool TagFile::readInto(qint64 pos, qint64 len, char* out)
{
    if (pos < 0 || len < 0 || pos > size() || len > size() - pos)
        return false;
    if (inMemory_) {
        std::copy_n(bytes_.constData() + pos, len, out);
        return true;
    }
    for (const Cached& c : cache_)
        if (pos >= c.at && pos + len <= c.at + c.size) {
            std::copy_n(c.bytes + (pos - c.at), len, out);
            return true;
        }
    if (len != 0 && !file_.readAt(pos, out, len))
        return false;
    // The readers look at the same few bytes at either end of a file more
    // than once (ID3 marker, ID3v1 and Lyrics3 markers, the old tail before
    // a write): the last short read at each end answers them again.
    if (len > 0 && len <= qint64(sizeof cache_[0].bytes)) {
        Cached& c = cache_[pos == 0 ? 0 : 1];
        std::copy_n(out, len, c.bytes);
        c.at = pos;
        c.size = len;
    }
    return true;
}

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
    forget();
    return !inMemory_ && pos >= 0 && pos <= size() && file_.writeAt(pos, data.constData(), data.size());
}
