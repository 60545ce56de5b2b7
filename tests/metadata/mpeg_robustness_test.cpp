// Truncated, mutated and random files: every reader returns a defined result
// and never reads outside the data (the sanitizers watch), and the frame
// search finds what a plain byte-by-byte search finds.
#include "metadata/mpegfile.h"
#include "metadata/mpegheader.h"
#include "metadata/streaminfo.h"
#include "metadata/wavheader.h"
#include "metadata/wavstrip.h"
#include "testutil.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// The search as written down: slide a 32-bit window one byte at a time.
int referenceSearch(const QByteArray& d, TMPEGData& out)
{
    // Five bytes or fewer count as no frame, although a header needs only four. readMpegInfo has
    // to use the same limit, because check compares the two result codes.
    if (d.size() <= 5)
        return -1;
    // The bound p + 4 <= size keeps b[3] inside the data: six bytes give the start offsets 0, 1
    // and 2.
    for (qint64 p = 0; p + 4 <= d.size() && p < mpeg::kFrameSearchLimit; ++p) {
        const uchar* b = reinterpret_cast<const uchar*>(d.constData()) + p;
        const quint32 h = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
        // A fresh record for each offset, so that fields set for a rejected header cannot reach
        // out.
        TMPEGData info;
        info.fileSize = d.size();
        // A header counts only if the bytes from p on outnumber frameLength minus twice
        // protectionBit. With p 0, frameLength 417 and protectionBit 1, 416 bytes pass (416 - 417
        // + 2 = 1) and 415 do not (0).
        if (mpeg::parseHeader(h, info) && info.fileSize - p - info.frameLength + 2 * info.protectionBit > 0) {
            out = info;
            return 0;
        }
    }
    return -1;
}

class StreamRobustness : public ::testing::Test {
protected:
    // Runs every reader on data; checks what must hold whatever the bytes.
    void check(const QByteArray& data, const std::string& what)
    {
        // A fresh name each time: rewriting one file in place makes some file
        // systems flush it to disk on every close.
        const QString path = dir.filePath(QStringLiteral("f%1.mp3").arg(++files));
        testutil::writeAll(path, data);
        // Runs on each way out of check, including a failed ASSERT_EQ and the early return for
        // data that is not RIFF.
        const auto cleanup = qScopeGuard([&] { QFile::remove(path); });

        TMPEGData info;
        const int result = readMpegInfo(path, info);
        TMPEGData expected;
        const int expectedResult = referenceSearch(data, expected);
        ASSERT_EQ(result, expectedResult) << what;
        if (result == 0) {
            EXPECT_EQ(info.fileSize, data.size()) << what;
            EXPECT_TRUE(info.version >= 1 && info.version <= 3) << what;
            EXPECT_TRUE(info.layer >= 1 && info.layer <= 3) << what;
            EXPECT_GT(info.sampleRate, 0) << what;
            EXPECT_GE(info.frameLength, 0) << what;
            EXPECT_FALSE(info.encoder.isEmpty()) << what;
            EXPECT_EQ(info.version, expected.version) << what;
            EXPECT_EQ(info.layer, expected.layer) << what;
            EXPECT_EQ(info.sampleRate, expected.sampleRate) << what;
            EXPECT_EQ(info.mode, expected.mode) << what;
            // referenceSearch decodes the four header bytes alone and knows nothing of a Xing
            // header, so these three values are compared only when that word is nowhere in the
            // data.
            if (!data.contains("Xing")) {
                EXPECT_EQ(info.bitrate, expected.bitrate) << what;
                EXPECT_EQ(info.frameLength, expected.frameLength) << what;
                EXPECT_EQ(info.duration, expected.duration) << what;
            }
        }

        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        const FrameTiming t = readFrameTiming(buffer);
        if (t.ok) {
            EXPECT_GT(t.bitrate, 0) << what;
            EXPECT_GE(t.seconds, 0) << what;
        }

        TWavHeader header;
        if (readWavHeader(path, header)) {
            EXPECT_GE(wavDuration(header), 0) << what;
        }
        // The results are dropped: the calls only have to come back without a crash or a sanitizer
        // report.
        readStreamPanel(path, false);
        readStreamPanel(path, true);
        if (!data.startsWith("RIFF"))
            return;
        const QString wav = dir.filePath(QStringLiteral("f%1.wav").arg(files));
        testutil::writeAll(wav, data);
        const WavStripFile stripped = stripWavHeader(wav);
        if (stripped.outcome == WavStripOutcome::Stripped) {
            // removedBytes must be exactly what went from the front: 44 removed from 3000 leaves
            // the last 2956 bytes.
            EXPECT_EQ(testutil::readAll(wav), data.mid(stripped.removedBytes)) << what;
        } else {
            EXPECT_EQ(testutil::readAll(wav), data) << what;
        }
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(StreamRobustness, TruncatedFixtures)
{
    const char* fixtures[] = {"mpeg_cbr128_js.mp3", "mpeg_vbr_xing.mp3", "mpeg_v2_22k_mono.mp3", "mpeg_v25_8k.mp3",
                              "wav_pcm_8k_mono.wav", "wav_wrapped_mp3_128.wav"};
    // The fixed seed and a plain modulo instead of a distribution make the cuts repeat from run to
    // run.
    std::mt19937 rng(7);
    for (const char* name : fixtures) {
        const QByteArray whole = testutil::readAll(testutil::dataPath(QString::fromLatin1(name)));
        ASSERT_FALSE(whole.isEmpty()) << name;
        QList<qsizetype> lengths;
        // Each length from 0 to 99, then 100, 119 and so on up to 480.
        for (qsizetype n = 0; n <= 480; n += (n < 100 ? 1 : 19))
            lengths.append(n);
        for (int i = 0; i < 20; ++i)
            lengths.append(qsizetype(rng() % whole.size()));
        for (qsizetype n : lengths)
            check(whole.left(n), std::string(name) + " cut to " + std::to_string(n));
    }
}

TEST_F(StreamRobustness, MutatedAndRandomFiles)
{
    const QByteArray sources[] = {
        testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_vbr_xing.mp3"))).left(3000),
        testutil::readAll(testutil::dataPath(QStringLiteral("wav_wrapped_mp3_128.wav"))).left(3000),
        testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_v25_8k.mp3"))).left(1500),
    };
    std::mt19937 rng(12345);
    for (int round = 0; round < 150; ++round) {
        QByteArray data = sources[round % 3];
        const int flips = 1 + int(rng() % 12);
        // Overwrites up to 12 of the first 120 bytes, so data must still hold at least 120 here;
        // that is why the cut comes afterwards.
        for (int i = 0; i < flips; ++i)
            data[qsizetype(rng() % 120)] = char(rng() & 0xFF);
        // The + 1 gives lengths from 1 to the full size, so a mutated file is never empty.
        data.truncate(qsizetype(rng() % data.size()) + 1);
        check(data, "mutation " + std::to_string(round));
    }
    const QByteArray starts[] = {{}, "RIFF", "ID3", QByteArray("\xFF\xFB\x90\x44", 4), QByteArray("\xFF\xF3", 2)};
    for (int round = 0; round < 150; ++round) {
        QByteArray data = starts[round % 5];
        const qsizetype size = qsizetype(rng() % 3000);
        // A start longer than size stays whole: RIFF with size 2 makes four bytes. The empty start
        // with size 0 gives an empty file.
        while (data.size() < size)
            data.append(char(rng() & 0xFF));
        check(data, "random " + std::to_string(round));
    }
}

} // namespace
