#pragma once
// Real MP3 files for tag tests: audio from ffmpeg's encoder, ID3v2 tags
// written by python3-mutagen, and mutagen and ffprobe as independent readers.
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace realfiles {

// Three seconds of a tone at 44.1 kHz stereo, 128 kbit/s, or VBR (with a
// Xing header) when vbr is set; no tags.
inline QString encode(const QString& folder, const QString& name, bool vbr = false)
{
    const QString path = folder + QLatin1Char('/') + name;
    QStringList args{QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                     QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=3"), QStringLiteral("-ar"),
                     QStringLiteral("44100"), QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
                     QStringLiteral("libmp3lame")};
    args << (vbr ? QStringList{QStringLiteral("-q:a"), QStringLiteral("2")} : QStringList{QStringLiteral("-b:a"), QStringLiteral("128k")});
    args << QStringLiteral("-id3v2_version") << QStringLiteral("0") << QStringLiteral("-write_id3v1")
         << QStringLiteral("0") << QStringLiteral("-write_xing") << QString::number(int(vbr)) << path;
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return path;
}

// Runs a python3 script with mutagen imported as m (mutagen.id3) and the
// arguments in sys.argv[1:]; its standard output.
inline QByteArray python(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-c"), QStringLiteral("import sys, json, hashlib\nimport mutagen.id3 as m\n") + script}
                + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return p.readAllStandardOutput();
}

struct Tags {
    int version = 4; // 3 or 4
    QString title, artist, album, year, track, genre, comment;
    int pictureBytes = 0; // an APIC frame of this many bytes
    bool withId3v1 = false;
    QString id3v1Title;   // written into the ID3v1 tag when withId3v1
};

// Tags the file with mutagen: text in UTF-16 (2.3) or UTF-8 (2.4), a
// replay-gain TXXX frame, a cover picture when asked.
inline void tag(const QString& path, const Tags& t)
{
    const QString script = QStringLiteral(
        "a = sys.argv\n"
        "tag = m.ID3()\n"
        "enc = 1 if a[2] == '3' else 3\n"
        "for fid, v in (('TIT2', a[3]), ('TPE1', a[4]), ('TALB', a[5]), ('TDRC', a[6]), ('TRCK', a[7]), ('TCON', a[8])):\n"
        "    if v: tag.add(getattr(m, fid)(encoding=enc, text=v))\n"
        "if a[9]: tag.add(m.COMM(encoding=enc, lang='eng', desc='', text=a[9]))\n"
        "tag.add(m.TXXX(encoding=enc, desc='replaygain_track_gain', text='-7.10 dB'))\n"
        "if int(a[10]): tag.add(m.APIC(encoding=0, mime='image/jpeg', type=3, desc='', data=bytes(i % 251 for i in range(int(a[10])))))\n"
        "tag.save(a[1], v2_version=int(a[2]), v1=0)\n"
        "if a[11] == '1':\n"
        "    t1 = m.ID3(); t1.add(m.TIT2(encoding=0, text=a[12])); t1.add(m.TPE1(encoding=0, text='v1 artist'))\n"
        "    open(a[1], 'ab').write(m.MakeID3v1(t1))\n");
    python(script, {path, QString::number(t.version), t.title, t.artist, t.album, t.year, t.track, t.genre, t.comment,
                    QString::number(t.pictureBytes), QString::number(int(t.withId3v1)), t.id3v1Title});
}

// What mutagen reads: the version, every text frame's text, the comment
// without a description (mutagen adds the ID3v1 comment under one), the
// replay gain and the picture's SHA-1.
inline QJsonObject read(const QString& path)
{
    const QString script = QStringLiteral(
        "t = m.ID3(sys.argv[1])\n"
        "out = {'version': '%d.%d' % t.version[:2]}\n"
        "for f in t.values():\n"
        "    if isinstance(f, m.TextFrame) and not isinstance(f, m.TXXX): out[f.FrameID] = str(f.text[0])\n"
        "for c in t.getall('COMM'):\n"
        "    if c.desc == '': out['COMM'] = c.text[0]\n"
        "for x in t.getall('TXXX'): out['TXXX:' + x.desc] = x.text[0]\n"
        "for p in t.getall('APIC'): out['APIC'] = hashlib.sha1(p.data).hexdigest()\n"
        "print(json.dumps(out))\n");
    return QJsonDocument::fromJson(python(script, {path})).object();
}

struct Probe {
    QString codec; // "mp3"
    int sampleRate = 0;
    double bitrate = 0;  // bit/s
    double duration = 0; // seconds
    QString title;
};

inline Probe ffprobe(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"), QStringLiteral("json"),
             QStringLiteral("-show_streams"), QStringLiteral("-show_format"), path});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject stream = o.value(QStringLiteral("streams")).toArray().at(0).toObject();
    const QJsonObject format = o.value(QStringLiteral("format")).toObject();
    Probe r;
    r.codec = stream.value(QStringLiteral("codec_name")).toString();
    r.sampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
    r.bitrate = stream.value(QStringLiteral("bit_rate")).toString().toDouble();
    r.duration = format.value(QStringLiteral("duration")).toString().toDouble();
    r.title = format.value(QStringLiteral("tags")).toObject().value(QStringLiteral("title")).toString();
    return r;
}

// The bytes of the file between its ID3v2 tag and its trailing ID3v1 tag.
inline QByteArray audioOf(const QByteArray& file)
{
    qsizetype start = 0;
    if (file.startsWith("ID3") && file.size() >= 10) {
        start = 10;
        for (int i = 6; i < 10; ++i)
            start += qsizetype(quint8(file[i]) & 0x7F) << (7 * (9 - i));
    }
    qsizetype end = file.size();
    if (end - 128 >= start && file.mid(end - 128, 3) == "TAG")
        end -= 128;
    return file.mid(start, end - start);
}

} // namespace realfiles
