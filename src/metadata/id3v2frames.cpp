#include "metadata/id3v2frames.h"

namespace id3v2 {

namespace {

constexpr qsizetype kHeaderSize = 10;

// Tag header flags each version defines; any other bit set means a tag
// from a later revision whose layout we cannot know.
quint8 knownTagFlags(int major)
{
    switch (major) {
    case 2:
        return 0x80 | 0x40; // unsynchronisation, compression
    case 3:
        return 0x80 | 0x40 | 0x20; // unsynchronisation, extended header, experimental
    default:
        return 0x80 | 0x40 | 0x20 | 0x10; // the same and a footer
    }
}

quint32 bigEndian(const char* p, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

std::optional<quint32> syncsafeValue(const char* p)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        if (quint8(p[i]) & 0x80)
            return std::nullopt;
        v = (v << 7) | quint8(p[i]);
    }
    return v;
}

bool isFrameIdChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool allZero(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (bytes.at(i) != 0)
            return false;
    return true;
}

std::optional<RawTag> refuse(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

// The extended header's length in bytes, 0 when the tag has none; none when
// it does not fit the body.
std::optional<qsizetype> extendedHeaderLength(const QByteArray& tag, const RawTag& t)
{
    if (t.major < 3 || !(t.flags & 0x40))
        return 0;
    if (t.bodyEnd - kHeaderSize < 6)
        return std::nullopt;
    const char* p = tag.constData() + kHeaderSize;
    qsizetype length = 0;
    if (t.major == 3) {
        const quint32 stated = bigEndian(p, 4); // without its own four size bytes: 6, or 10 with a CRC
        if (stated != 6 && stated != 10)
            return std::nullopt;
        length = 4 + qsizetype(stated);
    } else {
        const std::optional<quint32> stated = syncsafeValue(p); // with its size bytes
        if (!stated || *stated < 6)
            return std::nullopt;
        length = qsizetype(*stated);
    }
    if (length > t.bodyEnd - kHeaderSize)
        return std::nullopt;
    return length;
}

// The frame at pos, or none with the reason; at the padding, a frame of
// empty id.
std::optional<RawFrame> frameAt(const QByteArray& tag, const RawTag& t, qsizetype pos, QString* reason)
{
    const qsizetype headerSize = frameHeaderSize(t.major);
    RawFrame f;
    if (t.bodyEnd - pos < headerSize || tag.at(pos) == 0)
        return f; // padding from here, checked by the caller
    const qsizetype idSize = t.major == 2 ? 3 : 4;
    f.id = tag.mid(pos, idSize);
    for (char c : f.id)
        if (!isFrameIdChar(c)) {
            refuse(reason, QStringLiteral("a frame name no ID3v2 version allows"));
            return std::nullopt;
        }
    const char* p = tag.constData() + pos + idSize;
    std::optional<quint32> bodySize;
    if (t.major == 2)
        bodySize = bigEndian(p, 3);
    else if (t.major == 3)
        bodySize = bigEndian(p, 4);
    else
        bodySize = syncsafeValue(p);
    if (!bodySize || qsizetype(*bodySize) > t.bodyEnd - pos - headerSize) {
        refuse(reason, QStringLiteral("frame %1 runs past the end of the tag").arg(QLatin1String(f.id)));
        return std::nullopt;
    }
    f.offset = pos;
    f.size = headerSize + qsizetype(*bodySize);
    if (t.major >= 3) {
        f.statusFlags = quint8(tag.at(pos + 8));
        f.formatFlags = quint8(tag.at(pos + 9));
    }
    // An empty frame, or one too short for the length its flags announce:
    // readers stop at it and never see the frames behind it, so a frame
    // written there would not be seen either.
    const bool announcesLength = (t.major == 3 && (f.formatFlags & 0x80)) || (t.major == 4 && (f.formatFlags & 0x01));
    if (*bodySize == 0 || (announcesLength && *bodySize <= 4)) {
        refuse(reason, QStringLiteral("frame %1 holds no data").arg(QLatin1String(f.id)));
        return std::nullopt;
    }
    return f;
}

} // namespace

qsizetype frameHeaderSize(int major)
{
    return major == 2 ? 6 : 10;
}

std::optional<RawTag> walkFrames(const QByteArray& tag, QString* reason)
{
    if (tag.size() < kHeaderSize || !tag.startsWith("ID3"))
        return refuse(reason, QStringLiteral("no ID3v2 header"));
    RawTag t;
    t.major = quint8(tag.at(3));
    t.revision = quint8(tag.at(4));
    t.flags = quint8(tag.at(5));
    const std::optional<quint32> size = syncsafeValue(tag.constData() + 6);
    if (t.major < 2 || t.major > 4 || t.revision == 0xFF || !size)
        return refuse(reason, QStringLiteral("an ID3v2 version this program does not know"));
    if (t.flags & ~knownTagFlags(t.major))
        return refuse(reason, QStringLiteral("tag flags this program does not know"));
    if (t.major == 2 && (t.flags & 0x40))
        return refuse(reason, QStringLiteral("a compressed ID3v2.2 tag"));
    t.hasFooter = t.major == 4 && (t.flags & 0x10);
    t.bodyEnd = kHeaderSize + qsizetype(*size);
    if (t.bodyEnd + (t.hasFooter ? kHeaderSize : 0) != tag.size())
        return refuse(reason, QStringLiteral("a tag whose size does not match its bytes"));
    const std::optional<qsizetype> extended = extendedHeaderLength(tag, t);
    if (!extended)
        return refuse(reason, QStringLiteral("an extended header this program does not understand"));
    t.extendedHeader = tag.mid(kHeaderSize, *extended);
    for (qsizetype pos = kHeaderSize + *extended; pos < t.bodyEnd;) {
        const std::optional<RawFrame> f = frameAt(tag, t, pos, reason);
        if (!f)
            return std::nullopt;
        if (f->id.isEmpty()) {
            if (!allZero(tag, pos, t.bodyEnd))
                return refuse(reason, QStringLiteral("data behind the padding"));
            break;
        }
        t.frames.append(*f);
        pos += f->size;
    }
    return t;
}

QByteArray frameBody(const QByteArray& tag, const RawFrame& frame, int major)
{
    const qsizetype headerSize = frameHeaderSize(major);
    return tag.mid(frame.offset + headerSize, frame.size - headerSize);
}

bool hasFormatFlags(const RawFrame& frame, int major)
{
    if (major == 3)
        return frame.formatFlags & 0xE0; // compression, encryption, grouping
    if (major == 4)
        return frame.formatFlags & 0x4F; // grouping, compression, encryption, unsynchronisation, length
    return false;
}

QByteArray syncsafe(quint32 value)
{
    QByteArray b(4, '\0');
    for (int i = 3; i >= 0; --i, value >>= 7)
        b[i] = char(value & 0x7F);
    return b;
}

QByteArray frameHeader(int major, const QByteArray& id, qsizetype bodySize, quint8 statusFlags)
{
    QByteArray h = id;
    const auto size = quint32(bodySize);
    if (major == 2) {
        h += char(size >> 16 & 0xFF);
        h += char(size >> 8 & 0xFF);
        h += char(size & 0xFF);
        return h;
    }
    if (major == 3) {
        for (int shift = 24; shift >= 0; shift -= 8)
            h += char(size >> shift & 0xFF);
    } else {
        h += syncsafe(size);
    }
    h += char(statusFlags);
    h += '\0';
    return h;
}

} // namespace id3v2
