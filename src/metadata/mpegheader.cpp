/*
 * Decodes the 32-bit MPEG audio frame header and holds the tables and formulas behind it.
 * parseHeader splits the bits, looks up the rates and derives the frame length; the lookups answer
 * 0 for reserved or out-of-range input, and that 0 is what finally makes a header unusable.
 */
#include "metadata/mpegheader.h"

#include "metadata/mpegfile.h"

namespace mpeg {

namespace {

const char* const kVersionNames[] = {"Unknown", "1.0", "2.0", "2.5"};
const char* const kLayerNames[] = {"Unknown", "I", "II", "III"};
const char* const kModeNames[] = {"Stereo", "Joint-Stereo", "Dual-Channel", "Single-Channel"};

const int kSampleRates[3][3] = {
    {44100, 48000, 32000}, // MPEG 1
    {22050, 24000, 16000}, // MPEG 2
    {11025, 12000, 8000},  // MPEG 2.5
};

// Indices 1..14 of the bit-rate bits; 0 ("free") and 15 have no rate.
const int kBitrates[5][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1 Layer I
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG 1 Layer II
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG 1 Layer III
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG 2/2.5 Layer I
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG 2/2.5 Layers II, III
};

QString nameOf(const char* const (&table)[4], int value)
{
    // An unknown value falls back to the first entry, which for modes is "Stereo".
    return QString::fromLatin1(table[value >= 0 && value < 4 ? value : 0]);
}

} // namespace

QString versionName(int version) { return nameOf(kVersionNames, version); }
QString layerName(int layer) { return nameOf(kLayerNames, layer); }
QString modeName(int mode) { return nameOf(kModeNames, mode); }

int sampleRate(int version, int index)
{
    if (version < 1 || version > 3 || index < 0 || index > 2)
        return 0;
    return kSampleRates[version - 1][index];
}

int bitrateKbit(int version, int layer, int index)
{
    if (version < 1 || version > 3 || layer < 1 || layer > 3 || index < 1 || index > 14)
        return 0;
    const int row = version == 1 ? layer - 1 : (layer == 1 ? 3 : 4);
    return kBitrates[row][index - 1];
}

int frameCoefficient(int version, int layer)
{
    // Samples per frame divided by 8 bits: 384, 576 and 1152 samples give 48, 72 and 144.
    if (layer == 1)
        return 48;
    if (layer == 3 && version != 1)
        return 72;
    return 144;
}

int sideInfoSize(int version, int mode)
{
    const bool mono = mode == 3;
    if (version == 1)
        return mono ? 17 : 32;
    return mono ? 9 : 17;
}

qint64 frameLength(int layer, int version, qint64 bitrate, int sampleRate, int padding)
{
    // The reserved sample-rate index yields rate 0, which must not reach the division.
    if (sampleRate == 0 || layer < 1 || layer > 3)
        return 0;
    // Layer I: (12 x bitrate / sampleRate + padding) x 4, the fraction dropped at the end.
    const qint64 units = qint64(frameCoefficient(version, layer)) * bitrate / sampleRate;
    return units + (layer == 1 ? 4 * padding : padding);
}

bool parseHeader(quint32 h, TMPEGData& info)
{
    // The reset would lose the file size, which the caller sets beforehand and the duration below
    // needs.
    const qint64 fileSize = info.fileSize;
    info = TMPEGData();
    info.fileSize = fileSize;
    if ((h & 0xFFE00000u) != 0xFFE00000u)
        return false;
    static const int kVersionOfBits[] = {3, 0, 2, 1};
    info.version = kVersionOfBits[(h >> 19) & 3];
    if (info.version == 0)
        return false;
    const int layerBits = int((h >> 17) & 3);
    // The layer bits count downwards: 3 is Layer I, 1 is Layer III, 0 is reserved.
    info.layer = layerBits == 0 ? 0 : 4 - layerBits;
    info.sampleRate = sampleRate(info.version, int((h >> 10) & 3));
    info.protectionBit = int((h >> 16) & 1);
    info.copyright = int((h >> 3) & 1);
    info.original = int((h >> 2) & 1);
    info.mode = int((h >> 6) & 3);
    info.padding = int((h >> 9) & 1);
    info.bitrate = bitrateKbit(info.version, info.layer, int((h >> 12) & 15));
    // This estimate takes the whole file as audio; readMpegInfo replaces it with one that leaves
    // out the ID3v2 tag.
    info.duration = info.bitrate > 0 ? info.fileSize * 8 / (info.bitrate * 1000) : 0;
    info.frameLength = frameLength(info.layer, info.version, info.bitrate * 1000, info.sampleRate, info.padding);
    return info.version != 0 && info.layer != 0 && info.bitrate != 0 && info.sampleRate != 0;
}

} // namespace mpeg
