// The reader choice for the group "Datei Info" and the shared text formats.
#include "metadata/streaminfo.h"
#include "streaminfo_testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pins down the texts and the choice of reader behind the group, without a window. The format
// tests feed numbers to the duration and size functions; the table of choices feeds a file name,
// its first bytes and the "only known files" switch to the rule that picks the MPEG reader, the
// WAV reader or none. The last tests send real files through the whole path, from the choice to
// the finished panel, and check that files without a stream give an empty one.
TEST(StreamInfoFormat, Duration)
{
    // The hours are neither cut at two digits nor wrapped at a day, and a negative length counts
    // as zero. 65535 and 65536 straddle the 16-bit limit, where a narrower counter would fall back
    // to 00:00:00.
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},     {59, "00:00:59"},       {61, "00:01:01"},    {3600, "01:00:00"},
                 {65535, "18:12:15"}, {65536, "18:12:16"},    {359999, "99:59:59"}, {360000, "100:00:00"},
                 {-5, "00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatDuration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(StreamInfoFormat, MegabytesWithOptionalDigits)
{
    // A megabyte is 1048576 bytes here. A zero before the point is left out, so half a megabyte
    // reads ".5", and a value that rounds to zero gives no digits at all. The last row needs more
    // than 32 bits.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, ""},
        {52428, ""},          // 0.049... rounds to 0
        {52429, ".1"},        // 0.05 rounds up
        {524288, ".5"},
        {1048576, "1"},       // no point for a zero decimal
        {4800000, "4.6"},
        {12845056, "12.3"},   // 12.25 exactly: halves round up
        {104857600, "100"},   // more integer digits than placeholders are kept
        {5368709120, "5120"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMegabytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    EXPECT_EQ(sizeText(4800000), QStringLiteral("4800000 (4.6MB)"));
}

// An empty first leaves the decision to the name alone. With onlyRegged set, bytes that would
// otherwise name a reader must not count.
struct ChoiceCase {
    const char* name;
    QByteArray first;
    bool onlyRegged;
    StreamReader reader;
};

// GoogleTest finds this by its name and the namespace of its argument, and uses it to show the
// parameter. Without it the struct would appear as a dump of its raw memory.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name << " " << c.first.toHex().constData() << (c.onlyRegged ? " only known" : "");
}

class StreamReaderChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StreamReaderChoiceTest, ByExtensionAndFirstBytes)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseStreamReader(QString::fromLatin1(c.name), c.first, c.onlyRegged), c.reader);
}

// The two headers differ only in the second byte: FB lies above the limit, while F0 is the limit
// itself and must be refused.
const QByteArray kSync("\xFF\xFB\x90\x44", 4);
const QByteArray kLowSync("\xFF\xF0\x90\x44", 4);

// The rows fix the precedence: an extension containing MP3, then the first bytes, then the
// extension .wav. Case does not matter, but .wav has to match as a whole, so take.wave finds no
// reader.
INSTANTIATE_TEST_SUITE_P(
    Rules, StreamReaderChoiceTest,
    ::testing::Values(ChoiceCase{"/m/song.mp3", {}, false, StreamReader::Mpeg},
                      ChoiceCase{"/m/SONG.Mp3", {}, true, StreamReader::Mpeg},
                      ChoiceCase{"/m/song.mp3x", {}, true, StreamReader::Mpeg}, // the extension contains MP3
                      ChoiceCase{"/m.mp3/song", {}, false, StreamReader::None},  // a folder's dot is no extension
                      ChoiceCase{"/m/song.bin", kSync, false, StreamReader::Mpeg},
                      ChoiceCase{"/m/song.bin", kSync, true, StreamReader::None},
                      ChoiceCase{"/m/song.bin", kLowSync, false, StreamReader::None}, // second byte above F0 only
                      ChoiceCase{"/m/song.bin", "ID3\x03", false, StreamReader::Mpeg},
                      ChoiceCase{"/m/take.WAV", "ID3\x03", false, StreamReader::Mpeg}, // first bytes before .wav
                      ChoiceCase{"/m/take.WAV", {}, true, StreamReader::Wav},
                      ChoiceCase{"/m/take.wave", {}, true, StreamReader::None},
                      ChoiceCase{"/m/take.dat", "RIFF", false, StreamReader::Wav},
                      ChoiceCase{"/m/take.dat", "RIFF", true, StreamReader::None},
                      ChoiceCase{"/m/notes.txt", "hello", false, StreamReader::None}));

class StreamPanelFileTest : public ::testing::Test {
protected:
    QString copyAs(const QString& fixture, const QString& name) { return files.copy(fixture, name); }
    StreamFiles files;
};

TEST_F(StreamPanelFileTest, WavNamesAndOnlyKnownFiles)
{
    const QString wav = copyAs(QStringLiteral("wav_pcm_8k_mono.wav"), QStringLiteral("a.wav"));
    EXPECT_EQ(readStreamPanel(wav, true).mpglabel, QStringLiteral("PCM Wave"));
    EXPECT_EQ(readStreamPanel(wav, false).mpglabel, QStringLiteral("PCM Wave"));

    // The same bytes under an unknown extension: only the RIFF at the start can lead to the WAV
    // reader, so the switch decides whether anything is shown.
    const QString dat = copyAs(QStringLiteral("wav_pcm_8k_mono.wav"), QStringLiteral("a.dat"));
    EXPECT_EQ(readStreamPanel(dat, false).khzlabel, QStringLiteral("8000Hz mono"));
    EXPECT_TRUE(readStreamPanel(dat, true).isEmpty());

    const QString bin = copyAs(QStringLiteral("mpeg_cbr128_js.mp3"), QStringLiteral("a.bin"));
    EXPECT_EQ(readStreamPanel(bin, false).bitlabel, QStringLiteral("128kbit 79 frames"));
    EXPECT_TRUE(readStreamPanel(bin, true).isEmpty());

    // a file of 20 bytes or fewer is not classified by its bytes
    const QString tiny = files.write(QStringLiteral("tiny.dat"), QByteArray("RIFF") + QByteArray(16, '\0'));
    // 4 + 16 bytes make exactly 20, the largest size still left out. One byte more and RIFF would
    // pick the WAV reader.
    EXPECT_TRUE(readStreamPanel(tiny, false).isEmpty());
}

TEST_F(StreamPanelFileTest, NamesWithoutStreamShowNothing)
{
    const QString junk = files.write(QStringLiteral("junk.mp3"), QByteArray(1000, 'x'));
    const StreamPanel p = readStreamPanel(junk, false);
    EXPECT_TRUE(p.isEmpty());
    // The extension picks the MPEG reader, which finds no frame in the junk. That is an ordinary
    // result, so the panel is empty and carries no error text.
    EXPECT_TRUE(p.error.isEmpty());
    EXPECT_TRUE(readStreamPanel(files.folder(), false).isEmpty());
    EXPECT_TRUE(readStreamPanel(files.path(QStringLiteral("gone.mp3")), false).isEmpty());
}

} // namespace
