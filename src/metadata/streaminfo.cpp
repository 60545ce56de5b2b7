#include "metadata/streaminfo.h"

#include "metadata/mpegblockreader.h"
#include "metadata/mpegheader.h"

#include <QFile>
#include <QFileInfo>

QString formatMegabytes(qint64 bytes)
{
    constexpr qint64 kMiB = 1048576;
    // Tenths of a MiB, rounded half up, in whole numbers so that halves round exactly.
    const qint64 tenths = (qMax<qint64>(0, bytes) * 10 + kMiB / 2) / kMiB;
    QString text = tenths >= 10 ? QString::number(tenths / 10) : QString();
    if (tenths % 10 != 0)
        text += QLatin1Char('.') + QString::number(tenths % 10);
    return text;
}

QString sizeText(qint64 bytes)
{
    return QString::number(bytes) + QStringLiteral(" (") + formatMegabytes(bytes) + QStringLiteral("MB)");
}

StreamPanel mpegPanel(const TMPEGData& info)
{
    StreamPanel p;
    p.mpglabel = QStringLiteral("Mpeg ") + mpeg::versionName(info.version) + QStringLiteral(" Layer ")
        + mpeg::layerName(info.layer);
    p.langlabel = formatDuration(info.duration);
    p.khzlabel = QString::number(info.sampleRate) + QStringLiteral("Hz ") + mpeg::modeName(info.mode);
    if (info.frameLength != 0)
        p.bitlabel = QString::number(info.bitrate) + QStringLiteral("kbit ")
            + QString::number(info.fileSize / info.frameLength) + QStringLiteral(" frames");
    p.sizelabel = sizeText(info.fileSize);
    p.encoder = info.encoder;
    return p;
}

StreamPanel wavPanel(const TWavHeader& header, qint64 fileSize)
{
    StreamPanel p;
    if (header.formatTag == kWaveFormatPcm)
        p.mpglabel = QStringLiteral("PCM Wave");
    p.khzlabel = QString::number(header.sampleRate) + QStringLiteral("Hz ")
        + (header.channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo"));
    p.langlabel = formatDuration(wavDuration(header));
    p.bitlabel = QString::number(qint64(header.bytesPerSecond) * 8 / 1000) + QStringLiteral("kbit ");
    p.sizelabel = sizeText(fileSize);
    return p;
}

StreamPanel showMpegInfo(const QString& path)
{
    TMPEGData info;
    QString error;
    const int result = readMpegInfo(path, info, &error);
    if (result == 0)
        return mpegPanel(info);
    StreamPanel p;
    if (result > 0)
        p.error = error;
    return p;
}

StreamPanel showWavInfo(const QString& path)
{
    TWavHeader header;
    if (!readWavHeader(path, header))
        return showMpegInfo(path);
    return wavPanel(header, QFileInfo(path).size());
}

namespace {

// From the last dot of the name on, dot included; empty without a dot.
QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

StreamReader chooseStreamReader(const QString& path, const QByteArray& firstBytes, bool onlyReggedFiles)
{
    const QString ext = extensionOf(path).toUpper();
    if (ext.contains(QLatin1String("MP3")))
        return StreamReader::Mpeg;
    if (!onlyReggedFiles && firstBytes.size() >= 2 && quint8(firstBytes[0]) == 0xFF && quint8(firstBytes[1]) > 0xF0)
        return StreamReader::Mpeg;
    if (firstBytes.startsWith("ID3"))
        return StreamReader::Mpeg;
    if (ext == QLatin1String(".WAV"))
        return StreamReader::Wav;
    if (!onlyReggedFiles && firstBytes.startsWith("RIFF"))
        return StreamReader::Wav;
    return StreamReader::None;
}

StreamPanel readStreamPanel(const QString& path, bool onlyReggedFiles)
{
    QByteArray first;
    if (!onlyReggedFiles && mpeg::opensWithoutWaiting(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.size() > 20)
            first = file.read(20);
    }
    switch (chooseStreamReader(path, first, onlyReggedFiles)) {
    case StreamReader::Mpeg:
        return showMpegInfo(path);
    case StreamReader::Wav:
        return showWavInfo(path);
    case StreamReader::None:
        break;
    }
    return {};
}
