#include "metadata/mpegfile.h"

#include "metadata/id3v2.h"
#include "metadata/mpegblockreader.h"
#include "metadata/mpegheader.h"
#include "platform/rawfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>

namespace {

using mpeg::BlockReader;

void resetKeepingSize(TMPEGData& info)
{
    const qint64 size = info.fileSize;
    info = TMPEGData();
    info.fileSize = size;
}

// Does the frame whose header was parsed into info, starting at p, fit in the file?
bool frameFits(const TMPEGData& info, qint64 p)
{
    return info.fileSize - p - info.frameLength + 2 * info.protectionBit > 0;
}

// Where the audio begins: behind an ID3v2 tag at from (its footer
// included), so that no byte of the tag (UTF-16 text begins with FF FE) is
// taken for a frame header; from itself when there is none, or when the tag
// claims more bytes than the file has.
qint64 pastId3v2Tag(BlockReader& r, qint64 from)
{
    char head[kId3v2HeaderSize];
    if (r.read(from, head, kId3v2HeaderSize) != kId3v2HeaderSize)
        return from;
    const std::optional<Id3v2Header> h = parseId3v2Header(QByteArray::fromRawData(head, kId3v2HeaderSize));
    if (!h)
        return from;
    const qint64 end = from + kId3v2HeaderSize + h->size + (h->footerFlag() ? kId3v2HeaderSize : 0);
    return end < r.size() ? end : from;
}

// The first offset from start whose four bytes form a usable header whose
// frame fits, or -1. Every header starts with 0xFF, so the search jumps from
// one 0xFF to the next; that finds what sliding the window byte by byte would.
qint64 findFirstFrame(BlockReader& r, TMPEGData& info, qint64 start)
{
    for (qint64 p = start;;) {
        quint32 h = 0;
        if (!r.readBig32(p, h))
            return -1;
        if ((h & 0xFFE00000u) == 0xFFE00000u && mpeg::parseHeader(h, info)) {
            if (frameFits(info, p))
                return p;
            resetKeepingSize(info);
        }
        p = r.find(0xFF, p + 1, start + mpeg::kFrameSearchLimit);
        if (p < 0)
            return -1;
    }
}

// A Xing header with frames, bytes, table of contents and quality present
// turns the first frame's values into averages over the audio bytes.
void applyXing(BlockReader& r, qint64 p, TMPEGData& info, qint64 audioBytes)
{
    const qint64 at = p + 4 + mpeg::sideInfoSize(info.version, info.mode);
    char tag[4];
    quint32 flags = 0;
    quint32 frames = 0;
    if (r.read(at, tag, 4) != 4 || memcmp(tag, "Xing", 4) != 0)
        return;
    // The frame count must lie inside the file for the header to count.
    if (!r.readBig32(at + 4, flags) || (flags & 0xFF) != 15 || !r.readBig32(at + 8, frames))
        return;
    info.encoder = QStringLiteral("Audio Catalyst VBR");
    if (frames == 0)
        return; // no average to take; the first frame's values stand
    info.frameLength = audioBytes / frames;
    const qint64 coefficient = mpeg::frameCoefficient(info.version, info.layer);
    info.bitrate = info.frameLength * info.sampleRate / (coefficient * 1000) - info.padding;
}

// Later rules replace earlier matches.
void guessEncoder(BlockReader& r, qint64 p, TMPEGData& info)
{
    char b[8];
    if (r.read(p, b, 8) != 8)
        return;
    const quint8 b3 = quint8(b[3]);
    const quint8 b6 = quint8(b[6]);
    const quint8 b7 = quint8(b[7]);
    if (b3 == 0x04)
        info.encoder = b6 == 0x0F ? QStringLiteral("Mp3 Compressor") : QStringLiteral("RadiumCodec|Xing 2.20");
    if (b3 == 0x44) {
        if (b7 == 0)
            info.encoder = QStringLiteral("l3Enc");
        else if (b6 == 1)
            info.encoder = QStringLiteral("Audioactive P. Studio");
        else
            info.encoder = QStringLiteral("mp3 Producer");
    }
    if (b3 & 0x08)
        info.encoder = QStringLiteral("Audio Catalyst");
    if (b3 == 0x4C)
        info.encoder = QStringLiteral("Audio Catalyst VBR");
}

} // namespace

int readMpegInfo(mpeg::BlockReader& reader, TMPEGData& info)
{
    info = TMPEGData();
    if (reader.size() <= 5)
        return -1;
    info.fileSize = reader.size();
    const qint64 start = pastId3v2Tag(reader, 0);
    const qint64 p = findFirstFrame(reader, info, start);
    if (p < 0) {
        resetKeepingSize(info);
        return -1;
    }
    // The play time counts the bytes behind the ID3v2 tag: a large cover
    // picture is no audio.
    const qint64 audioBytes = info.fileSize - start;
    applyXing(reader, p, info, audioBytes);
    info.duration = info.bitrate > 0 ? audioBytes * 8 / (info.bitrate * 1000) : 0;
    guessEncoder(reader, p, info);
    return 0;
}

bool isMissingOrNoFile(int openError)
{
    return openError == ENOENT || openError == ENOTDIR || openError == EISDIR || openError == ENODEV;
}

