#pragma once
// The canonical 44-byte RIFF/WAVE header. The chunk names after "RIFF" are
// not checked: the header is taken as canonical.
#include <QString>
#include <QtGlobal>

namespace mpeg {
class BlockReader;
}

struct TWavHeader {
    quint32 riffSize = 0; // file length - 8
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 bytesPerSecond = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    quint32 dataSize = 0;
};

inline constexpr quint16 kWaveFormatPcm = 1;
inline constexpr quint16 kWaveFormatMpegLayer3 = 0x55;
inline constexpr int kWavHeaderSize = 44;

// True when the file is longer than 44 bytes, begins with "RIFF", its header
// could be read and its format tag is not MPEG Layer 3 (such files are read
// as MPEG).
bool readWavHeader(const QString& path, TWavHeader& header);
// The same over a file already open.
bool readWavHeader(mpeg::BlockReader& reader, TWavHeader& header);
// Decodes the 44 header bytes (little-endian); false when fewer are given or
// they do not begin with "RIFF".
bool parseWavHeader(const QByteArray& bytes, TWavHeader& header);
// Whole seconds: (RIFF size - 36) / sample rate / block align, each division
// dropping its remainder; 0 when a divisor is 0 or the RIFF size is below 36.
qint64 wavDuration(const TWavHeader& header);
