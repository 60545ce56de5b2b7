// Files made by a real encoder: our bit rate and play time against ffprobe's.
#include "metadata/mpegfile.h"
#include "metadata/streaminfo.h"
#include "testutil.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Compares readMpegInfo and readFrameTiming with what ffprobe says about the same file. ffprobe()
// runs the program and returns a Probe, whose values stay at -1 if the run does not finish; the
// test stops there before it compares anything. Constant bit rates must match exactly, variable
// ones within a tolerance. The panel texts are checked against the fixture table, as ffprobe has
// no counterpart for them.
struct Probe {
    double duration = -1;
    qint64 bitrate = -1; // the audio stream's, bit/s
};

Probe ffprobe(const QString& path)
{
    Probe p;
    QProcess proc;
    // With noprint_wrappers=1 the output is bare key=value lines, which the loop below relies on.
    proc.start(QStringLiteral("ffprobe"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("a:0"),
                QStringLiteral("-show_entries"), QStringLiteral("format=duration:stream=bit_rate"),
                QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path});
    // Also false when the program cannot be started, so that case too returns the -1 values.
    if (!proc.waitForFinished(60000))
        return p;
    for (const QByteArray& line : proc.readAllStandardOutput().split('\n')) {
        // Both keys are nine characters long with the equals sign, hence mid(9) in both branches.
        // A value that is not a number, such as N/A, converts to 0 and fails the checks for more
        // than 0.
        if (line.startsWith("duration="))
            p.duration = line.mid(9).toDouble();
        else if (line.startsWith("bit_rate="))
            p.bitrate = line.mid(9).toLongLong();
    }
    return p;
}

struct FixtureCase {
    const char* file;
    const char* mpglabel;
    const char* khzlabel;
    const char* encoder;
    // Chooses between the exact comparison and the one with a tolerance.
    bool vbr;
};

// googletest finds this by argument type, so it has to stay in the namespace of FixtureCase;
// failures then name the file.
void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.file;
}

class MpegFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(MpegFixtureTest, AgreesWithFfprobe)
{
    const FixtureCase& c = GetParam();
    const QString path = testutil::dataPath(QString::fromLatin1(c.file));
    // Without ffprobe the test fails rather than being skipped.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        << "ffprobe (package ffmpeg, installed by tools/deps.sh) is needed";
    const Probe probe = ffprobe(path);
    ASSERT_GT(probe.duration, 0);
    ASSERT_GT(probe.bitrate, 0);

    TMPEGData info;
    ASSERT_EQ(readMpegInfo(path, info), 0);
    const StreamPanel panel = mpegPanel(info);
    EXPECT_EQ(panel.mpglabel, QString::fromLatin1(c.mpglabel));
    EXPECT_EQ(panel.khzlabel, QString::fromLatin1(c.khzlabel));
    EXPECT_EQ(panel.encoder, QString::fromLatin1(c.encoder));
    // Play times are whole seconds here and fractions in ffprobe, so up to a second may lie
    // between them.
    EXPECT_NEAR(double(info.duration), probe.duration, 1.0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const FrameTiming t = readFrameTiming(file);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(double(t.seconds), probe.duration, 1.0);

    if (c.vbr) {
        // averages over the whole file, with the first frame's padding taken off
        EXPECT_NEAR(double(info.bitrate * 1000), double(probe.bitrate), 2000.0);
        // Tighter than the line above because this rate is in bit/s, while info.bitrate holds
        // whole kbit/s and loses up to 999 bit/s.
        EXPECT_NEAR(double(t.bitrate), double(probe.bitrate), 1000.0);
    } else {
        // kbit/s against bit/s, hence the factor 1000.
        EXPECT_EQ(info.bitrate * 1000, probe.bitrate);
        EXPECT_EQ(t.bitrate, probe.bitrate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LameFiles, MpegFixtureTest,
    ::testing::Values(
        FixtureCase{"mpeg_cbr128_js.mp3", "Mpeg 1.0 Layer III", "44100Hz Joint-Stereo", "Encoder nicht erkannt", false},
        FixtureCase{"mpeg_vbr_xing.mp3", "Mpeg 1.0 Layer III", "44100Hz Joint-Stereo", "Audio Catalyst VBR", true},
        FixtureCase{"mpeg_v2_22k_mono.mp3", "Mpeg 2.0 Layer III", "22050Hz Single-Channel", "Encoder nicht erkannt",
                    false},
        FixtureCase{"mpeg_v25_8k.mp3", "Mpeg 2.5 Layer III", "8000Hz Joint-Stereo", "Encoder nicht erkannt", false}));

TEST(MpegFixture, CbrPanel)
{
    const StreamPanel p = showMpegInfo(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")));
    // 33017 bytes at 128 kbit/s; 417-byte first frame
    EXPECT_EQ(p.langlabel, QStringLiteral("00:00:02"));
    // 33017 x 8 / 128000 = 2.06 gives the two seconds, 33017 / 417 = 79.2 the 79 frames; both are
    // cut, not rounded up.
    EXPECT_EQ(p.bitlabel, QStringLiteral("128kbit 79 frames"));
    EXPECT_EQ(p.sizelabel, QStringLiteral("33017 (MB)"));
}

} // namespace
