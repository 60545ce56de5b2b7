#include "metadata/wavheader.h"

#include "metadata/mpegblockreader.h"

#include <QFile>
#include <QtEndian>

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

bool readWavHeader(const QString& path, TWavHeader& header)
{
    header = TWavHeader();
    if (!mpeg::opensWithoutWaiting(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() <= kWavHeaderSize)
        return false;
    TWavHeader read;
    if (!parseWavHeader(file.read(kWavHeaderSize), read))
        return false;
    header = read;
    return header.formatTag != kWaveFormatMpegLayer3;
}

qint64 wavDuration(const TWavHeader& header)
{
    const qint64 audioBytes = qint64(header.riffSize) - 36;
    if (audioBytes <= 0 || header.sampleRate == 0 || header.blockAlign == 0)
        return 0;
    return audioBytes / header.sampleRate / header.blockAlign;
}
