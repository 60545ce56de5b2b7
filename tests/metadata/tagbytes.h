#pragma once
// Byte builders for tag tests: files are laid out by hand here, independent
// of the writers under test.
#include <QByteArray>
#include <QList>
#include <QPair>

namespace tagbytes {

struct V1 {
    QByteArray title, artist, album, year, comment;
    int track = 0; // 0: ID3v1.0 layout, comment takes 30 bytes
    int genre = 255;
};

// v as four bytes, most significant first.
inline QByteArray be32(quint32 v)
{
    QByteArray b;
    for (int shift = 24; shift >= 0; shift -= 8)
        b.append(char(v >> shift & 0xFF));
    return b;
}

inline QByteArray field(const QByteArray& text, int width)
{
    return text.left(width).leftJustified(width, '\0');
}

inline QByteArray id3v1(const V1& v)
{
    QByteArray t = "TAG" + field(v.title, 30) + field(v.artist, 30) + field(v.album, 30) + field(v.year, 4);
    if (v.track > 0)
        t += field(v.comment, 28) + '\0' + char(v.track);
    else
        t += field(v.comment, 30);
    t += char(v.genre);
    return t;
}

inline QByteArray id3v1Titled(const QByteArray& title)
{
    V1 v;
    v.title = title;
    return id3v1(v);
}

inline QByteArray lyrics3v2(const QList<QPair<QByteArray, QByteArray>>& fields)
{
    QByteArray body = "LYRICSBEGIN";
    for (const auto& [id, value] : fields)
        body += id + QByteArray::number(value.size()).rightJustified(5, '0') + value;
    return body + QByteArray::number(body.size()).rightJustified(6, '0') + "LYRICS200";
}

inline QByteArray lyrics3v1(const QByteArray& text)
{
    return "LYRICSBEGIN" + text + "LYRICSEND";
}

// An ID3v2 header for a tag body of size bytes, and that body (filled with 'x').
inline QByteArray id3v2(int major, int flags, int size)
{
    QByteArray h = "ID3";
    h += char(major);
    h += char(0);
    h += char(flags);
    h += char((size >> 21) & 0x7F);
    h += char((size >> 14) & 0x7F);
    h += char((size >> 7) & 0x7F);
    h += char(size & 0x7F);
    return h + QByteArray(size, 'x');
}

// Bytes that stand for audio: no tag marker anywhere.
inline QByteArray audio(int size = 1000)
{
    QByteArray a(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        a[i] = char(0xF0 + (i % 7));
    return a;
}

} // namespace tagbytes
