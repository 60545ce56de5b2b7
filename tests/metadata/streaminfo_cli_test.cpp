// The commands "info" and "strip-wav" of mp3quillbeck-cli.
#include "streaminfo_testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the command line by its effects: each test puts files into a temporary folder, runs the
// program with a list of arguments and compares exit code, standard output and standard error. The
// run gets the path of a second temporary folder, so settings written there by a test reach the
// runs that follow it and no other test. Exit code 0 stands for full success, 1 for at least one
// file that failed, and 2 for wrong usage. Results are looked for on standard output and
// complaints on standard error, so a failing file must not disturb the output for the good ones.
class StreamCliTest : public ::testing::Test {
protected:
    QString copyAs(const QString& fixture, const QString& name) { return files.copy(fixture, name); }
    testutil::CliResult cli(const QStringList& args) { return testutil::runCliIn(settings.path(), args); }
    StreamFiles files;
    QTemporaryDir settings;
};

TEST_F(StreamCliTest, InfoPrintsTheSixPanelLines)
{
    const QString mp3 = copyAs(QStringLiteral("mpeg_cbr128_js.mp3"), QStringLiteral("a.mp3"));
    const QString wav = copyAs(QStringLiteral("wav_pcm_8k_mono.wav"), QStringLiteral("b.wav"));
    const testutil::CliResult r = cli({QStringLiteral("info"), mp3, wav});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The text is compared byte for byte, including the space left after "128kbit" where a WAV
    // file has no frame count. The numbers hang together: 79 frames of 1152 samples at 44100 Hz
    // last 2.06 seconds, shown as 00:00:02. Both files are far below 0.05 MB, so the megabyte
    // figure is empty and only "(MB)" remains.
    const QByteArray expected = QDir::toNativeSeparators(mp3).toUtf8()
        + "\n  version: Mpeg 1.0 Layer III\n  length: 00:00:02\n  sampling: 44100Hz Joint-Stereo\n"
          "  bitrate: 128kbit 79 frames\n  size: 33017 (MB)\n  encoder: Encoder nicht erkannt\n"
        + QDir::toNativeSeparators(wav).toUtf8()
        + "\n  version: PCM Wave\n  length: 00:00:01\n  sampling: 8000Hz mono\n  bitrate: 128kbit \n"
          "  size: 16044 (MB)\n  encoder:\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(StreamCliTest, InfoNamesFilesWithoutHeaderAndFails)
{
    const QString good = copyAs(QStringLiteral("mpeg_v25_8k.mp3"), QStringLiteral("good.mp3"));
    const QString bad = files.write(QStringLiteral("bad.mp3"), QByteArray(2000, 'x'));
    // The bad file comes first on purpose: the good one after it must still be printed, and as the
    // very start of the output, although the run as a whole ends with 1.
    const testutil::CliResult r = cli({QStringLiteral("info"), bad, good, files.path(QStringLiteral("gone.mp3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith(QByteArray(QDir::toNativeSeparators(good).toUtf8() + '\n')));
    EXPECT_FALSE(r.out.contains("bad.mp3"));
    EXPECT_TRUE(r.err.contains("bad.mp3: no MPEG or WAV stream information"));
    EXPECT_TRUE(r.err.contains("gone.mp3: no such file"));
}

TEST_F(StreamCliTest, InfoWalksFoldersAndHonoursOnlyKnownFiles)
{
    QDir(files.folder()).mkpath(QStringLiteral("album/cd2"));
    copyAs(QStringLiteral("mpeg_v2_22k_mono.mp3"), QStringLiteral("album/one.mp3"));
    copyAs(QStringLiteral("mpeg_vbr_xing.mp3"), QStringLiteral("album/cd2/two.mp3"));
    // WAV content under a foreign extension: the plain folder walk passes it over, which is why
    // only two versions are counted below, and a mask has to ask for it.
    copyAs(QStringLiteral("wav_pcm_8k_mono.wav"), QStringLiteral("album/take.dat"));
    const QString album = files.path(QStringLiteral("album"));

    testutil::CliResult r = cli({QStringLiteral("info"), QStringLiteral("-r"), album});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count("  version: "), 2);
    EXPECT_LT(r.out.indexOf("two.mp3"), r.out.indexOf("one.mp3")) << "subfolders come first in the walk";

    r = cli({QStringLiteral("info"), QStringLiteral("--mask"), QStringLiteral("*.dat"), QStringLiteral("-r"), album});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("  version: PCM Wave\n"));

    // From here on the runs find this setting. The same mask still matches take.dat, but its first
    // bytes no longer count and its extension is unknown, so nothing is printed and the run fails.
    testutil::writeAll(settings.filePath(QStringLiteral("mp3quillbeck.ini")),
                       "[options]\r\nonly_regged_files_Checked=True\r\n");
    r = cli({QStringLiteral("info"), QStringLiteral("--mask=*.dat"), QStringLiteral("-r"), album});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());

    // Without -r a folder is an error and is not walked.
    r = cli({QStringLiteral("info"), album});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("is a folder"));
}

// Hundreds of files are read ahead on several threads; what is printed and
// what is named on stderr must still follow the order of the command line.
TEST_F(StreamCliTest, InfoKeepsListOrderWhenReadingAhead)
{
    const QStringList fixtures{QStringLiteral("mpeg_cbr128_js.mp3"), QStringLiteral("mpeg_vbr_xing.mp3"),
                               QStringLiteral("mpeg_v2_22k_mono.mp3"), QStringLiteral("wav_pcm_8k_mono.wav")};
    QStringList args{QStringLiteral("info")};
    QByteArray expectedOut;
    QByteArray expectedErr;
    for (int i = 0; i < 300; ++i) {
        // Names count down while i counts up, and the folders rotate, so sorting by name or
        // grouping by folder would break the expected order. For i = 17 the name is f3/282.mp3.
        const QString folder = QStringLiteral("f%1").arg(i % 7);
        QDir(files.folder()).mkpath(folder);
        const QString name = QStringLiteral("%1/%2.%3")
                                 .arg(folder)
                                 .arg(299 - i, 3, 10, QLatin1Char('0'))
                                 .arg(i % 4 == 3 ? QStringLiteral("wav") : QStringLiteral("mp3"));
        // Six of the 300 files are junk (i = 17, 67, ... 267) and six are never created (i = 33,
        // 83, ... 283). They lie scattered among good files, so errors have to be put in order
        // across the whole list too.
        if (i % 50 == 17) {
            args << files.write(name, QByteArray(100, 'x'));
            expectedErr += QDir::toNativeSeparators(args.last()).toUtf8() + ": no MPEG or WAV stream information\n";
        } else if (i % 50 == 33) {
            args << files.path(name);
            expectedErr += QDir::toNativeSeparators(args.last()).toUtf8() + ": no such file or folder\n";
        } else {
            // The fixture index is i % 4, the same value that picks the extension above, so the
            // WAV fixture always gets the name ending in wav.
            args << copyAs(fixtures.at(i % fixtures.size()), name);
            expectedOut += QDir::toNativeSeparators(args.last()).toUtf8() + '\n';
        }
    }
    const testutil::CliResult r = cli(args);
    EXPECT_EQ(r.exitCode, 1);
    QByteArray pathsOut;
    // Path lines start in the first column and the details below them are indented, so dropping
    // the indented lines leaves just the order of the files.
    for (const QByteArray& line : r.out.split('\n'))
        if (!line.isEmpty() && !line.startsWith(' '))
            pathsOut += line + '\n';
    EXPECT_EQ(pathsOut, expectedOut);
    // Of the 75 values with i % 4 == 3, three fall on junk files (67, 167, 267) and three on
    // absent ones (83, 183, 283), which leaves 69.
    EXPECT_EQ(r.out.count("  version: PCM Wave\n"), 69);
    EXPECT_EQ(r.err, expectedErr);
}

TEST_F(StreamCliTest, UsageErrors)
{
    for (const char* command : {"info", "strip-wav"}) {
        testutil::CliResult r = cli({QString::fromLatin1(command)});
        EXPECT_EQ(r.exitCode, 2) << command;
        EXPECT_TRUE(r.err.contains("Keine Datei[n] gew\xC3\xA4hlt - NIX ZU TUN :(")) << command;
        // The folder is passed along so that the unknown option is the only thing wrong; without
        // it the missing file list would give 2 as well.
        r = cli({QString::fromLatin1(command), QStringLiteral("--bogus"), files.folder()});
        EXPECT_EQ(r.exitCode, 2) << command;
        r = cli({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_TRUE(r.out.startsWith(QByteArray(QByteArray("Usage: mp3quillbeck-cli ") + command))) << command;
    }
}

TEST_F(StreamCliTest, StripWavReportsEachFile)
{
    const QString w128 = copyAs(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("a.wav"));
    const QString w192 = copyAs(QStringLiteral("wav_wrapped_mp3_192.wav"), QStringLiteral("b.wav"));
    const QString blocked = copyAs(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("c.wav"));
    // The name with the tilde is already taken by a file of the user's. Stripping c.wav must then
    // fail and name the obstacle, and leave both files as they were.
    testutil::writeAll(files.path(QStringLiteral("~c.wav")), "mine");
    const QByteArray before192 = testutil::readAll(w192);

    const testutil::CliResult r = cli({QStringLiteral("strip-wav"), QStringLiteral("--yes"), w128, w192, blocked});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QByteArray(QDir::toNativeSeparators(w128).toUtf8() + ": stripped 70 bytes\n")));
    EXPECT_TRUE(r.out.contains(
        QByteArray(QDir::toNativeSeparators(w192).toUtf8() + ": unchanged, no 128 kbit/s MPEG frame found\n")));
    EXPECT_TRUE(r.err.contains("c.wav: ") && r.err.contains("~c.wav")) << r.err.toStdString();
    // The file now begins with an MPEG 1 Layer III frame header: 90 in the third byte means 128
    // kbit/s at 44.1 kHz. The 192 kbit/s file has no such frame and has to stay byte for byte the
    // same.
    EXPECT_TRUE(testutil::readAll(w128).startsWith("\xFF\xFB\x90\x44"));
    EXPECT_EQ(testutil::readAll(w192), before192);
    EXPECT_EQ(testutil::readAll(blocked), testutil::readAll(testutil::dataPath(QStringLiteral("wav_wrapped_mp3_128.wav"))));
    EXPECT_EQ(testutil::readAll(files.path(QStringLiteral("~c.wav"))), QByteArray("mine"));
}

} // namespace
