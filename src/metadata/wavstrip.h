#pragma once
// "Entferne wav Header": MPEG data wrapped in a RIFF/WAVE file becomes a plain
// MP3 file again by cutting off everything in front of the first frame of a
// 128 kbit/s, 44.1 kHz joint-stereo stream (FF FB 90 44).
#include "filelist/filemask.h"

#include <QList>
#include <QString>
#include <QStringList>

class Progress;

enum class WavStripOutcome {
    Stripped,   // the file now starts with the frame
    NotRiff,    // no "RIFF" at the start: left alone
    PcmWave,    // plain PCM audio holds no MP3 data: left alone
    NoFrame,    // the frame pattern was not found: left alone
    Failed,     // see error; the original is unchanged
};

struct WavStripFile {
    QString path;
    WavStripOutcome outcome = WavStripOutcome::NotRiff;
    qint64 removedBytes = 0;
    QString error; // for Failed
};

inline constexpr char kWavStripPattern[] = "\xFF\xFB\x90\x44";

// The offset of the first frame pattern in the file, or -1.
qint64 findWavStripPattern(const QString& path);

// Strips one file. The stripped data go to "~" + name in the same folder,
// written completely and flushed to disk, and that copy then takes the
// original's place by a rename; on any failure the original stays unchanged
// and the copy is removed. A read-only file is left alone, and so is an
// existing "~" file of the same name. Through a symbolic link the file it
// points to is stripped.
WavStripFile stripWavHeader(const QString& path);

// The command on a selection: with recursive set, every folder entry is
// followed by its enumerateFolder result in reverse order. Folders are
// passed over; one progress step per entry.
QList<WavStripFile> removeWavHeaders(const QStringList& list, bool recursive, const FileMask& mask,
                                     Progress& progress);

// How a run of the command went, for the one line that reports it.
struct WavStripCounts {
    int stripped = 0;  // files that lost their RIFF header
    int riffKept = 0;  // RIFF files left alone (PCM audio, or no such frame)
    int notRiff = 0;   // files without a RIFF header
    int failed = 0;
};

WavStripCounts countWavStrip(const QList<WavStripFile>& results);
