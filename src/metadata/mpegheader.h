#pragma once
// The MPEG audio frame header: its tables, the frame-length rule and the
// parser shared by both frame readers.
#include <QString>
#include <QtGlobal>

struct TMPEGData;

namespace mpeg {

// Name tables indexed by the member's value; out-of-range values give the name for 0.
QString versionName(int version);
QString layerName(int layer);
QString modeName(int mode);

// Hz by version (1..3) and the two sample-rate bits; 0 for reserved values.
int sampleRate(int version, int index);
// kbit/s by version, layer and the four bit-rate bits; 0 for "free", 15 and invalid combinations.
int bitrateKbit(int version, int layer, int index);
// 48 for Layer I, 144 for Layer II and MPEG 1 Layer III, 72 for MPEG 2/2.5 Layer III.
int frameCoefficient(int version, int layer);
// Bytes of side information in front of a Xing header.
int sideInfoSize(int version, int mode);
// Length of a frame in bytes; bitrate in bit/s. 0 when sampleRate is 0.
qint64 frameLength(int layer, int version, qint64 bitrate, int sampleRate, int padding);

// Fills every header field of info from h (most significant byte first), the
// play time from info.fileSize; true when version, layer, bit rate and sample
// rate are all set. Reserved values only leave their field at 0.
bool parseHeader(quint32 h, TMPEGData& info);

} // namespace mpeg
