// readMpegInfo: frame search, fit check, search bound, Xing header, encoder
// guess, and files that must give -1.
#include "metadata/mpegfile.h"
#include "tagbytes.h"
#include "metadata/streaminfo.h"
#include "metadata/wavstrip.h"
#include "streaminfo_testfiles.h"

#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds small or very large files with frame headers at chosen places and checks what
// readMpegInfo finds in them, and in part the panel texts made from it. bytes() and xingFrame()
// make the contents, StreamFiles puts them on disk. The result is 0 when a usable frame was found,
// -1 when there is none, and above 0 for a system error. The tests follow the search from tag
// skipping through the fit check to the search limit, then the Xing averages and last the encoder
// guess, which can replace the name that the Xing header gave.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    // Appending byte by byte keeps zero bytes, at which a plain string literal would end.
    for (int v : values)
        b.append(char(v));
    return b;
}

using tagbytes::be32;

class MpegInfoTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& data) { return files.write(name, data); }
    StreamFiles files;
};

TEST_F(MpegInfoTest, WorkedExampleOf4800000Bytes)
{
    // 4800000 x 8 / 128000 = 300 s, and 4800000 / 417 = 11510.8, cut to 11510 frames. The fourth
    // byte, 64, with zeros behind it matches none of the encoder rules.
    const QString path = files.sparse(QStringLiteral("a.mp3"), 4800000, 0, bytes({0xFF, 0xFB, 0x90, 0x64}));
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(path, info), 0);
    EXPECT_EQ(info.frameLength, 417);
    expectPanel(showMpegInfo(path), {QStringLiteral("Mpeg 1.0 Layer III"), QStringLiteral("00:05:00"),
                                     QStringLiteral("44100Hz Joint-Stereo"), QStringLiteral("128kbit 11510 frames"),
                                     QStringLiteral("4800000 (4.6MB)"), kEncoderUnknown});
}

TEST_F(MpegInfoTest, FilesWithoutUsableHeaderGiveMinusOne)
{
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", {}},
        {"five bytes", bytes({0xFF, 0xFB, 0x90, 0x44, 0})},
        // a valid header, but its 417-byte frame cannot fit in 6 bytes
        {"six bytes", bytes({0xFF, 0xFB, 0x90, 0x44, 0, 0})},
        {"text", QByteArray(5000, 'a')},
        {"sync without valid fields", QByteArray(3000, char(0xFF))},
    };
    for (const auto& c : cases) {
        TMPEGData info;
        // A value left from earlier use: finding 0 afterwards shows that a failed call clears the
        // record.
        info.bitrate = 99;
        EXPECT_EQ(readMpegInfo(file(QString::fromLatin1(c.name), c.data), info), -1) << c.name;
        EXPECT_EQ(info.bitrate, 0) << c.name;
        EXPECT_EQ(info.encoder, kEncoderUnknown) << c.name;
        EXPECT_TRUE(showMpegInfo(files.path(QString::fromLatin1(c.name))).isEmpty()) << c.name;
    }
    TMPEGData info;
    // A path that does not exist and a folder count as having no frame, not as a system error.
    EXPECT_EQ(readMpegInfo(files.path(QStringLiteral("missing.mp3")), info), -1);
    EXPECT_EQ(readMpegInfo(files.folder(), info), -1);
}

