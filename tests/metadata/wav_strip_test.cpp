// "Entferne wav Header": what is cut, what is left alone, and that the
// original is never lost.
#include "filelist/progress.h"
#include "metadata/wavstrip.h"
#include "recorders.h"
#include "streaminfo_testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks that stripWavHeader cuts everything before the first occurrence of this four-byte frame
// pattern in a RIFF file, and that refused or failed files keep their bytes. Each test puts files
// into the fixture's own folder, strips them and compares outcome, contents and, where left-over
// copies matter, the folder listing. The last test drives removeWavHeaders, which expands a folder
// selection, filters it by mask and returns one result per file handled.
const QByteArray kFrame("\xFF\xFB\x90\x44", 4);

class WavStripTest : public ::testing::Test {
protected:
    QString copyFixture(const QString& fixture, const QString& name) { return files.copy(fixture, name); }
    QString file(const QString& name, const QByteArray& data) { return files.write(name, data); }
    // Every file in the folder, left-over copies included.
    QStringList entries() const { return QDir(files.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    StreamFiles files;
};

TEST_F(WavStripTest, WrappedMp3At128kbitBecomesPlainMp3)
{
    // Stripping changes the file in place, so the tests work on copies of the shared test data.
    const QString path = copyFixture(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("a.wav"));
    const QByteArray before = testutil::readAll(path);
    const WavStripFile r = stripWavHeader(path);
    EXPECT_EQ(r.outcome, WavStripOutcome::Stripped);
    EXPECT_EQ(r.removedBytes, 70);
    const QByteArray after = testutil::readAll(path);
    EXPECT_TRUE(after.startsWith(kFrame));
    // The pattern starts at offset 70 in this file, so exactly the 70 bytes before it go and the
    // rest is kept byte for byte.
    EXPECT_EQ(after, before.mid(70));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.wav")}) << "no copy is left behind";
}

TEST_F(WavStripTest, FilesLeftUnchanged)
{
    QByteArray pcm = testutil::readAll(testutil::dataPath(QStringLiteral("wav_pcm_8k_mono.wav")));
    // The format decides before the search does: the pattern is present, yet the outcome below is
    // PcmWave and not Stripped.
    pcm.append(kFrame); // a PCM sample run that happens to look like the frame
    const struct {
        const char* name;
        QByteArray data;
        WavStripOutcome outcome;
    } cases[] = {
        {"192.wav", testutil::readAll(testutil::dataPath(QStringLiteral("wav_wrapped_mp3_192.wav"))),
         WavStripOutcome::NoFrame},
        {"plain.mp3", testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3"))),
         WavStripOutcome::NotRiff},
        {"pcm.wav", pcm, WavStripOutcome::PcmWave},
        {"riff.wav", QByteArray("RIFF"), WavStripOutcome::NoFrame},
        {"empty.wav", QByteArray(), WavStripOutcome::NotRiff},
    };
    for (const auto& c : cases) {
        const QString path = file(QString::fromLatin1(c.name), c.data);
        EXPECT_EQ(stripWavHeader(path).outcome, c.outcome) << c.name;
        EXPECT_EQ(testutil::readAll(path), c.data) << c.name;
    }
    // One file per case and nothing else, so no refused file left a working copy behind.
    EXPECT_EQ(entries().size(), 5) << entries().join(QLatin1Char(' ')).toStdString();
}

TEST_F(WavStripTest, FindsTheFrameAcrossBlockBoundaries)
{
    // Offset 4 is the first place after the RIFF mark. At 125 to 127 the four bytes straddle
    // offset 128, and at 65533 to 65535 they straddle 65536; 128 and 65536 start right on those
    // offsets.
    for (int at : {4, 125, 126, 127, 128, 65533, 65534, 65535, 65536, 70000}) {
        QByteArray data("RIFF");
        // RIFF takes the first four bytes, so at - 4 filler bytes put the pattern at offset at,
        // which must not be below 4. Neither filler value occurs in the pattern, so there is no
        // earlier match.
        data.append(QByteArray(at - 4, '\x01'));
        data.append(kFrame + QByteArray(300, '\x02'));
        const QString path = file(QStringLiteral("b.wav"), data);
        // Asked before stripping, which moves the pattern to the start of the file.
        EXPECT_EQ(findWavStripPattern(path), at);
        const WavStripFile r = stripWavHeader(path);
        EXPECT_EQ(r.removedBytes, at);
        EXPECT_EQ(testutil::readAll(path), data.mid(at)) << at;
    }
}

TEST_F(WavStripTest, ExistingTildeFileIsNeverOverwritten)
{
    const QString path = copyFixture(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("c.wav"));
    // The working copy takes the file's name with a tilde in front. If that name is in use, the
    // strip has to fail and leave both files as they were.
    const QString tilde = file(QStringLiteral("~c.wav"), "the user's own file");
    const WavStripFile r = stripWavHeader(path);
    EXPECT_EQ(r.outcome, WavStripOutcome::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("~c.wav")));
    EXPECT_EQ(testutil::readAll(tilde), QByteArray("the user's own file"));
    EXPECT_EQ(testutil::readAll(path), testutil::readAll(testutil::dataPath(QStringLiteral("wav_wrapped_mp3_128.wav"))));
}

TEST_F(WavStripTest, ReadOnlyFileIsLeftAlone)
{
    const QString path = copyFixture(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("d.wav"));
    const QByteArray before = testutil::readAll(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const WavStripFile r = stripWavHeader(path);
    EXPECT_EQ(r.outcome, WavStripOutcome::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("read-only")));
    EXPECT_EQ(testutil::readAll(path), before);
    // The refusal must not leave a working copy behind either.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("d.wav")});
}

TEST_F(WavStripTest, KeepsPermissionsAndStripsThroughALink)
{
    const QString path = copyFixture(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("e.wav"));
    const QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(path, perms);
    const QString link = files.path(QStringLiteral("link.wav"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(stripWavHeader(link).outcome, WavStripOutcome::Stripped);
    // The link must still be a link and its target the file that was cut; replacing the link
    // itself would leave the target with its header.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(testutil::readAll(path).startsWith(kFrame));
    // For the file's owner, Qt reports 0x6640 here; the mask clears the 0x0600 of the user view
    // and leaves 0x6040, which is perms.
    EXPECT_EQ(QFile::permissions(path) & 0xF0FF, perms); // owner, group and others, not the "user" view
}

TEST_F(WavStripTest, MissingFileFails)
{
    const WavStripFile r = stripWavHeader(files.path(QStringLiteral("gone.wav")));
    EXPECT_EQ(r.outcome, WavStripOutcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
}

using testutil::CountingProgress;

TEST_F(WavStripTest, RecursiveSelectionInReverseOrder)
{
    // Made first, because the copies below go into these folders.
    QDir(files.folder()).mkpath(QStringLiteral("album/sub"));
    for (const char* name : {"album/a.wav", "album/b.wav", "album/sub/c.wav"})
        copyFixture(QStringLiteral("wav_wrapped_mp3_128.wav"), QString::fromLatin1(name));
    file(QStringLiteral("album/skip.mp3"), "RIFF");
    const QString album = files.path(QStringLiteral("album"));
    CountingProgress progress;
    const QList<WavStripFile> results =
        removeWavHeaders({album}, true, FileMask(QStringLiteral("*.wav")), progress);
    QStringList order;
    for (const WavStripFile& r : results) {
        // Results carry native separators; after conversion, the folder's path and the slash
        // behind it are cut off.
        order.append(QDir::fromNativeSeparators(r.path).mid(album.size() + 1));
        EXPECT_EQ(r.outcome, WavStripOutcome::Stripped) << r.path.toStdString();
    }
    // the walk gives sub, sub/c.wav, a.wav, b.wav; inserted in reverse behind the folder
    EXPECT_EQ(order, (QStringList{QStringLiteral("b.wav"), QStringLiteral("a.wav"), QStringLiteral("sub/c.wav")}));
    // Folders count as steps though they give no result: album, sub, c.wav, a.wav and b.wav. The
    // file skip.mp3 fails the mask and is not counted.
    EXPECT_EQ(progress.total, 5);
    EXPECT_EQ(progress.steps, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(testutil::readAll(files.path(QStringLiteral("album/skip.mp3"))), QByteArray("RIFF"));

    // without recursion a folder entry is passed over
    const QList<WavStripFile> flat = removeWavHeaders({album}, false, FileMask(QStringLiteral("*.wav")), progress);
    EXPECT_TRUE(flat.isEmpty());
}

} // namespace
