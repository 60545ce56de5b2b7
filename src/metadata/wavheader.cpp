/*
 * Decodes the fixed 44-byte RIFF header from a byte array, an open reader or a path, and works out
 * the playing time from it. The path overload leads to the reader overload, which leaves the
 * decoding to parseWavHeader.
 */
#include "metadata/wavheader.h"

#include "metadata/mpegblockreader.h"
#include "platform/rawfile.h"

#include <QtEndian>

// Writes to header only after both checks have passed.
bool parseWavHeader(const QByteArray& bytes, TWavHeader& header)
{
    if (bytes.size() < kWavHeaderSize || !bytes.startsWith("RIFF"))
        return false;
    const uchar* d = reinterpret_cast<const uchar*>(bytes.constData());
    header.riffSize = qFromLittleEndian<quint32>(d + 4);
    header.formatTag = qFromLittleEndian<quint16>(d + 20);
    header.channels = qFromLittleEndian<quint16>(d + 22);
    header.sampleRate = qFromLittleEndian<quint32>(d + 24);
    header.bytesPerSecond = qFromLittleEndian<quint32>(d + 28);
    header.blockAlign = qFromLittleEndian<quint16>(d + 32);
    header.bitsPerSample = qFromLittleEndian<quint16>(d + 34);
    header.dataSize = qFromLittleEndian<quint32>(d + 40);
    return true;
}

bool readWavHeader(mpeg::BlockReader& reader, TWavHeader& header)
{
    header = TWavHeader();
    // A file of exactly 44 bytes has no audio behind its header and is refused.
    if (reader.size() <= kWavHeaderSize)
        return false;
    QByteArray bytes(kWavHeaderSize, Qt::Uninitialized);
    TWavHeader read;
    if (reader.read(0, bytes.data(), kWavHeaderSize) != kWavHeaderSize || !parseWavHeader(bytes, read))
        return false;
    header = read;
    // For MPEG Layer 3 the answer is false although header stays filled; after the other failures
    // it is all zeros.
    return header.formatTag != kWaveFormatMpegLayer3;
}

bool readWavHeader(const QString& path, TWavHeader& header)
{
    platform::RawFile file;
    file.open(path, false);
    mpeg::BlockReader reader(file, kWavHeaderSize + 1);
    return readWavHeader(reader, header);
}

qint64 wavDuration(const TWavHeader& header)
{
    // The RIFF size leaves out the first 8 bytes of the file, so 36 of the 44 header bytes are
    // still in it. Size 1764036 at 44100 Hz and block align 4 gives 1764000 / 44100 / 4 = 10
    // seconds.
    const qint64 audioBytes = qint64(header.riffSize) - 36;
    if (audioBytes <= 0 || header.sampleRate == 0 || header.blockAlign == 0)
        return 0;
    return audioBytes / header.sampleRate / header.blockAlign;
}
