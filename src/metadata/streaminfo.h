#pragma once
// The texts of the information group "Datei Info" and the choice of reader
// for a file. Each member is named after the label it fills.
#include "metadata/mpegfile.h"
#include "metadata/wavheader.h"

#include <QString>

struct StreamPanel {
    QString mpglabel;  // version and layer, or "PCM Wave"
    QString langlabel; // play time
    QString khzlabel;  // sample rate and channels
    QString bitlabel;  // bit rate (and frames)
    QString sizelabel; // size in bytes and MB
    QString encoder;
    // Set when the file exists but could not be opened; the labels stay empty.
    QString error;

    bool isEmpty() const
    {
        return mpglabel.isEmpty() && langlabel.isEmpty() && khzlabel.isEmpty() && bitlabel.isEmpty()
            && sizelabel.isEmpty() && encoder.isEmpty();
    }
};

// "##.#": bytes / 1,048,576 with one optional decimal, rounded; no leading
// zero, no point when the decimal is 0, so 0.5 gives ".5", 4.0 gives "4" and
// 0.04 gives "".
QString formatMegabytes(qint64 bytes);
// size + " (" + megabytes + "MB)"
QString sizeText(qint64 bytes);

// The panel texts of a read MPEG stream.
StreamPanel mpegPanel(const TMPEGData& info);
// The panel texts of a WAV header and the file's size.
StreamPanel wavPanel(const TWavHeader& header, qint64 fileSize);

// The MPEG panel of path; empty when it holds no usable frame header.
StreamPanel showMpegInfo(const QString& path);
// The WAV panel of path; the MPEG panel when it has no readable WAV header
// (MPEG data wrapped in RIFF among them).
StreamPanel showWavInfo(const QString& path);

enum class StreamReader { None, Mpeg, Wav };
// Which panel a file gets, by its extension and, unless onlyReggedFiles is
// set, its first bytes (firstBytes: up to 20 of them).
StreamReader chooseStreamReader(const QString& path, const QByteArray& firstBytes, bool onlyReggedFiles);
// The panel shown on selecting path: the reader choice, then that reader.
// openError, when given, receives the system's error code of a failed open
// (EISDIR for a folder, ENODEV for a pipe or device), else 0.
StreamPanel readStreamPanel(const QString& path, bool onlyReggedFiles, int* openError = nullptr);