TEST_F(MpegInfoTest, FileThatCannotBeOpenedGivesSystemError)
{
    // A socket exists as a file but cannot be opened, whatever the rights.
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = files.path(QStringLiteral("socket.mp3"));
    // Listening on a full path creates the socket file there; it stays while server lives, so
    // server must outlast the calls below.
    ASSERT_TRUE(server.listen(path)) << server.errorString().toStdString();
    TMPEGData info;
    QString error;
    const int result = readMpegInfo(path, info, &error);
    EXPECT_GT(result, 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(info.fileSize, 0);
    EXPECT_EQ(info.encoder, kEncoderUnknown);
    const StreamPanel p = readStreamPanel(path, false);
    EXPECT_TRUE(p.isEmpty());
    // The panel is empty as for a file without frames; the error text is what tells the two apart.
    EXPECT_EQ(p.error, error);
}

TEST_F(MpegInfoTest, NamedPipeIsNotWaitedFor)
{
    const QString path = files.path(QStringLiteral("pipe.mp3"));
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // plain open in one of these four calls would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    TMPEGData info;
    EXPECT_EQ(readMpegInfo(path, info), -1);
    EXPECT_TRUE(readStreamPanel(path, false).isEmpty());
    EXPECT_EQ(stripWavHeader(path).outcome, WavStripOutcome::NotRiff);
    EXPECT_EQ(findWavStripPattern(path), -1);
}

// The frame of a header found in the file must fit: fileSize - p - frameLength
// + 2 x protectionBit above 0; otherwise the search goes on behind it.
TEST_F(MpegInfoTest, FitCheckAtItsBoundary)
{
    // Without a CRC the protection bit is 1 and adds 2: 416 - 417 + 2 = 1 passes, 415 gives 0 and
    // does not. With a CRC nothing is added: 418 - 417 = 1 passes, 417 gives 0.
    const struct {
        QByteArray header;
        int size;
        bool found;
    } cases[] = {
        {bytes({0xFF, 0xFB, 0x90, 0x44}), 416, true},  // no CRC: one byte short still counts
        {bytes({0xFF, 0xFB, 0x90, 0x44}), 415, false},
        {bytes({0xFF, 0xFA, 0x90, 0x44}), 418, true},  // with CRC
        {bytes({0xFF, 0xFA, 0x90, 0x44}), 417, false},
    };
    for (const auto& c : cases) {
        QByteArray data = c.header;
        data.resize(c.size, '\0');
        TMPEGData info;
        EXPECT_EQ(readMpegInfo(file(QStringLiteral("fit.mp3"), data), info), c.found ? 0 : -1) << c.size;
    }
}

TEST_F(MpegInfoTest, SearchGoesOnPastAFrameThatDoesNotFit)
{
    // 128 kbit/s header at 0 (417 bytes, too long for the file), then an
    // MPEG 2.5 8 kbit/s 8 kHz header at 10 whose 72-byte frame fits.
    QByteArray data = bytes({0xFF, 0xFB, 0x90, 0x44});
    // At 0 the check gives 300 - 417 + 2 = -115, at 10 it gives 300 - 10 - 72 + 2 = 220.
    data.resize(10, '\0');
    data += bytes({0xFF, 0xE3, 0x18, 0xC0});
    data.resize(300, '\0');
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("b.mp3"), data), info), 0);
    EXPECT_EQ(info.version, 3);
    // 8 and not 128: nothing of the rejected header may stay in the record.
    EXPECT_EQ(info.bitrate, 8);
    EXPECT_EQ(info.sampleRate, 8000);
    EXPECT_EQ(info.frameLength, 72);
    EXPECT_EQ(info.fileSize, 300);
}

TEST_F(MpegInfoTest, SearchPassesOverID3v2TagAndStopsAtFirstValidHeader)
{
    // The last four bytes are the tag size with seven bits each: 8 x 128 = 1024, and with the
    // 10-byte header the audio starts at 1034. The length is given because the literal contains
    // zero bytes.
    QByteArray tag = QByteArray("ID3\x03\x00\x00\x00\x00\x08\x00", 10);
    tag.resize(1034, '\0');
    QByteArray withAudio = tag + bytes({0xFF, 0xFB, 0xB0, 0x44});
    withAudio.resize(20000, '\0');
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("tag.mp3"), withAudio), info), 0);
    EXPECT_EQ(info.bitrate, 192);

    // A header-like run inside the tag's data (UTF-16 text starts FF FE) is
    // passed over with the rest of the tag, footer included.
    QByteArray inside = withAudio;
    // 50 stands for 64 kbit/s and B0 for 192, so the bit rate tells which of the two headers was
    // taken.
    inside.replace(500, 4, bytes({0xFF, 0xFB, 0x50, 0x44}));
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("inside.mp3"), inside), info), 0);
    EXPECT_EQ(info.bitrate, 192);
    // Flag 10 announces a footer: 10 more bytes that the tag size does not count, so the audio
    // starts at 1044.
    QByteArray footer = QByteArray("ID3\x04\x00\x10\x00\x00\x08\x00", 10);
    footer.resize(1034, '\0');
    footer.replace(500, 4, bytes({0xFF, 0xFB, 0x50, 0x44}));
    footer += QByteArray("3DI\x04\x00\x10\x00\x00\x08\x00", 10) + bytes({0xFF, 0xFB, 0xB0, 0x44});
    footer.resize(20000, '\0');
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("footer.mp3"), footer), info), 0);
    EXPECT_EQ(info.bitrate, 192);
    // A tag that claims more than the file holds is no tag to pass: the
    // search starts at the front as before.
    QByteArray claims = inside;
    // Raises the size to 127 x 2097152 + 1024 bytes, far above the 20000 in the file. The header
    // at 500 is then the first one met, hence 64.
    claims[6] = 0x7F;
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("claims.mp3"), claims), info), 0);
    EXPECT_EQ(info.bitrate, 64);
}

