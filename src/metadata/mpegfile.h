#pragma once
// Stream information of audio files: the MPEG frame reader with the Xing VBR
// header and the encoder guess, the stricter frame reader used for play
// times, and the play-time text. WAV headers: wavheader.h; the texts of the
// information panel: streaminfo.h.
#include <QString>
#include <QtGlobal>

class QIODevice;
namespace mpeg {
class BlockReader;
}

inline const QString kEncoderUnknown = QStringLiteral("Encoder nicht erkannt");

// Sizes and times are 64-bit so that long files and files beyond 2 GiB keep
// their real values.
struct TMPEGData {
    qint64 duration = 0;    // play time in whole seconds
    qint64 fileSize = 0;    // bytes
    int version = 0;        // 0 none or reserved, 1 MPEG 1, 2 MPEG 2, 3 MPEG 2.5
    int layer = 0;          // 0 none or reserved, 1..3 Layer I..III
    int sampleRate = 0;     // Hz
    qint64 bitrate = 0;     // kbit/s
    int mode = 0;           // channel mode 0..3
    int copyright = 0;
    int original = 0;
    int protectionBit = 0;  // as stored: 1 means no CRC
    int padding = 0;
    qint64 frameLength = 0; // first frame's length; the average for a Xing file
    QString encoder = kEncoderUnknown;
};

namespace mpeg {
// The frame search gives up when no usable header starts before this offset,
// so a large file that holds no MPEG audio costs a bounded read. Generous
// enough to pass an ID3v2 tag with a big embedded picture.
inline constexpr qint64 kFrameSearchLimit = 16 * 1024 * 1024;
inline constexpr qint64 kBlockSize = 16384;
} // namespace mpeg

// 0 on success; -1 when the file is missing, has 5 bytes or fewer, or holds no
// usable frame header before kFrameSearchLimit. A file that exists but cannot
// be opened gives the system's error code (above 0) and, when errorText is
// given, its message. info is reset first in every case.
int readMpegInfo(const QString& path, TMPEGData& info, QString* errorText = nullptr);
// The same over a file already open: 0, or -1 without a usable header.
int readMpegInfo(mpeg::BlockReader& reader, TMPEGData& info);
// True for the open errors that mean "no file to read" rather than a file
// that could not be read: missing, a folder, a pipe or device.
bool isMissingOrNoFile(int openError);

struct FrameTiming {
    bool ok = false;
    qint64 bitrate = 0; // bit/s
    qint64 seconds = 0;
};
// The stricter reader: from the stream's current position, a header that the
// next frame's header confirms, with the Xing frame and byte counts for VBR
// files. The stream must be random access (a file).
FrameTiming readFrameTiming(QIODevice& stream);
// The same from the start of a file, opened as readMpegInfo opens it: a pipe
// or device is no file and never waited for.
FrameTiming readFrameTiming(const QString& path);

// "hh:mm:ss", each part at least two digits; negative times count as 0.
QString formatDuration(qint64 seconds);
