// Disc ids: from the play times of files, and from CD tables of contents
// read through libcdio from cue/bin images, checked against libcddb.
#include "cddb/cdtoc.h"
#include "cddb/discinfo.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <cddb/cddb.h>
#include <gtest/gtest.h>

namespace {

TrackTimes mp3(qint64 seconds) { return {false, seconds, seconds}; }
TrackTimes wav(qint64 seconds) { return {true, seconds, seconds}; }
TrackTimes unreadable() { return {}; }

struct FilesCase {
    const char* name;
    QList<TrackTimes> tracks;
    QString id;
    QList<qint64> offsets;
    qint64 closing;
};

TEST(DiscInfoFromTimes, WorkedExamples)
{
    const FilesCase cases[] = {
        {"two mp3", {mp3(200), mp3(180)}, QStringLiteral("0f018002"), {150, 15150}, 384},
        {"one short mp3", {mp3(3)}, QStringLiteral("05000501"), {150}, 5},
        // WAV tracks get no pause: checksum 2 + 9, length 380.
        {"two wav", {wav(200), wav(180)}, QStringLiteral("0b017c02"), {150, 15000}, 380},
        // A failed reader still counts as a track, with no time.
        {"unreadable middle", {mp3(3), unreadable(), mp3(3)}, QStringLiteral("0a000b03"), {150, 375, 375}, 10},
        // The two readers may disagree: the checksum follows one, offsets the other.
        {"readers disagree", {TrackTimes{false, 8, std::nullopt}, mp3(1)}, QStringLiteral("04000302"), {150, 0}, 3},
    };
    for (const FilesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DiscInfo info = discInfoFromTimes(c.tracks);
        EXPECT_EQ(info.id, c.id);
        EXPECT_EQ(info.trackCount, c.tracks.size());
        EXPECT_EQ(info.offsets, c.offsets);
        EXPECT_EQ(info.closingSeconds, c.closing);
    }
}

TEST(DiscInfoFromTimes, CountOverflowsItsTwoDigits)
{
    const DiscInfo info = discInfoFromTimes(QList<TrackTimes>(256, mp3(0)));
    // 256 x digit sum(2) = 512 -> 512 mod 255 = 2; length (7680 + 38400 + 1) div 75 = 614.
    EXPECT_EQ(info.id, QStringLiteral("020266100"));
    EXPECT_EQ(info.offsets.size(), 256);
    EXPECT_EQ(info.offsets.last(), 255 * 2 * 75);
}

TEST(DiscInfoFromTimes, NoTracks)
{
    const DiscInfo info = discInfoFromTimes({});
    EXPECT_EQ(info.trackCount, 0);
    EXPECT_TRUE(info.offsets.isEmpty());
    EXPECT_EQ(info.id, QStringLiteral("00000000"));
}

TEST(DiscInfoFromFiles, ReadsWavMp3AndCountsMissingFiles)
{
    // 2.04 s of MPEG (2 s + pause), 1 s of WAV, a file that does not exist.
    const DiscInfo info = discInfoFromFiles({testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")),
                                             testutil::dataPath(QStringLiteral("wav_pcm_8k_mono.wav")),
                                             testutil::dataPath(QStringLiteral("no-such-file.mp3"))});
    EXPECT_EQ(info.offsets, (QList<qint64>{150, 300, 375}));
    EXPECT_EQ(info.closingSeconds, 5);
    EXPECT_EQ(info.id, QStringLiteral("05000603"));
}

TEST(DiscInfoFromToc, ChecksumUsesWholeSecondsOfEachStart)
{
    // Track 2 at 4:59:74 contributes digit sum(299) = 20; track 1 at 0:02 adds 2.
    const DiscInfo info = discInfoFromToc({{150, 299 * 75 + 74}, 400 * 75});
    EXPECT_EQ(info.id.left(2), QStringLiteral("16"));
    EXPECT_EQ(info.closingSeconds, 400);
}

// --- cue/bin images compared with libcddb ---------------------------------

constexpr qint64 kSectorBytes = 2352;

QString msf(qint64 frames)
{
    return QStringLiteral("%1:%2:%3")
        .arg(frames / (60 * 75), 2, 10, QLatin1Char('0'))
        .arg(frames / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(frames % 75, 2, 10, QLatin1Char('0'));
}

// A cue sheet with one audio track per start (sectors from the image's start)
// and a bin of zeros that ends the disc at totalSectors.
QString writeImage(const QString& folder, const QList<qint64>& starts, qint64 totalSectors)
{
    QFile bin(folder + QStringLiteral("/disc.bin"));
    EXPECT_TRUE(bin.open(QIODevice::WriteOnly));
    EXPECT_TRUE(bin.resize(totalSectors * kSectorBytes)); // sparse: costs no disk
    QByteArray cue = "FILE \"disc.bin\" BINARY\n";
    for (qsizetype t = 0; t < starts.size(); ++t) {
        cue += QStringLiteral("  TRACK %1 AUDIO\n").arg(t + 1, 2, 10, QLatin1Char('0')).toLatin1();
        cue += "    INDEX 01 " + msf(starts.at(t)).toLatin1() + "\n";
    }
    const QString cuePath = folder + QStringLiteral("/disc.cue");
    testutil::writeAll(cuePath, cue);
    return cuePath;
}

QString libcddbId(const CdToc& toc)
{
    cddb_disc_t* disc = cddb_disc_new();
    for (qint64 start : toc.trackStarts) {
        cddb_track_t* track = cddb_track_new();
        cddb_track_set_frame_offset(track, int(start));
        cddb_disc_add_track(disc, track);
    }
    cddb_disc_set_length(disc, unsigned(toc.leadOut / 75));
    cddb_disc_calc_discid(disc);
    const QString id = QStringLiteral("%1").arg(cddb_disc_get_discid(disc), 8, 16, QLatin1Char('0'));
    cddb_disc_destroy(disc);
    return id;
}

struct ImageCase {
    const char* name;
    QList<qint64> starts; // sectors from the image's start (LBA - 150)
    qint64 totalSectors;
};

TEST(DiscInfoFromCd, CueBinImagesGiveLibcddbsId)
{
    const ImageCase cases[] = {
        {"three tracks", {0, 30 * 75 + 12, 95 * 75 + 3}, 140 * 75 + 40},
        // Lead-out with 74 frames past the second: a length taken from the
        // frame difference would round up to one second more.
        {"lead-out late in its second", {0, 299 * 75 + 74 - 150}, 320 * 75 + 74 - 150},
        {"twelve short tracks", {0, 700, 1333, 2100, 2999, 3750, 4500, 5301, 6000, 7444, 8100, 9075}, 9999},
        {"first track after a pregap", {33, 4000, 8123}, 12000},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString cue = writeImage(dir.path(), c.starts, c.totalSectors);
        QString error;
        const std::optional<CdToc> toc = readCdToc(cue, &error);
        ASSERT_TRUE(toc) << error.toStdString();
        QList<qint64> expectedStarts;
        for (qint64 s : c.starts)
            expectedStarts << s + 150;
        EXPECT_EQ(toc->trackStarts, expectedStarts);
        EXPECT_EQ(toc->leadOut, c.totalSectors + 150);
        const DiscInfo info = discInfoFromCd(cue, &error);
        EXPECT_EQ(info.id, libcddbId(*toc));
        EXPECT_EQ(info.offsets, expectedStarts);
        EXPECT_EQ(info.closingSeconds, (c.totalSectors + 150) / 75);
    }
}

TEST(DiscInfoFromCd, MissingOrBrokenSourceIsReported)
{
    QTemporaryDir dir;
    const QString garbage = dir.path() + QStringLiteral("/garbage.cue");
    testutil::writeAll(garbage, "this is no cue sheet\n");
    for (const QString& source : QStringList{dir.path() + QStringLiteral("/missing.cue"), garbage}) {
        QString error;
        const DiscInfo info = discInfoFromCd(source, &error);
        EXPECT_TRUE(info.id.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