TEST_F(MpegInfoTest, SearchStopsAtItsBound)
{
    const QByteArray header = bytes({0xFF, 0xFB, 0x90, 0x44});
    // The 4096 bytes behind the limit leave room for the 417-byte frame in both files, so only the
    // limit decides, not the fit check.
    const qint64 size = mpeg::kFrameSearchLimit + 4096;
    TMPEGData info;
    // The limit applies to where a header starts: one byte in front of it is still found, though
    // the header reaches past it.
    const QString last = files.sparse(QStringLiteral("last.mp3"), size, mpeg::kFrameSearchLimit - 1, header);
    ASSERT_EQ(readMpegInfo(last, info), 0);
    EXPECT_EQ(info.bitrate, 128);
    const QString beyond = files.sparse(QStringLiteral("beyond.mp3"), size, mpeg::kFrameSearchLimit, header);
    EXPECT_EQ(readMpegInfo(beyond, info), -1);
}

TEST_F(MpegInfoTest, LongPlayTimesAndLargeFilesKeepTheirValues)
{
    // 5 GiB at 128 kbit/s: beyond both 32-bit sizes and 16-bit seconds
    const qint64 size = 5LL * 1024 * 1024 * 1024;
    const QString path = files.sparse(QStringLiteral("big.mp3"), size, 0, bytes({0xFF, 0xFB, 0x90, 0x44}));
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(path, info), 0);
    EXPECT_EQ(info.fileSize, size);
    // 5368709120 x 8 / 128000 = 335544.3 s, which is 93 h 12 min 24 s. Hours therefore go past 24
    // and do not wrap.
    EXPECT_EQ(info.duration, 335544);
    const StreamPanel p = mpegPanel(info);
    EXPECT_EQ(p.langlabel, QStringLiteral("93:12:24"));
    EXPECT_EQ(p.bitlabel, QStringLiteral("128kbit 12874602 frames"));
    EXPECT_EQ(p.sizelabel, QStringLiteral("5368709120 (5120MB)"));
}

// First frame of a Xing file: header, 32 bytes of side information (MPEG 1
// stereo), "Xing", flags, frame count.
QByteArray xingFrame(quint32 header, quint32 flags, quint32 frames, int sideInfo = 32)
{
    QByteArray d = be32(header);
    // The side information decides where Xing is looked for: offset 36 with 32 bytes, 13 with 9.
    d.resize(4 + sideInfo, '\0');
    // The last number is the header's byte count. readMpegInfo does not use it for the average:
    // 400 bytes a frame come from the file's 200000, where 100000 would give 200.
    d += "Xing" + be32(flags) + be32(frames) + be32(100000);
    return d;
}

TEST_F(MpegInfoTest, XingWithAllFourFieldsGivesAverages)
{
    QByteArray data = xingFrame(0xFFFB9064, 0x0F, 500);
    data.resize(200000, '\0');
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("vbr.mp3"), data), info), 0);
    EXPECT_EQ(info.encoder, QStringLiteral("Audio Catalyst VBR"));
    EXPECT_EQ(info.frameLength, 400);                  // 200000 / 500
    EXPECT_EQ(info.bitrate, 122);                      // 400 x 44100 / 144000 = 122.5
    EXPECT_EQ(info.duration, 13);                      // 1600000 / 122000
    EXPECT_EQ(mpegPanel(info).bitlabel, QStringLiteral("122kbit 500 frames"));

    // padding of the first frame is taken off the average
    data.replace(0, 4, be32(0xFFFB9264));
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("vbr.mp3"), data), info), 0);
    EXPECT_EQ(info.bitrate, 121);

    // MPEG 2 single channel: 9 bytes of side information, coefficient 72
    QByteArray mono = xingFrame(0xFFF340C4, 0x0F, 100, 9);
    mono.resize(40000, '\0');
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("mono.mp3"), mono), info), 0);
    EXPECT_EQ(info.frameLength, 400);
    EXPECT_EQ(info.bitrate, 122);                      // 400 x 22050 / 72000 = 122.5
}

