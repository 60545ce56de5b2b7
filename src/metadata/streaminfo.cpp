/*
 * Turns a file's stream data into label texts: a header is parsed, then mpegPanel or wavPanel
 * formats it. readStreamPanel opens the file, lets chooseStreamReader decide from the name and
 * first bytes, and passes the same file and block reader on to mpegPanelOf or wavPanelOf. The WAV
 * route falls back to the MPEG one, which also reports a failed open.
 */
#include "metadata/streaminfo.h"

#include "metadata/mpegblockreader.h"
#include "metadata/mpegheader.h"
#include "platform/rawfile.h"


QString formatMegabytes(qint64 bytes)
{
    constexpr qint64 kMiB = 1048576;
    // Tenths of a MiB, rounded half up, in whole numbers so that halves round exactly.
    const qint64 tenths = (qMax<qint64>(0, bytes) * 10 + kMiB / 2) / kMiB;
    // Below ten tenths the whole part is dropped: 52,429 bytes make 1 tenth and give ".1", 52,428
    // make 0 and give "", and 1,572,864 make 15 and give "1.5".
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
    // Guards the division below; without a frame length the whole label stays empty. The count is
    // whole frames, so 1000 bytes at 417 a frame show 2.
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
    // Widened before multiplying so that the product cannot overflow 32 bits; 176,400 bytes per
    // second give 1411.
    p.bitlabel = QString::number(qint64(header.bytesPerSecond) * 8 / 1000) + QStringLiteral("kbit ");
    p.sizelabel = sizeText(fileSize);
    return p;
}

namespace {

// What a file that could not be opened shows: nothing when there is no file
// to read, else the system's message.
StreamPanel openFailure(const platform::RawFile& file)
{
    StreamPanel p;
    if (!isMissingOrNoFile(file.errorCode()))
        p.error = file.errorString();
    return p;
}

StreamPanel mpegPanelOf(platform::RawFile& file, mpeg::BlockReader& reader)
{
    if (!file.isOpen())
        return openFailure(file);
    TMPEGData info;
    return readMpegInfo(reader, info) == 0 ? mpegPanel(info) : StreamPanel();
}

StreamPanel wavPanelOf(platform::RawFile& file, mpeg::BlockReader& reader)
{
    TWavHeader header;
    // No open check here: when no header can be read, mpegPanelOf makes that check before it tries
    // the same reader.
    if (!readWavHeader(reader, header))
        return mpegPanelOf(file, reader);
    return wavPanel(header, reader.size());
}

} // namespace

StreamPanel showMpegInfo(const QString& path)
{
    platform::RawFile file;
    file.open(path, false);
    mpeg::BlockReader reader(file, mpeg::kBlockSize);
    return mpegPanelOf(file, reader);
}

StreamPanel showWavInfo(const QString& path)
{
    platform::RawFile file;
    file.open(path, false);
    mpeg::BlockReader reader(file, mpeg::kBlockSize);
    return wavPanelOf(file, reader);
}

namespace {

// From the last dot of the name on, dot included; empty without a dot.
QString extensionOf(const QString& path)
{
    // A dot in front of the last slash belongs to a folder: "/a.b/song" has no extension.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')) ? QString() : path.mid(dot);
}

} // namespace

// The order decides: an MP3 extension or MPEG-like first bytes win over ".WAV", so a .wav file
// starting with "ID3" goes to the MPEG reader.
StreamReader chooseStreamReader(const QString& path, const QByteArray& firstBytes, bool onlyReggedFiles)
{
    const QString ext = extensionOf(path).toUpper();
    if (ext.contains(QLatin1String("MP3")))
        return StreamReader::Mpeg;
    // The casts matter because char may be signed, and 0xFF would then compare as -1. A second
    // byte of exactly 0xF0 does not pass.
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

// One open and, for most files, one read: the first block serves the choice
// of reader and the reader alike.
StreamPanel readStreamPanel(const QString& path, bool onlyReggedFiles, int* openError)
{
    platform::RawFile file;
    file.open(path, false);
    if (openError)
        *openError = file.isOpen() ? 0 : file.errorCode();
    mpeg::BlockReader reader(file, mpeg::kBlockSize);
    QByteArray first;
    // With 20 bytes or fewer, or with onlyReggedFiles set, first stays empty and the extension
    // alone decides.
    if (!onlyReggedFiles && reader.size() > 20) {
        first.resize(20);
        // Shrinks the buffer to the bytes really read, so that no filler is compared.
        first.resize(reader.read(0, first.data(), 20));
    }
    switch (chooseStreamReader(path, first, onlyReggedFiles)) {
    case StreamReader::Mpeg:
        return mpegPanelOf(file, reader);
    case StreamReader::Wav:
        return wavPanelOf(file, reader);
    // This panel is empty even after a failed open; openError is then the one sign of it.
    case StreamReader::None:
        break;
    }
    return {};
}