int readMpegInfo(const QString& path, TMPEGData& info, QString* errorText)
{
    info = TMPEGData();
    platform::RawFile file;
    if (!file.open(path, false)) {
        if (isMissingOrNoFile(file.errorCode()))
            return -1;
        if (errorText)
            *errorText = file.errorString();
        return file.errorCode() > 0 ? file.errorCode() : EIO;
    }
    BlockReader reader(file, mpeg::kBlockSize);
    return readMpegInfo(reader, info);
}

namespace {

struct StrictHeader {
    int version = 0;
    int layer = 0;
    int sampleRate = 0;
    int mode = 0;
    qint64 bitrate = 0; // bit/s
    qint64 frameLength = 0;
};

// The stricter parse: reserved sample-rate bits and bit-rate index 15 are
// invalid too, and the frame must be longer than its header.
bool parseStrict(quint32 h, StrictHeader& out)
{
    if ((h >> 10 & 3) == 3 || (h >> 12 & 15) == 15)
        return false;
    TMPEGData d;
    mpeg::parseHeader(h, d);
    if ((h & 0xFFE00000u) != 0xFFE00000u || d.version == 0)
        return false;
    out.version = d.version;
    out.layer = d.layer;
    out.sampleRate = d.sampleRate;
    out.mode = d.mode;
    out.bitrate = d.bitrate * 1000;
    out.frameLength = mpeg::frameLength(d.layer, d.version, out.bitrate, d.sampleRate, d.padding);
    return out.frameLength > 4;
}

bool headerAt(BlockReader& r, qint64 offset, StrictHeader& out)
{
    quint32 h = 0;
    return r.readBig32(offset, h) && parseStrict(h, out);
}

// The offset of the next byte pair FF xx with xx from E0 to FE, or -1.
qint64 nextSync(BlockReader& r, qint64 from, qint64 limit)
{
    for (qint64 i = r.find(0xFF, from, limit); i >= 0; i = r.find(0xFF, i + 1, limit)) {
        const int c = r.at(i + 1);
        if (c < 0)
            return -1;
        if (c >= 0xE0 && c != 0xFF)
            return i;
    }
    return -1;
}

struct XingCounts {
    bool present = false;
    quint32 frames = 0; // 0 when absent
    quint32 bytes = 0;
};

XingCounts readXingCounts(BlockReader& r, qint64 at)
{
    XingCounts x;
    char tag[4];
    if (r.read(at, tag, 4) != 4 || memcmp(tag, "Xing", 4) != 0)
        return x;
    x.present = true;
    quint32 flags = 0;
    if (!r.readBig32(at + 4, flags))
        return x;
    qint64 field = at + 8;
    // A field cut off by the end of the file counts as absent.
    if (flags & 1) {
        if (!r.readBig32(field, x.frames))
            x.frames = 0;
        field += 4;
    }
    if ((flags & 2) && !r.readBig32(field, x.bytes))
        x.bytes = 0;
    return x;
}

// The timing from start on; audioStart receives where the audio begins.
FrameTiming frameTimingFrom(BlockReader& r, qint64 start, qint64& audioStart)
{
    FrameTiming result;
    audioStart = start;
    const qint64 audioFrom = pastId3v2Tag(r, start);
    const qint64 limit = audioFrom + mpeg::kFrameSearchLimit;
    StrictHeader hd;
    qint64 at = -1;
    for (qint64 from = audioFrom;;) {
        at = nextSync(r, from, limit);
        if (at < 0)
            return result;
        StrictHeader next;
        if (headerAt(r, at, hd) && headerAt(r, at + hd.frameLength, next))
            break;
        from = at + 1;
    }
    const XingCounts xing = readXingCounts(r, at + 4 + mpeg::sideInfoSize(hd.version, hd.mode));
    qint64 bitrate = hd.bitrate;
    // Without both counts there is no average; the header's rate stands.
    if (xing.frames > 0 && xing.bytes > 0) {
        const double avg = double(xing.bytes) / xing.frames * hd.sampleRate
            / mpeg::frameCoefficient(hd.version, hd.layer);
        if (std::llround(avg) > 0)
            bitrate = std::llround(avg);
    }
    audioStart = at + 4 + (xing.present ? hd.frameLength : 0);
    const qint64 audioBytes = qMax<qint64>(0, r.size() - audioStart);
    result.ok = true;
    result.bitrate = bitrate;
    result.seconds = std::llround(double(audioBytes) * 8 / double(bitrate));
    return result;
}

} // namespace

FrameTiming readFrameTiming(QIODevice& stream)
{
    BlockReader r(stream, stream.size(), mpeg::kBlockSize);
    qint64 audioStart = 0;
    const FrameTiming result = frameTimingFrom(r, stream.pos(), audioStart);
    if (result.ok)
        stream.seek(qMin(audioStart, r.size()));
    return result;
}

FrameTiming readFrameTiming(const QString& path)
{
    platform::RawFile file;
    if (!file.open(path, false))
        return {};
    BlockReader r(file, mpeg::kBlockSize);
    qint64 audioStart = 0;
    return frameTimingFrom(r, 0, audioStart);
}

QString formatDuration(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
