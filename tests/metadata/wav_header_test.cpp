// The canonical WAV header, its play time and the WAV panel.
#include "metadata/streaminfo.h"
#include "metadata/wavheader.h"
#include "streaminfo_testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Checks how a WAV header is read, how the play time follows from it and what the panel shows.
// Most inputs are 44-byte headers laid out here in little-endian order and written to a temporary
// folder, some as files longer than the bytes given; two come from the test data. The duration
// test fills a TWavHeader directly and needs no file.
QByteArray wavHeader(quint32 riffSize, quint16 tag, quint16 channels, quint32 rate, quint32 bytesPerSecond,
                     quint16 blockAlign)
{
    QByteArray h(44, '\0');
    uchar* d = reinterpret_cast<uchar*>(h.data());
    memcpy(d, "RIFF", 4);
    qToLittleEndian<quint32>(riffSize, d + 4);
    memcpy(d + 8, "WAVEfmt ", 8);
    // Length of the format fields that follow, offsets 20 to 35.
    qToLittleEndian<quint32>(16, d + 16);
    qToLittleEndian<quint16>(tag, d + 20);
    qToLittleEndian<quint16>(channels, d + 22);
    qToLittleEndian<quint32>(rate, d + 24);
    qToLittleEndian<quint32>(bytesPerSecond, d + 28);
    qToLittleEndian<quint16>(blockAlign, d + 32);
    // Bits per sample, 16 whatever format the caller asks for.
    qToLittleEndian<quint16>(16, d + 34);
    memcpy(d + 36, "data", 4);
    // The RIFF size leaves out the first 8 bytes, so 44 - 8 = 36 header bytes are in it and the
    // rest is audio: 176436 gives 176400. The subtraction is unsigned, so callers pass at least
    // 36.
    qToLittleEndian<quint32>(riffSize - 36, d + 40);
    return h;
}

class WavHeaderTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& data, qint64 size = -1)
    {
        // A size gives the file that length with data at its start, so a second of sound need not
        // be built; without one the file is just data.
        return size < 0 ? files.write(name, data) : files.sparse(name, size, 0, data);
    }
    StreamFiles files;
};

TEST_F(WavHeaderTest, PcmWorkedExample)
{
    // 44100 samples of 4 bytes are 176400 bytes, one second; 176400 * 8 / 1000 gives the 1411
    // kbit.
    const QString path = file(QStringLiteral("a.wav"), wavHeader(176436, 1, 2, 44100, 176400, 4), 44 + 176400);
    TWavHeader h;
    ASSERT_TRUE(readWavHeader(path, h));
    EXPECT_EQ(wavDuration(h), 1);
    expectPanel(showWavInfo(path), {QStringLiteral("PCM Wave"), QStringLiteral("00:00:01"),
                                    QStringLiteral("44100Hz stereo"), QStringLiteral("1411kbit "),
                                    QStringLiteral("176444 (.2MB)"), QString()});
}

TEST_F(WavHeaderTest, WhatCountsAsWav)
{
    // The RIFF size of 1000 does not match the files written below, and the header is accepted all
    // the same.
    const QByteArray pcm = wavHeader(1000, 1, 2, 44100, 176400, 4);
    TWavHeader h;
    EXPECT_FALSE(readWavHeader(file(QStringLiteral("44.wav"), pcm), h)) << "44 bytes are not enough";
    EXPECT_TRUE(readWavHeader(file(QStringLiteral("45.wav"), pcm + '\0'), h));
    QByteArray noRiff = pcm + '\0';
    noRiff[0] = 'X';
    EXPECT_FALSE(readWavHeader(file(QStringLiteral("x.wav"), noRiff), h));
    EXPECT_FALSE(readWavHeader(file(QStringLiteral("mp3.wav"), wavHeader(1000, 0x55, 2, 44100, 16000, 1) + '\0'), h))
        << "MPEG Layer 3 in RIFF is read as MPEG";
    EXPECT_FALSE(readWavHeader(files.path(QStringLiteral("missing.wav")), h));
    // chunk names are not checked
    QByteArray odd = pcm + '\0';
    odd.replace(8, 4, "ABCD");
    EXPECT_TRUE(readWavHeader(file(QStringLiteral("odd.wav"), odd), h));
}

TEST_F(WavHeaderTest, DurationDividesTwiceAndGuardsItsDivisors)
{
    const struct {
        quint32 riffSize, rate;
        quint16 blockAlign;
        qint64 seconds;
    } cases[] = {
        {176436, 44100, 4, 1},
        {36 + 44100 * 4 * 2 - 1, 44100, 4, 1}, // remainders dropped
        {36 + 8000 * 2 * 300, 8000, 2, 300},
        {0xFFFFFFFF, 8000, 1, 536870}, // above 65,535 s
        {36, 44100, 4, 0},
        {20, 44100, 4, 0},  // RIFF size below 36
        {176436, 0, 4, 0},  // no sample rate
        {176436, 44100, 0, 0},
    };
    // For the 8000 Hz, 2-byte case: 4800000 bytes / 8000 = 600, / 2 = 300 seconds. A zero divisor
    // or a size below 36 has to give 0, not a crash or a wrapped value.
    for (const auto& c : cases) {
        TWavHeader h;
        h.riffSize = c.riffSize;
        h.sampleRate = c.rate;
        h.blockAlign = c.blockAlign;
        EXPECT_EQ(wavDuration(h), c.seconds) << c.riffSize << " " << c.rate << " " << c.blockAlign;
    }
}

TEST_F(WavHeaderTest, PanelOfOtherWavFiles)
{
    // non-PCM format: no version text; one channel: mono
    const QString adpcm = file(QStringLiteral("adpcm.wav"), wavHeader(8036, 2, 1, 8000, 4000, 1), 8044);
    expectPanel(showWavInfo(adpcm), {QString(), QStringLiteral("00:00:01"), QStringLiteral("8000Hz mono"),
                                     QStringLiteral("32kbit "), QStringLiteral("8044 (MB)"), QString()});
    expectPanel(showWavInfo(testutil::dataPath(QStringLiteral("wav_pcm_8k_mono.wav"))),
                {QStringLiteral("PCM Wave"), QStringLiteral("00:00:01"), QStringLiteral("8000Hz mono"),
                 QStringLiteral("128kbit "), QStringLiteral("16044 (MB)"), QString()});
}

TEST_F(WavHeaderTest, MpegInRiffShowsTheMpegPanel)
{
    // readWavHeader refuses this format, so the panel is filled from the MPEG frames inside.
    const StreamPanel p = showWavInfo(testutil::dataPath(QStringLiteral("wav_wrapped_mp3_128.wav")));
    EXPECT_EQ(p.mpglabel, QStringLiteral("Mpeg 1.0 Layer III"));
    EXPECT_EQ(p.khzlabel, QStringLiteral("44100Hz Joint-Stereo"));
    EXPECT_EQ(p.bitlabel, QStringLiteral("128kbit 40 frames"));
    // a RIFF file too short for a WAV header goes the same way and shows nothing
    EXPECT_TRUE(showWavInfo(file(QStringLiteral("short.wav"), QByteArray("RIFF\0\0\0\0WAVE", 12))).isEmpty());
}

} // namespace
