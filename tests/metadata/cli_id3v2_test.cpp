// The command line on today's files: names from ID3v2 tags, name to tag into
// them, the flags that choose the tag format, and a full disk.
#include "../undo/clichild.h"
#include "realfiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Gives each test two temporary folders: dir holds the files under test, settings holds the
// program's settings and the encoded source audio. Keeping them apart lets a test compare the
// complete listing of dir.
class CliId3v2 : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir settings;
    testutil::CliResult cli(const QStringList& args) { return testutil::runCliIn(settings.path(), args); }
    // A file with only an ID3v2 tag of that version (2.3: UTF-16 text).
    QString v2only(const QString& name, int version, const QString& artist, const QString& title, int picture = 0)
    {
        // Encodes once per test, on the first call, and copies from then on. The source is kept in
        // the settings folder, where listings of dir do not see it.
        if (audio_.isEmpty())
            audio_ = realfiles::encode(settings.path(), QStringLiteral("audio.mp3"));
        const QString path = dir.filePath(name);
        // QFile::copy does not overwrite, so each name may be used only once in a test.
        QFile::copy(audio_, path);
        realfiles::Tags t;
        t.version = version;
        t.artist = artist;
        t.title = title;
        t.album = QStringLiteral("Album");
        t.track = QStringLiteral("1");
        t.pictureBytes = picture;
        realfiles::tag(path, t);
        return path;
    }

private:
    QString audio_;
};

TEST_F(CliId3v2, TagToNameTakesTheId3v2Values)
{
    // One file per tag version, 2.3 and 2.4, with text outside Latin-1 so that a wrong decoding
    // would show up in the new names.
    v2only(QStringLiteral("01 track.mp3"), 3, QStringLiteral("\u041a\u0438\u043d\u043e"), QStringLiteral("\u041f\u0435\u0441\u043d\u044f"));
    v2only(QStringLiteral("02 track.mp3"), 4, QStringLiteral("\u6b4c\u624b"), QStringLiteral("\u6b4c"));
    auto r = cli({QStringLiteral("tag2name"), QStringLiteral("--pattern"), QStringLiteral("%K - %S"), QStringLiteral("--yes"),
                  dir.path() + QStringLiteral("/01 track.mp3"), dir.path() + QStringLiteral("/02 track.mp3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // %K became the artist and %S the title. The listing is compared whole, so a leftover old name
    // would fail as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("\u041a\u0438\u043d\u043e - \u041f\u0435\u0441\u043d\u044f.mp3"),
                           QStringLiteral("\u6b4c\u624b - \u6b4c.mp3")}));
    // Without ID3v2 reading these files have no tag: the plan shows the
    // names the trailing tags give, and nothing of the ID3v2 values.
    r = cli({QStringLiteral("--no-id3v2"), QStringLiteral("tag2name"), QStringLiteral("--pattern"),
             QStringLiteral("%K - %S"), QStringLiteral("--dry-run"), dir.path()
                 + QStringLiteral("/\u6b4c\u624b - \u6b4c.mp3")});
    // A dry run prints each new name after "-> ". The artist must not appear there, as only the
    // ID3v2 tag holds it.
    EXPECT_FALSE(QString::fromUtf8(r.out).contains(QStringLiteral("-> ") + dir.path() + QStringLiteral("/\u6b4c\u624b")))
        << r.out.constData();
}

