/*
 * Computes the id, offsets and closing seconds of an album, either from the play times of files or
 * from the table of contents of a CD. Both ways add up decimal digit sums, take them modulo 255
 * and end in formatDiscId; they differ in where the seconds come from and how the length is
 * rounded.
 */
#include "cddb/discinfo.h"

#include "metadata/mpegfile.h"
#include "metadata/wavheader.h"


namespace {

// The pause a CD puts before each track, which MP3 play times lack.
constexpr qint64 kMp3PauseSeconds = 2;
constexpr qint64 kFirstTrackOffset = 150;

QString hexPart(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0'));
}

} // namespace

int digitSum(qint64 n)
{
    int sum = 0;
    for (; n > 0; n /= 10)
        sum += int(n % 10);
    return sum;
}

QString formatDiscId(qint64 checksum, qint64 length, qint64 count)
{
    return (hexPart(checksum, 2) + hexPart(length, 4) + hexPart(count, 2)).toLower();
}

// Two MP3s of 180 and 200 seconds count as 182 and 202: digit sums 11 and 4 give the checksum 15,
// the total is 384, the offsets are 150 and 13650, and the id is "0f018002".
DiscInfo discInfoFromTimes(const QList<TrackTimes>& tracks)
{
    DiscInfo info;
    const qint64 n = tracks.size();
    info.trackCount = int(n);
    qint64 sum = 0;
    qint64 total = 0;
    info.offsets.reserve(n);
    info.offsets << kFirstTrackOffset;
    for (qint64 i = 0; i < n; ++i) {
        const TrackTimes& t = tracks.at(i);
        const qint64 pause = t.wav ? 0 : kMp3PauseSeconds;
        if (t.checksumSeconds)
            sum += digitSum(*t.checksumSeconds + pause);
        // The two values can be missing independently: a track may add to the checksum but not to
        // the total, and the next offset is then the unchanged total.
        if (t.lengthSeconds)
            total += *t.lengthSeconds + pause;
        if (i + 1 < n)
            info.offsets << total * kFramesPerSecond;
    }
    // The first offset went in before the loop, so an empty list has to drop it again. Its id is
    // "00000000", not an empty text.
    if (n == 0)
        info.offsets.clear();
    info.closingSeconds = total;
    // Each track adds 30 frames, so three tracks lengthen the result by one second, (90 + 1) / 75
    // = 1, while two add none.
    const qint64 length = (30 * n + kFramesPerSecond * total + 1) / kFramesPerSecond;
    info.id = formatDiscId(sum % 255, length, n);
    return info;
}

TrackTimes trackTimesOf(const QString& path)
{
    TrackTimes t;
    TWavHeader wav;
    // A readable WAV header settles the type. Otherwise two separate MPEG readers supply one value
    // each, and the two may differ.
    if (readWavHeader(path, wav)) {
        t.wav = true;
        t.checksumSeconds = t.lengthSeconds = wavDuration(wav);
        return t;
    }
    TMPEGData info;
    if (readMpegInfo(path, info) == 0)
        t.checksumSeconds = info.duration;
    if (const FrameTiming timing = readFrameTiming(path); timing.ok)
        t.lengthSeconds = timing.seconds;
    return t;
}

DiscInfo discInfoFromFiles(const QStringList& paths)
{
    QList<TrackTimes> tracks;
    tracks.reserve(paths.size());
    for (const QString& p : paths)
        tracks << trackTimesOf(p);
    return discInfoFromTimes(tracks);
}

DiscInfo discInfoFromToc(const CdToc& toc)
{
    DiscInfo info;
    info.trackCount = int(toc.trackStarts.size());
    info.offsets = toc.trackStarts;
    if (toc.trackStarts.isEmpty())
        return info;
    qint64 sum = 0;
    for (qint64 start : toc.trackStarts)
        sum += digitSum(start / kFramesPerSecond);
    const qint64 leadOutSeconds = toc.leadOut / kFramesPerSecond;
    // Starts 150 and 13650 with a lead-out of 28800 give the seconds 2, 182 and 384: checksum 2 +
    // 11 = 13, length 384 - 2 = 382, id "0d017e02".
    const qint64 length = leadOutSeconds - toc.trackStarts.first() / kFramesPerSecond;
    info.closingSeconds = leadOutSeconds;
    info.id = formatDiscId(sum % 255, length, info.trackCount);
    return info;
}
