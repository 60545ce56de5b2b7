// The options of "name2tag" through the command-line program, one table:
// each row runs it on the same small album and reads back what it promises.
#include "../metadata/tagbytes.h"
#include "../undo/undofixture.h"

#include "metadata/id3v1.h"

#include <functional>

using namespace undotest;

namespace {

// Writes tags from file names and reads them back from disk. The main test walks a table: for each
// row it rebuilds a two-file album, runs the program with one fixed pattern plus the row's
// options, compares the exit code and hands the result to the row's own check. That check looks at
// the tags, the messages and the playlist, so it has to run before the next row deletes the album.
// A second test replaces the built-in presets through the settings file and then uses one of the
// new ones.
class CliNameToTagOptions : public UndoFixture {
protected:
    // "01 - Band - One.mp3" with a tag of its own, "02 - Band - Two.mp3" without.
    void makeAlbum()
    {
        // None of these values can come from the file name, so a check can tell a kept field from
        // a written one: track 9 against 01, "Own Artist" against "Band".
        tagbytes::V1 own;
        own.title = "Own Title";
        own.artist = "Own Artist";
        own.album = "Own Album";
        own.year = "1999";
        own.track = 9;
        // An ID3v1 tag is the last 128 bytes of a file, so it goes behind the filler.
        file(kTagged, QByteArray(300, '\x11') + tagbytes::id3v1(own));
        // 300 filler bytes are more than the 128 a tag takes up, so a reader finds ordinary data
        // where the tag would start.
        file(kUntagged, QByteArray(300, '\x22'));
    }
    // Reads the file anew on each call into a fresh record, so no field is left over from an
    // earlier read.
    Ttagrec tagOf(const QString& rel) const
    {
        Ttagrec t;
        readTag(p(rel), t);
        return t;
    }

    const QString kTagged = QStringLiteral("Album/01 - Band - One.mp3");
    const QString kUntagged = QStringLiteral("Album/02 - Band - Two.mp3");
};

struct NameToTagRow {
    const char* what;
    QStringList options; // besides the pattern, --yes and the album's two files
    int exitCode;
    // Runs after the exit code has been compared. The lambdas capture the fixture, which lets them
    // read tags and files as well as the program's output.
    std::function<void(const testutil::CliResult&)> check;
};

// One line per field, for a message that shows all of them.
std::string fieldsOf(const Ttagrec& t)
{
    // The order is title, artist, album, year, track, and an empty field shows as two bars side by
    // side or as a bar at the end.
    return QStringList{t.title, t.artist, t.album, t.year, t.track}.join(u'|').toStdString();
}

} // namespace

