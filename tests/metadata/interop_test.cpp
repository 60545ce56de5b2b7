// Tags written here, read by an independent implementation (python3-mutagen
// through the system's interpreter), and the other way round.
#include "metadata/id3v1.h"
#include "metadata/id3v2.h"
#include "testutil.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A full path, so that the system's interpreter with its mutagen is used and not another python3
// that comes first in PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");

// The ID3 frames mutagen finds in the file (v2, else v1 converted), as JSON.
QJsonObject mutagenRead(const QString& path)
{
    // A key is printed just for a frame that is there, so a missing one reads as an empty string
    // in the tests. mutagen turns the year of older tags into TDRC, which is why one key serves
    // all versions; str() is needed because that value is a timestamp object, which JSON can't
    // take.
    const QString script = QStringLiteral(
        "import json, sys\n"
        "from mutagen.id3 import ID3\n"
        "from mutagen._constants import GENRES\n"
        "t = ID3(sys.argv[1])\n"
        "out = {'version': '%d.%d' % t.version[:2]}\n"
        "for k in ('TIT2', 'TPE1', 'TALB', 'TDRC', 'TRCK'):\n"
        "    if k in t: out[k] = str(t[k].text[0])\n"
        "if 'TCON' in t: out['genre'] = GENRES.index(t['TCON'].genres[0])\n"
        "c = t.getall('COMM')\n"
        "if c: out['COMM'] = c[0].text[0]\n"
        "print(json.dumps(out))\n");
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), script, path});
    p.waitForFinished(60000);
    // This doesn't stop the test: if the script fails it prints no JSON, the object returned is
    // empty, and the caller's comparisons fail as well.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

TEST(TagInterop, MutagenReadsWhatWeWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.mp3"));
    testutil::writeAll(path, testutil::readAll(testutil::dataPath(QStringLiteral("tags/all-tags.mp3"))));
    ASSERT_TRUE(removeId3v2Tag(path)); // leave mutagen only our ID3v1 to read

    // The title is kept apart from the record because it is the one text here that can be longer
    // than its ID3v1 field.
    struct Case {
        Ttagrec rec;
        QString title; // as an ID3v1 reader sees it
    };
    Ttagrec plain;
    plain.title = QStringLiteral("Gr\u00fc\u00dfe");
    plain.artist = QStringLiteral("The Artist");
    plain.album = QStringLiteral("Das Album");
    plain.year = QStringLiteral("1987");
    // With a track number set, ID3v1.1 takes two of the comment's 30 bytes for it. The text has to
    // fit the remaining 28 to come back whole.
    plain.comment = QStringLiteral("A comment of 28 bytes here!");
    plain.track = QStringLiteral("12");
    plain.genre = 79;
    Ttagrec longTitle = plain;
    longTitle.title = QStringLiteral("A title that is longer than thirty bytes");
    longTitle.lyrics = QStringLiteral("la la");
    // The titles are cut by characters, which equals 30 bytes here because the long one is ASCII:
    // "A title that is longer than th".
    const Case cases[] = {{plain, plain.title}, {longTitle, longTitle.title.left(30)}};
    // Both records go into the same file, so the second write also has to replace the tag left by
    // the first.
    for (const Case& c : cases) {
        ASSERT_TRUE(writeTag(path, c.rec, false, true));
        const QJsonObject t = mutagenRead(path);
        EXPECT_EQ(t[QStringLiteral("TIT2")].toString(), c.title);
        EXPECT_EQ(t[QStringLiteral("TPE1")].toString(), c.rec.artist);
        EXPECT_EQ(t[QStringLiteral("TALB")].toString(), c.rec.album);
        EXPECT_EQ(t[QStringLiteral("TDRC")].toString(), c.rec.year);
        EXPECT_EQ(t[QStringLiteral("COMM")].toString(), c.rec.comment);
        EXPECT_EQ(t[QStringLiteral("TRCK")].toString(), c.rec.track);
        // The default of -1 keeps a missing genre apart from 0, which is a valid genre number.
        EXPECT_EQ(t[QStringLiteral("genre")].toInt(-1), c.rec.genre);
    }
}

TEST(TagInterop, WeReadAndRemoveWhatMutagenWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theirs.mp3"));
    testutil::writeAll(path, testutil::readAll(testutil::dataPath(QStringLiteral("tags/all-tags.mp3"))));
    // Checks the starting point: without a 2.4 tag in the file the removal below would prove
    // nothing.
    EXPECT_EQ(mutagenRead(path)[QStringLiteral("version")].toString(), QStringLiteral("2.4"));
    ASSERT_TRUE(removeId3v2Tag(path));
    // With the v2 tag gone mutagen falls back to the ID3v1 tag, which we kept.
    const QJsonObject t = mutagenRead(path);
    // mutagen reports 1.1 for an ID3v1 tag with a track number, so this shows that the values now
    // come from the trailing tag.
    EXPECT_EQ(t[QStringLiteral("version")].toString(), QStringLiteral("1.1"));
    EXPECT_EQ(t[QStringLiteral("TIT2")].toString(), QStringLiteral("Mutagen Title"));
    Ttagrec rec;
    ASSERT_TRUE(readTag(path, rec));
    EXPECT_EQ(rec.id3v2Version, 0);
    EXPECT_EQ(rec.artist, QStringLiteral("Mutagen Artist"));
    EXPECT_EQ(rec.track, QStringLiteral("7"));
    EXPECT_EQ(rec.genre, 17);
}

TEST(TagInterop, MutagenReadsTagsFromNames)
{
    QTemporaryDir dir;
    QTemporaryDir settings;
    // Artist, album and year can come just from the folder name, and track and title from the file
    // name, so the preset has to match across both parts of the path.
    const QString folder = dir.filePath(QStringLiteral("Some Band-Live Album (2003)"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/04 Opening Song.mp3");
    testutil::writeAll(path, testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3"))));
    const auto r = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("name2tag"),
                                     QStringLiteral("--yes"), QStringLiteral("--preset"), QStringLiteral("Normal Album"), path});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject t = mutagenRead(path);
    EXPECT_EQ(t[QStringLiteral("TIT2")].toString(), QStringLiteral("Opening Song"));
    EXPECT_EQ(t[QStringLiteral("TPE1")].toString(), QStringLiteral("Some Band"));
    EXPECT_EQ(t[QStringLiteral("TALB")].toString(), QStringLiteral("Live Album"));
    EXPECT_EQ(t[QStringLiteral("TDRC")].toString(), QStringLiteral("2003"));
    // The track loses its leading zero, while the comment below keeps the "04" of the file name.
    EXPECT_EQ(t[QStringLiteral("TRCK")].toString(), QStringLiteral("4"));
    EXPECT_EQ(t[QStringLiteral("COMM")].toString(), QStringLiteral("Track 04"));
}

} // namespace
