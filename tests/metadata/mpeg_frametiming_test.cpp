// readFrameTiming: sync, confirmation by the next header, Xing counts and
// the play time from the stream length.
#include "metadata/mpegfile.h"
#include "tagbytes.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using tagbytes::be32;

// A frame of the given length starting with header, the rest filled with fill.
QByteArray frame(quint32 header, int length, char fill = '\0')
{
    QByteArray f = be32(header);
    f.resize(length, fill);
    return f;
}

FrameTiming timing(const QByteArray& data, qint64 start = 0)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(start);
    return readFrameTiming(buffer);
}

constexpr quint32 k128 = 0xFFFB9044; // 417-byte frames

TEST(MpegFrameTiming, ConstantBitrate)
{
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data += frame(k128, 417);
    const FrameTiming t = timing(data);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.bitrate, 128000);
    // (125100 - 4) x 8 / 128000 = 7.8 -> 8
    EXPECT_EQ(t.seconds, 8);
}

TEST(MpegFrameTiming, NeedsTheNextHeaderToConfirm)
{
    EXPECT_FALSE(timing(frame(k128, 2000)).ok) << "one header alone";
    // A lone header-like run in front of the real frames is passed over.
    QByteArray data = QByteArray("\x11\xFF\xFB\x50\x44\x22", 6);
    for (int i = 0; i < 10; ++i)
        data += frame(0xFFFBB044, 626); // 192 kbit/s
    const FrameTiming t = timing(data);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.bitrate, 192000);
}

TEST(MpegFrameTiming, SyncRules)
{
    // FF FF E.. : the second FF starts the header
    QByteArray data = QByteArray("\xFF", 1) + frame(k128, 417) + frame(k128, 417);
    EXPECT_TRUE(timing(data).ok);
    const struct {
        const char* what;
        quint32 header;
    } invalid[] = {
        {"reserved sample rate", 0xFFFB9C44},
        {"bit-rate index 15", 0xFFFBF044},
        {"free bit rate", 0xFFFB0044},
        {"reserved layer", 0xFFF99044},
        {"reserved version", 0xFFEB9044},
    };
    for (const auto& c : invalid) {
        QByteArray bad;
        for (int i = 0; i < 5; ++i)
            bad += frame(c.header, 417);
        EXPECT_FALSE(timing(bad).ok) << c.what;
    }
}

TEST(MpegFrameTiming, StartsAtTheStreamPosition)
{
    QByteArray data;
    for (int i = 0; i < 4; ++i)
        data += frame(0xFFFBB044, 626); // 192 kbit/s
    for (int i = 0; i < 4; ++i)
        data += frame(k128, 417);
    const FrameTiming t = timing(data, 4 * 626);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.bitrate, 128000);
}

QByteArray xingFile(quint32 flags, const QByteArray& fields, int frames)
{
    QByteArray first = be32(k128);
    first.resize(36, '\0');
    first += "Xing" + be32(flags) + fields;
    first.resize(417, '\0');
    QByteArray data = first;
    for (int i = 0; i < frames; ++i)
        data += frame(k128, 417);
    return data;
}

TEST(MpegFrameTiming, XingCountsGiveTheAverage)
{
    // 400 frames, 200,000 bytes: 500 bytes a frame x 44100 / 144 = 153125 bit/s
    const QByteArray data = xingFile(0x03, be32(400) + be32(200000), 99);
    const FrameTiming t = timing(data);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.bitrate, 153125);
    // the Xing frame is not audio: (100 x 417 - 417 - 4) x 8 / 153125 = 2.15
    EXPECT_EQ(t.seconds, 2);
}

TEST(MpegFrameTiming, XingWithoutBothCountsKeepsTheHeaderRate)
{
    const struct {
        const char* what;
        quint32 flags;
        QByteArray fields;
    } cases[] = {
        {"frames only", 0x01, be32(400)},
        {"bytes only", 0x02, be32(200000)},
        {"zero frames", 0x03, be32(0) + be32(200000)},
        {"zero bytes", 0x03, be32(400) + be32(0)},
        {"no fields", 0x00, {}},
    };
    for (const auto& c : cases) {
        const FrameTiming t = timing(xingFile(c.flags, c.fields, 99));
        ASSERT_TRUE(t.ok) << c.what;
        EXPECT_EQ(t.bitrate, 128000) << c.what;
        // the frames behind the Xing frame: (41700 - 421) x 8 / 128000 = 2.58
        EXPECT_EQ(t.seconds, 3) << c.what;
    }
}

} // namespace