TEST_F(MpegInfoTest, XingWithoutAllFieldsOrFramesKeepsFirstFrame)
{
    // With three fields, or with Xing at offset 21 instead of 36, the header is ignored
    // altogether. With zero frames the name is set, but there is nothing to divide by and the 128
    // of the first frame stays. With 4294967295 frames 200000 / frames is 0, so the rate is 0, and
    // the call still succeeds.
    const struct {
        const char* what;
        QByteArray data;
        QString encoder;
        qint64 bitrate;
    } cases[] = {
        {"three fields", xingFrame(0xFFFB9064, 0x07, 500), kEncoderUnknown, 128},
        {"flags 0x10F count by their lowest byte", xingFrame(0xFFFB9064, 0x10F, 500),
         QStringLiteral("Audio Catalyst VBR"), 122},
        {"zero frames", xingFrame(0xFFFB9064, 0x0F, 0), QStringLiteral("Audio Catalyst VBR"), 128},
        {"wrong place", xingFrame(0xFFFB9064, 0x0F, 500, 17), kEncoderUnknown, 128},
        {"huge frame count", xingFrame(0xFFFB9064, 0x0F, 0xFFFFFFFF), QStringLiteral("Audio Catalyst VBR"), 0},
    };
    for (const auto& c : cases) {
        QByteArray data = c.data;
        data.resize(200000, '\0');
        TMPEGData info;
        ASSERT_EQ(readMpegInfo(file(QStringLiteral("x.mp3"), data), info), 0) << c.what;
        EXPECT_EQ(info.encoder, c.encoder) << c.what;
        EXPECT_EQ(info.bitrate, c.bitrate) << c.what;
    }
}

struct EncoderCase {
    // Values of the bytes at offsets 3, 6 and 7 of the first frame, counted from 0.
    int b3, b6, b7;
    const char* encoder;
};

void PrintTo(const EncoderCase& c, std::ostream* os)
{
    *os << std::hex << "b3_" << c.b3 << "_b6_" << c.b6 << "_b7_" << c.b7;
}

class MpegEncoderGuessTest : public ::testing::TestWithParam<EncoderCase> {};

TEST_P(MpegEncoderGuessTest, ByTheFirstEightBytes)
{
    const EncoderCase& c = GetParam();
    // 11 and 22 only fill offsets 4 and 5. The first three bytes make a valid header with each b3
    // of the table, and 2000 bytes are enough for its frame.
    QByteArray data = bytes({0xFF, 0xFB, 0x90, c.b3, 0x11, 0x22, c.b6, c.b7});
    data.resize(2000, '\x33');
    StreamFiles files;
    const QString path = files.write(QStringLiteral("e.mp3"), data);
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(path, info), 0);
    EXPECT_EQ(info.encoder, QString::fromLatin1(c.encoder));
}

// Rows 1 and 2 differ only in b6, rows 3 and 4 only in b7, rows 4 and 5 only in b6, so each pair
// shows which byte separates two names. The last row matches no rule.
INSTANTIATE_TEST_SUITE_P(Rules, MpegEncoderGuessTest,
                         ::testing::Values(EncoderCase{0x04, 0x0F, 0x55, "Mp3 Compressor"},
                                           EncoderCase{0x04, 0x0E, 0x55, "RadiumCodec|Xing 2.20"},
                                           EncoderCase{0x44, 0x01, 0x00, "l3Enc"},
                                           EncoderCase{0x44, 0x01, 0x07, "Audioactive P. Studio"},
                                           EncoderCase{0x44, 0x02, 0x07, "mp3 Producer"},
                                           EncoderCase{0x0C, 0x00, 0x00, "Audio Catalyst"},
                                           EncoderCase{0x48, 0x00, 0x00, "Audio Catalyst"},
                                           EncoderCase{0x4C, 0x00, 0x00, "Audio Catalyst VBR"},
                                           EncoderCase{0x64, 0x00, 0x00, "Encoder nicht erkannt"}));

TEST_F(MpegInfoTest, EncoderRulesComeAfterXing)
{
    // l3Enc's bytes in the first frame of a Xing file: the later rule wins.
    QByteArray data = xingFrame(0xFFFB9044, 0x0F, 500);
    data.resize(200000, '\0');
    TMPEGData info;
    ASSERT_EQ(readMpegInfo(file(QStringLiteral("x.mp3"), data), info), 0);
    EXPECT_EQ(info.encoder, QStringLiteral("l3Enc"));
    EXPECT_EQ(info.bitrate, 122);
}

} // namespace
