#pragma once
// The frames of an ID3v2 tag (versions 2.2 to 2.4) as they stand in its
// bytes: where each one lies, its name and flags, and what lies around them.
// Nothing is decoded or re-encoded here, so a tag can be put together again
// from the frames it keeps, byte for byte.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace id3v2 {

struct RawFrame {
    QByteArray id;        // three (2.2) or four characters
    qsizetype offset = 0; // of the frame header, from the start of the tag
    qsizetype size = 0;   // header and body
    quint8 statusFlags = 0; // 2.3/2.4: the first flag byte (tag alter preservation and the like)
    quint8 formatFlags = 0; // 2.3/2.4: the second (compression, encryption, grouping, ...)
};

struct RawTag {
    quint8 major = 0;
    quint8 revision = 0;
    quint8 flags = 0;
    QByteArray extendedHeader; // as it stands; empty when there is none
    QList<RawFrame> frames;    // in the order of the tag
    qsizetype bodyEnd = 0;     // where padding ends and the footer (if any) begins
    bool hasFooter = false;
};

// Frame header sizes: 6 bytes in 2.2, 10 in 2.3 and 2.4.
qsizetype frameHeaderSize(int major);

// The frames of a whole tag (header, body and a 2.4 footer). None, with the
// reason, when the tag cannot be taken apart frame by frame safely: a header
// or flag it does not know, a frame running past the tag, a frame name of
// characters no version allows, or data behind the padding.
std::optional<RawTag> walkFrames(const QByteArray& tag, QString* reason);

// The frame's body: its bytes behind the header.
QByteArray frameBody(const QByteArray& tag, const RawFrame& frame, int major);

// True when the frame's body is stored other than as plain bytes
// (compressed, encrypted, grouped, unsynchronised or with a length
// indicator), so that it cannot be replaced by a frame of ours in its place.
bool hasFormatFlags(const RawFrame& frame, int major);

// A frame header for a body of bodySize bytes; the status flags are kept
// where the version has them, the format flags are always clear.
QByteArray frameHeader(int major, const QByteArray& id, qsizetype bodySize, quint8 statusFlags);

// The four seven-bit bytes of a size, as tag headers (and 2.4 frames) hold it.
QByteArray syncsafe(quint32 value);

// The largest size a tag header can state.
constexpr qsizetype kMaxTagBodySize = (qsizetype(1) << 28) - 1;

} // namespace id3v2
