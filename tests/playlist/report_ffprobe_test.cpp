// The report's sizes, play times and bit rates against ffprobe on the
// encoder fixtures: CBR, VBR with a Xing header, MPEG 2 and MPEG 2.5.
#include "playlist/report.h"

#include "../testutil.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Probe {
    qint64 size = -1;
    double seconds = -1;
    double kbit = -1;
};

Probe ffprobe(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                        QStringLiteral("format=size,duration:stream=bit_rate"), QStringLiteral("-of"),
                                        QStringLiteral("json"), path});
    p.waitForFinished(60000);
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    Probe r;
    r.size = o.value(QStringLiteral("format")).toObject().value(QStringLiteral("size")).toString().toLongLong();
    r.seconds = o.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    r.kbit = o.value(QStringLiteral("streams")).toArray().first().toObject().value(QStringLiteral("bit_rate")).toString().toDouble()
             / 1000;
    return r;
}

double secondsOf(const QString& hms)
{
    const QStringList parts = hms.split(QLatin1Char(':'));
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

} // namespace

TEST(ReportAgainstFfprobe, SizesPlayTimesAndBitRatesAgree)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        << "ffprobe is missing: tools/deps.sh installs ffmpeg";
    QTemporaryDir dir;
    const QStringList fixtures{QStringLiteral("mpeg_cbr128_js.mp3"), QStringLiteral("mpeg_vbr_xing.mp3"),
                               QStringLiteral("mpeg_v2_22k_mono.mp3"), QStringLiteral("mpeg_v25_8k.mp3")};
    for (const QString& f : fixtures)
        ASSERT_TRUE(QFile::copy(testutil::dataPath(f), dir.filePath(f)));

    const QStringList lines = QString::fromLatin1(report::buildReport(dir.path(), FileMask(QStringLiteral("*.mp3"))))
                                  .split(QStringLiteral("\r\n"));
    int checked = 0;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() != 5 || !fixtures.contains(fields[0]))
            continue;
        ++checked;
        const Probe probe = ffprobe(dir.filePath(fields[0]));
        const std::string what = line.toStdString();
        EXPECT_EQ(fields[1].toLongLong(), probe.size) << what;
        // Whole seconds in the report: the part ffprobe counts beyond is cut off.
        EXPECT_EQ(secondsOf(fields[2]), std::floor(probe.seconds)) << what << " ffprobe " << probe.seconds;
        const QString type = fields[3];
        ASSERT_TRUE(type.endsWith(QStringLiteral("kbit"))) << what;
        const double kbit = type.section(QLatin1Char(' '), -1).chopped(4).toDouble();
        // A VBR file's rate is the average of its frames: ffprobe computes it
        // from the stream's length, so a few percent apart is the same rate.
        EXPECT_NEAR(kbit, probe.kbit, std::max(1.0, probe.kbit * 0.05)) << what << " ffprobe " << probe.kbit;
    }
    EXPECT_EQ(checked, fixtures.size());
}
