#pragma once
// ID3v2 tags laid out by hand for tests, and taken apart again frame by
// frame, independent of the writer under test.
#include <QByteArray>
#include <QList>

namespace id3v2bytes {

inline QByteArray syncsafe(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 3; i >= 0; --i, v >>= 7)
        b[i] = char(v & 0x7F);
    return b;
}

inline QByteArray bigEndian(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i)
        b += char(v >> (8 * i) & 0xFF);
    return b;
}

// One frame of a version: 2.2 takes a three-letter id and no flags.
inline QByteArray frame(int major, const QByteArray& id, const QByteArray& body, quint16 flags = 0)
{
    if (major == 2)
        return id + bigEndian(quint32(body.size()), 3) + body;
    const QByteArray size = major == 4 ? syncsafe(quint32(body.size())) : bigEndian(quint32(body.size()), 4);
    return id + size + bigEndian(flags, 2) + body;
}

// A Latin-1 text frame.
inline QByteArray text(int major, const QByteArray& id, const QByteArray& value, quint16 flags = 0)
{
    return frame(major, id, '\0' + value, flags);
}

// A whole tag: header, extended header, frames and padding.
inline QByteArray tag(int major, quint8 flags, const QByteArray& frames, int padding = 64,
                      const QByteArray& extended = {})
{
    const QByteArray body = extended + frames + QByteArray(padding, '\0');
    return "ID3" + QByteArray(1, char(major)) + '\0' + char(flags) + syncsafe(quint32(body.size())) + body;
}

struct Frame {
    QByteArray id;
    QByteArray bytes; // header and body
    bool operator==(const Frame&) const = default;
};

// The frames of the tag at the start of file, in their order; an extended
// header is passed over.
inline QList<Frame> framesOf(const QByteArray& file)
{
    QList<Frame> out;
    if (!file.startsWith("ID3") || file.size() < 10)
        return out;
    const int major = file[3];
    qsizetype end = 10;
    for (int i = 6; i < 10; ++i)
        end += qsizetype(quint8(file[i]) & 0x7F) << (7 * (9 - i));
    qsizetype pos = 10;
    if (major >= 3 && (quint8(file[5]) & 0x40)) {
        quint32 n = 0;
        for (int i = 0; i < 4; ++i)
            n = (n << (major == 4 ? 7 : 8)) | quint8(file[pos + i]);
        pos += major == 4 ? n : n + 4;
    }
    const int idSize = major == 2 ? 3 : 4;
    const int headerSize = major == 2 ? 6 : 10;
    while (pos + headerSize <= end && file[pos] != 0) {
        quint32 n = 0;
        for (int i = 0; i < (major == 2 ? 3 : 4); ++i)
            n = (n << (major == 4 ? 7 : 8)) | quint8(file[pos + idSize + i]);
        out.append({file.mid(pos, idSize), file.mid(pos, headerSize + n)});
        pos += headerSize + n;
    }
    return out;
}

} // namespace id3v2bytes
