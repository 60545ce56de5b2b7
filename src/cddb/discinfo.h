#pragma once
// The description of an album that a CD-database query needs: disc id, track
// count, track offsets in frames and the closing number of seconds.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct DiscInfo {
    QString id;              // 8 lower-case hex digits, more when a part overflows
    int trackCount = 0;
    QList<qint64> offsets;   // start of each track in frames (1/75 s)
    qint64 closingSeconds = 0;
};

inline constexpr int kFramesPerSecond = 75;

// Play times of one selected file in whole seconds, as its readers give them;
// an empty value means that reader failed.
struct TrackTimes {
    bool wav = false;
    std::optional<qint64> checksumSeconds; // header reader (MP3) or WAV playing time
    std::optional<qint64> lengthSeconds;   // frame-timing reader (MP3) or WAV playing time
};

// Sum of the decimal digits; 0 for n <= 0.
int digitSum(qint64 n);
// hex2(checksum) + hex4(length) + hex2(count), zero-padded to at least those
// widths, lower case.
QString formatDiscId(qint64 checksum, qint64 length, qint64 count);

// The album made of the tracks in order. An MP3 counts two seconds more than
// its play time (the pause a CD puts in front), a WAV none; a track whose
// reader failed adds nothing.
DiscInfo discInfoFromTimes(const QList<TrackTimes>& tracks);
// What the readers give for one file: WAV when its header reads, else MPEG.
TrackTimes trackTimesOf(const QString& path);
// The selected paths in list order as tracks 1..n.
DiscInfo discInfoFromFiles(const QStringList& paths);

// A disc's table of contents: start of every track and the lead-out, in
// frames counted from the start of the lead-in (track 1 of a normal CD at 150).
struct CdToc {
    QList<qint64> trackStarts;
    qint64 leadOut = 0;
};
// The id by the CDDB rules: checksum over each start in whole seconds, length
// = lead-out seconds - first track's seconds (each divided on its own), and
// the lead-out seconds as closing seconds, as servers expect them.
DiscInfo discInfoFromToc(const CdToc& toc);
