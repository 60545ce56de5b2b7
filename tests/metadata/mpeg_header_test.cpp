// The frame-header parser and its tables.
#include "metadata/mpegfile.h"
#include "metadata/mpegheader.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
    quint32 header;
    bool valid;
    int version, layer, sampleRate;
    qint64 bitrate, frameLength;
    int mode, padding, protectionBit;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << std::hex << "0x" << c.header;
}

class MpegHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MpegHeaderTest, ParsesFields)
{
    const HeaderCase& c = GetParam();
    TMPEGData info;
    info.fileSize = 4800000;
    EXPECT_EQ(mpeg::parseHeader(c.header, info), c.valid);
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.layer, c.layer);
    EXPECT_EQ(info.sampleRate, c.sampleRate);
    EXPECT_EQ(info.bitrate, c.bitrate);
    EXPECT_EQ(info.frameLength, c.frameLength);
    EXPECT_EQ(info.mode, c.mode);
    EXPECT_EQ(info.padding, c.padding);
    EXPECT_EQ(info.protectionBit, c.protectionBit);
    EXPECT_EQ(info.fileSize, 4800000);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, MpegHeaderTest,
    ::testing::Values(
        // MPEG 1 Layer III 128 kbit/s 44.1 kHz joint stereo: 144 x 128000 / 44100 = 417.96
        HeaderCase{0xFFFB9044, true, 1, 3, 44100, 128, 417, 1, 0, 1},
        // the same with padding and a CRC
        HeaderCase{0xFFFA9244, true, 1, 3, 44100, 128, 418, 1, 1, 0},
        // MPEG 1 Layer III 320 kbit/s 48 kHz single channel: 144 x 320000 / 48000
        HeaderCase{0xFFFBE4C0, true, 1, 3, 48000, 320, 960, 3, 0, 1},
        // MPEG 1 Layer II 192 kbit/s 32 kHz dual channel
        HeaderCase{0xFFFDA880, true, 1, 2, 32000, 192, 864, 2, 0, 1},
        // MPEG 1 Layer I 32 kbit/s 44.1 kHz with padding: (12 x 32000 / 44100 + 1) x 4 = 38.8
        HeaderCase{0xFFFF1200, true, 1, 1, 44100, 32, 38, 0, 1, 1},
        // MPEG 2 Layer III 32 kbit/s 22.05 kHz: 72 x 32000 / 22050
        HeaderCase{0xFFF340C4, true, 2, 3, 22050, 32, 104, 3, 0, 1},
        // MPEG 2 Layer I 144 kbit/s 24 kHz: 48 x 144000 / 24000
        HeaderCase{0xFFF79400, true, 2, 1, 24000, 144, 288, 0, 0, 1},
        // MPEG 2 Layer II 8 kbit/s 16 kHz: 144 x 8000 / 16000
        HeaderCase{0xFFF51800, true, 2, 2, 16000, 8, 72, 0, 0, 1},
        // MPEG 2.5 Layer III 16 kbit/s 8 kHz: 72 x 16000 / 8000
        HeaderCase{0xFFE32864, true, 3, 3, 8000, 16, 144, 1, 0, 1},
        // MPEG 2.5 Layer III 160 kbit/s 11.025 kHz
        HeaderCase{0xFFE3E000, true, 3, 3, 11025, 160, 1044, 0, 0, 1},
        // no sync: nothing is filled in
        HeaderCase{0xFF7B9044, false, 0, 0, 0, 0, 0, 0, 0, 0},
        // reserved version bits
        HeaderCase{0xFFEB9044, false, 0, 0, 0, 0, 0, 0, 0, 0},
        // reserved layer bits: no layer, no bit rate
        HeaderCase{0xFFF99044, false, 1, 0, 44100, 0, 0, 1, 0, 1},
        // free bit rate
        HeaderCase{0xFFFB0044, false, 1, 3, 44100, 0, 0, 1, 0, 1},
        // bit-rate index 15
        HeaderCase{0xFFFBF044, false, 1, 3, 44100, 0, 0, 1, 0, 1},
        // reserved sample rate: no frame length
        HeaderCase{0xFFFB9C44, false, 1, 3, 0, 128, 0, 1, 0, 1}));

TEST(MpegHeader, PlayTimeFromFileSizeAndBitrate)
{
    TMPEGData info;
    info.fileSize = 4800000;
    ASSERT_TRUE(mpeg::parseHeader(0xFFFB9044, info));
    EXPECT_EQ(info.duration, 300);
    // 256 MiB and more must not wrap: 3 GiB at 128 kbit/s
    info.fileSize = 3LL * 1024 * 1024 * 1024;
    ASSERT_TRUE(mpeg::parseHeader(0xFFFB9044, info));
    EXPECT_EQ(info.duration, 201326);
}

TEST(MpegHeader, FlagBits)
{
    TMPEGData info;
    ASSERT_TRUE(mpeg::parseHeader(0xFFFB904C, info)); // copyright and original set
    EXPECT_EQ(info.copyright, 1);
    EXPECT_EQ(info.original, 1);
    ASSERT_TRUE(mpeg::parseHeader(0xFFFB9040, info));
    EXPECT_EQ(info.copyright, 0);
    EXPECT_EQ(info.original, 0);
}

TEST(MpegHeader, SideInformationSizes)
{
    EXPECT_EQ(mpeg::sideInfoSize(1, 0), 32);
    EXPECT_EQ(mpeg::sideInfoSize(1, 3), 17);
    EXPECT_EQ(mpeg::sideInfoSize(2, 1), 17);
    EXPECT_EQ(mpeg::sideInfoSize(3, 2), 17);
    EXPECT_EQ(mpeg::sideInfoSize(2, 3), 9);
    EXPECT_EQ(mpeg::sideInfoSize(3, 3), 9);
}

TEST(MpegHeader, NameTables)
{
    EXPECT_EQ(mpeg::versionName(3), QStringLiteral("2.5"));
    EXPECT_EQ(mpeg::layerName(2), QStringLiteral("II"));
    EXPECT_EQ(mpeg::modeName(3), QStringLiteral("Single-Channel"));
    EXPECT_EQ(mpeg::versionName(0), QStringLiteral("Unknown"));
    EXPECT_EQ(mpeg::layerName(7), QStringLiteral("Unknown"));
}

} // namespace