TEST_F(CliNameToTagOptions, EachOptionDoesWhatTheHelpPromises)
{
    const NameToTagRow rows[] = {
        {"no option: every field from the name", {}, 0,
         [this](const testutil::CliResult&) {
             // The pattern %N - %K - %S takes "01 - Band - One" apart into track 01, artist Band
             // and title One. The track reads back as 1 because the tag stores a number, without
             // the leading zero.
             const Ttagrec t = tagOf(kTagged);
             EXPECT_EQ(t.title, QStringLiteral("One")) << fieldsOf(t);
             EXPECT_EQ(t.artist, QStringLiteral("Band")) << fieldsOf(t);
             EXPECT_EQ(t.track, QStringLiteral("1")) << fieldsOf(t);
             EXPECT_EQ(tagOf(kUntagged).title, QStringLiteral("Two"));
             // A playlist is written on request, so a plain run must not leave one.
             EXPECT_FALSE(exists(QStringLiteral("Album/Album.m3u")));
         }},
        {"--lock artist keeps each file's own artist", {QStringLiteral("--lock"), QStringLiteral("artist")}, 0,
         [this](const testutil::CliResult&) {
             // The lock holds back the artist alone; title and track of the same file still come
             // from its name.
             const Ttagrec t = tagOf(kTagged);
             EXPECT_EQ(t.artist, QStringLiteral("Own Artist")) << fieldsOf(t);
             EXPECT_EQ(t.title, QStringLiteral("One")) << fieldsOf(t);
             EXPECT_EQ(t.track, QStringLiteral("1")) << fieldsOf(t);
             // A file without a tag has no value of its own to keep.
             const Ttagrec u = tagOf(kUntagged);
             EXPECT_EQ(u.title, QStringLiteral("Two")) << fieldsOf(u);
             // The name does offer "Band", but a locked field is not filled from it, even when
             // that leaves the field empty.
             EXPECT_TRUE(u.artist.isEmpty()) << fieldsOf(u);
         }},
        {"--lock twice keeps both fields",
         {QStringLiteral("--lock"), QStringLiteral("title"), QStringLiteral("--lock"), QStringLiteral("track")}, 0,
         [this](const testutil::CliResult&) {
             // A repeated --lock adds to the set and does not replace it: were only the last one
             // kept, the title would be "One".
             const Ttagrec t = tagOf(kTagged);
             EXPECT_EQ(t.title, QStringLiteral("Own Title")) << fieldsOf(t);
             EXPECT_EQ(t.track, QStringLiteral("9")) << fieldsOf(t);
             EXPECT_EQ(t.artist, QStringLiteral("Band")) << fieldsOf(t);
         }},
        {"--lock of no field is a usage error", {QStringLiteral("--lock"), QStringLiteral("tempo")}, 2,
         [this](const testutil::CliResult& r) {
             EXPECT_TRUE(r.err.contains("--lock takes title, artist")) << r.err.constData();
             // The bad field name has to be noticed before the first file is written, so both
             // files are as makeAlbum() left them.
             EXPECT_EQ(tagOf(kTagged).title, QStringLiteral("Own Title"));
             EXPECT_FALSE(tagOf(kUntagged).hasId3v1);
         }},
        {"--only-untagged skips the tagged file", {QStringLiteral("--only-untagged")}, 0,
         [this](const testutil::CliResult&) {
             // The whole file is passed over, so even fields that differ from its name keep their
             // old values.
             const Ttagrec t = tagOf(kTagged);
             EXPECT_EQ(t.title, QStringLiteral("Own Title")) << fieldsOf(t);
             EXPECT_EQ(t.artist, QStringLiteral("Own Artist")) << fieldsOf(t);
             const Ttagrec u = tagOf(kUntagged);
             EXPECT_EQ(u.title, QStringLiteral("Two")) << fieldsOf(u);
             EXPECT_EQ(u.artist, QStringLiteral("Band")) << fieldsOf(u);
         }},
        {"--playlist writes one named after the folder, in the files' order", {QStringLiteral("--playlist")}, 0,
         [this](const testutil::CliResult& r) {
             // The entries are bare file names, since the playlist lies in the same folder, and
             // their lines end in CR LF.
             EXPECT_EQ(testutil::readAll(p(QStringLiteral("Album/Album.m3u"))),
                       QByteArray("01 - Band - One.mp3\r\n02 - Band - Two.mp3\r\n"));
             // The note goes to the error stream, and the tags are written in the same run.
             EXPECT_TRUE(r.err.contains("Album.m3u: a playlist of the files is written")) << r.err.constData();
             EXPECT_EQ(tagOf(kTagged).title, QStringLiteral("One"));
         }},
        {"--playlist NAME takes that name", {QStringLiteral("--playlist"), QStringLiteral("mine.m3u")}, 0,
         [this](const testutil::CliResult&) {
             // A name without a folder lands beside the files, not in the directory the program
             // was started from.
             EXPECT_EQ(testutil::readAll(p(QStringLiteral("Album/mine.m3u"))),
                       QByteArray("01 - Band - One.mp3\r\n02 - Band - Two.mp3\r\n"));
             EXPECT_FALSE(exists(QStringLiteral("Album/Album.m3u")));
         }},
        {"--playlist with --dry-run says so and writes nothing",
         {QStringLiteral("--playlist"), QStringLiteral("--dry-run")}, 0,
         [this](const testutil::CliResult& r) {
             EXPECT_TRUE(r.err.contains("Album.m3u: a playlist of the files would be written")) << r.err.constData();
             EXPECT_FALSE(exists(QStringLiteral("Album/Album.m3u")));
             EXPECT_EQ(tagOf(kTagged).title, QStringLiteral("Own Title"));
             // The dry run has to hold back the tags as well as the playlist, so the second file
             // still has no tag.
             EXPECT_FALSE(tagOf(kUntagged).hasId3v1);
         }},
    };
    for (const NameToTagRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows write tags and playlists, so the album is deleted and built again; otherwise the
        // check for a missing Album.m3u would depend on the order of the rows. In the first pass
        // the folder is not there yet, which does no harm.
        QDir(p(QStringLiteral("Album"))).removeRecursively();
        makeAlbum();
        QStringList args{QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S")};
        args << row.options;
        // A preview row is run without --yes; the others are given it so that they write.
        if (!row.options.contains(QStringLiteral("--dry-run")))
            args << QStringLiteral("--yes");
        // The playlist rows expect the files in this order.
        args << p(kTagged) << p(kUntagged);
        const auto r = cli(args);
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err.constData();
        row.check(r);
    }
}

// --list-presets lists the album presets of the settings file, in its
// order, and only those; without the section, the two that come built in.
TEST_F(CliNameToTagOptions, ListPresetsListsTheSettingsPresets)
{
    // At this point there is no settings file, so the built-in presets answer.
    const auto builtIn = cli({QStringLiteral("name2tag"), QStringLiteral("--list-presets")});
    EXPECT_EQ(builtIn.exitCode, 0) << builtIn.err.constData();
    EXPECT_EQ(builtIn.out, QByteArray("Normal Album\nSampler/Compilation\n"));

    // Anzahl gives the number of presets, and the keys of each carry its index, 0 or 1, at the
    // end.
    testutil::writeAll(settings.path() + QStringLiteral("/mp3quillbeck.ini"),
                       "[name2tag]\r\nAnzahl=2\r\n"
                       "name0=Zwei Ebenen\r\ndir1_0=%K\r\ndir2_0=%A\r\nfilename0=%N %S\r\ntagtitel0=%S\r\n"
                       "tagartist0=%K\r\ntagcomment0=\r\ntagtrack0=%N\r\ntagalbum0=%A\r\ntagyear0=\r\n"
                       "name1=Nur Titel\r\ndir1_1=\r\ndir2_1=\r\nfilename1=%S\r\ntagtitel1=%S\r\n"
                       "tagartist1=\r\ntagcomment1=\r\ntagtrack1=\r\ntagalbum1=\r\ntagyear1=\r\n");
    const auto listed = cli({QStringLiteral("name2tag"), QStringLiteral("--list-presets")});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.constData();
    // The section takes the place of the built-in presets and is not added to them.
    EXPECT_EQ(listed.out, QByteArray("Zwei Ebenen\nNur Titel\n"));

    // A listed name is one --preset takes; a built-in one no longer is.
    folder(QStringLiteral("Band/Platte"));
    file(QStringLiteral("Band/Platte/04 Lied.mp3"), QByteArray(300, '\x33'));
    // The preset is matched against the path from the outside in: Band is %K, Platte is %A, and
    // "04 Lied" splits at the space into %N and %S. The tag fields then draw on these, which gives
    // the values checked below.
    const auto run = cli({QStringLiteral("name2tag"), QStringLiteral("--preset"), QStringLiteral("Zwei Ebenen"),
                          QStringLiteral("--yes"), p(QStringLiteral("Band/Platte/04 Lied.mp3"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const Ttagrec t = tagOf(QStringLiteral("Band/Platte/04 Lied.mp3"));
    EXPECT_EQ(t.title, QStringLiteral("Lied")) << fieldsOf(t);
    EXPECT_EQ(t.artist, QStringLiteral("Band")) << fieldsOf(t);
    EXPECT_EQ(t.album, QStringLiteral("Platte")) << fieldsOf(t);
    EXPECT_EQ(t.track, QStringLiteral("4")) << fieldsOf(t);
    const auto gone = cli({QStringLiteral("name2tag"), QStringLiteral("--preset"), QStringLiteral("Normal Album"),
                           QStringLiteral("--yes"), p(QStringLiteral("Band/Platte/04 Lied.mp3"))});
    // An unknown preset is a usage error, like a bad --lock field, and not a failure of a single
    // file.
    EXPECT_EQ(gone.exitCode, 2);
    EXPECT_TRUE(gone.err.contains("no album preset named 'Normal Album'")) << gone.err.constData();
}