TEST_F(CliId3v2, NameToTagWritesIntoTheId3v2TagAndKeepsTheRest)
{
    // The pattern cuts this name at " - ": "05" is the track, the middle part the artist and the
    // rest the title. The tag starts with "old" in both texts, so a value that was not written
    // would be noticed, and the large picture is there to be preserved.
    const QString path = v2only(QStringLiteral("05 - \u0426\u043e\u0439 - \u0413\u0440\u0443\u043f\u043f\u0430 \u043a\u0440\u043e\u0432\u0438 \u0438 \u0435\u0449\u0451 \u0434\u043b\u0438\u043d\u043d\u0435\u0435.mp3"),
                                3, QStringLiteral("old"), QStringLiteral("old"), 30000);
    // Tag and audio are recorded before the write, as the run changes the file in place of the old
    // one.
    const QJsonObject before = realfiles::read(path);
    const QByteArray audio = realfiles::audioOf(testutil::readAll(path));
    const auto r = cli({QStringLiteral("name2tag"), QStringLiteral("--yes"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"), path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // Cyrillic has no place in Windows-1252: said, but no failure.
    EXPECT_TRUE(r.err.contains("note: title, artist written with '?'")) << r.err.constData();
    const QJsonObject after = realfiles::read(path);
    // The tag stays at 2.3; writing new values must not convert it to 2.4.
    EXPECT_EQ(after[QStringLiteral("version")].toString(), QStringLiteral("2.3"));
    EXPECT_EQ(after[QStringLiteral("TIT2")].toString(),
              QStringLiteral("\u0413\u0440\u0443\u043f\u043f\u0430 \u043a\u0440\u043e\u0432\u0438 \u0438 \u0435\u0449\u0451 \u0434\u043b\u0438\u043d\u043d\u0435\u0435"));
    EXPECT_EQ(after[QStringLiteral("TPE1")].toString(), QStringLiteral("\u0426\u043e\u0439"));
    // The track is written as a number, so "05" from the name becomes "5".
    EXPECT_EQ(after[QStringLiteral("TRCK")].toString(), QStringLiteral("5"));
    EXPECT_EQ(after[QStringLiteral("APIC")], before[QStringLiteral("APIC")]);
    EXPECT_EQ(after[QStringLiteral("TXXX:replaygain_track_gain")], before[QStringLiteral("TXXX:replaygain_track_gain")]);
    EXPECT_EQ(realfiles::audioOf(testutil::readAll(path)), audio);

    // With the code page of the names, the ID3v1 tag holds them too.
    const auto again = cli({QStringLiteral("--codepage"), QStringLiteral("Windows-1251"), QStringLiteral("name2tag"),
                            QStringLiteral("--yes"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"), path});
    EXPECT_EQ(again.exitCode, 0) << again.err.constData();
    // Windows-1251 has the Cyrillic letters, so nothing is replaced and the note is gone, though
    // the file name and the pattern are the same as before.
    EXPECT_FALSE(again.err.contains("note:")) << again.err.constData();
    // With ID3v2 reading off, the artist can come only from the trailing tag. It has to be read
    // with the same code page it was written with; the name of the page is given in lower case
    // here and is accepted too.
    const auto shown = cli({QStringLiteral("--codepage"), QStringLiteral("windows-1251"), QStringLiteral("--no-id3v2"),
                            QStringLiteral("tags"), QStringLiteral("show"), path});
    EXPECT_TRUE(QString::fromUtf8(shown.out).contains(QStringLiteral("artist: \u0426\u043e\u0439\n"))) << shown.out.constData();
}

TEST_F(CliId3v2, FlagsWithUnknownValuesAreRefused)
{
    const QString path = dir.filePath(QStringLiteral("a.mp3"));
    testutil::writeAll(path, QByteArray(500, 'a'));
    // A complete and valid command, so that a refusal can be due only to the flag put before or
    // after it.
    const QStringList write{QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--title"), QStringLiteral("x"), path};
    // The last row puts --id3v2 at the very end, where no argument is left to serve as its value.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {QStringList{QStringLiteral("--codepage"), QStringLiteral("Klingon")} + write, "unknown code page 'Klingon'"},
        {QStringList{QStringLiteral("--id3v2"), QStringLiteral("sometimes")} + write, "--id3v2 takes existing, always or never"},
        {write + QStringList{QStringLiteral("--id3v2")}, "--id3v2 needs a value"},
    };
    for (const auto& c : cases) {
        const auto r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        // The bytes are compared too: the flags have to be refused before the file is touched,
        // even with --yes given.
        EXPECT_EQ(testutil::readAll(path), QByteArray(500, 'a'));
    }
}

TEST_F(CliId3v2, FullDiskLeavesATaggedFileAsItWas)
{
    const QString path = v2only(QStringLiteral("song.mp3"), 4, QStringLiteral("Artist"), QStringLiteral("Title"), 20000);
    // The whole file is kept for comparison, since a half-written tag could still be readable.
    const QByteArray before = testutil::readAll(path);
    QProcess p;
    // The limit is half the file's size, so a complete new copy cannot be written, however short
    // the new title is.
    const int status = undotest::runCli(p, settings.path(),
                                        {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--title"),
                                         QStringLiteral("A new title"), path},
                                        before.size() / 2);
    // Status 1 is work that failed; a wrong call gives 2.
    EXPECT_EQ(status, 1) << p.readAllStandardError().constData();
    EXPECT_EQ(testutil::readAll(path), before);
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("song.mp3")});
}

} // namespace
