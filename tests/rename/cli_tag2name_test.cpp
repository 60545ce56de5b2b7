// tag2name and name2tag on a real temporary folder through the command-line
// program: renames into subfolders, numbering per folder, undo gives the
// tree back; tags from ten names read back by "tags show".
#include "../metadata/tagbytes.h"
#include "../undo/undofixture.h"
#include "xdghome.h"

#include "../metadata/realfiles.h"

using namespace undotest;

namespace {

class CliTagNames : public UndoFixture {
protected:
    // Writes 300 filler bytes with the ID3v1 tag behind them, since that tag is looked for at the
    // end of a file. The ending of the name plays no part, so a ".wav" can carry one too.
    void tagged(const QString& rel, const char* artist, const char* album, const char* title, int track)
    {
        tagbytes::V1 v;
        v.artist = artist;
        v.album = album;
        v.title = title;
        v.track = track;
        file(rel, QByteArray(300, '\x22') + tagbytes::id3v1(v));
    }
    static QString text(const QByteArray& b) { return QString::fromUtf8(b); }
};

} // namespace

TEST_F(CliTagNames, TagToNameIntoSubfoldersThenUndo)
{
    folder(QStringLiteral("cd1"));
    folder(QStringLiteral("cd2"));
    // "b.mp3" is made before "a.wav", so numbers handed out in order of creation would show:
    // sorted by name, "a.wav" gets 01 and "b.mp3" 02.
    tagged(QStringLiteral("cd1/b.mp3"), "Band", "First", "Beta", 2);
    tagged(QStringLiteral("cd1/a.wav"), "Band", "First", "Alpha", 1);
    tagged(QStringLiteral("cd2/c.mp3"), "Band", "Second", "Gamma", 1);
    file(QStringLiteral("cd2/untagged.mp3"), QByteArray(300, '\x22'));
    const Snapshot before = snapshot(tree.path());

    // The results show the codes at work: %K artist, %A album, %N the running number, %T the
    // track, %S the title, and a backslash starts a subfolder. "a.wav" is first in cd1 and has
    // track 1, so it becomes "Band/First/01 01 Alpha.mp3". The count starts again at 01 in cd2.
    // The mask takes in the ".wav" beside the mp3 files.
    const auto r = cli({QStringLiteral("tag2name"), QStringLiteral("--pattern"), QStringLiteral("%K\\%A\\%N %T %S"),
                        QStringLiteral("--yes"), QStringLiteral("--mask"), QStringLiteral("*.*"), QStringLiteral("-r"),
                        p(QStringLiteral("cd1")), p(QStringLiteral("cd2"))});
    // The untagged file is held back, which the exit status tells.
    ASSERT_EQ(r.exitCode, 1) << r.err.constData();
    // Files in name order, numbered per folder; ".mp3" whatever the old ending.
    EXPECT_TRUE(exists(QStringLiteral("cd1/Band/First/01 01 Alpha.mp3"))) << dump(snapshot(tree.path()));
    EXPECT_TRUE(exists(QStringLiteral("cd1/Band/First/02 02 Beta.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("cd2/Band/Second/01 01 Gamma.mp3")));
    // No tag: it keeps its good name rather than become "_/_/02.mp3".
    EXPECT_TRUE(exists(QStringLiteral("cd2/untagged.mp3"))) << dump(snapshot(tree.path()));
    // Not even the folder for the missing artist may be made: a file held back leaves no trace in
    // the tree.
    EXPECT_FALSE(exists(QStringLiteral("cd2/_")));
    EXPECT_TRUE(text(r.err).contains(p(QStringLiteral("cd2/untagged.mp3")) + QStringLiteral(": no tag values for this pattern")))
        << r.err.constData();

    // Undo needs no paths; it works from what the run before recorded.
    const auto u = cli({QStringLiteral("undo")});
    ASSERT_EQ(u.exitCode, 0) << u.err.constData();
    // Undo renames back and takes the folders it made: the tree as it was.
    EXPECT_EQ(dump(snapshot(tree.path())), dump(before));
}

TEST_F(CliTagNames, TagToNameDryRunAndUsage)
{
    tagged(QStringLiteral("x.mp3"), "A", "B", "T", 7);
    const auto r = cli({QStringLiteral("tag2name"), QStringLiteral("--pattern=%T - %S"), QStringLiteral("--dry-run"),
                        p(QStringLiteral("x.mp3"))});
    EXPECT_EQ(r.exitCode, 0);
    // Track 7 is padded to two digits, "07". The output is compared as a whole, so a dry run
    // prints this one line and nothing else to standard output.
    EXPECT_EQ(text(r.out), p(QStringLiteral("x.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("07 - T.mp3")) + QLatin1Char('\n'));
    EXPECT_TRUE(exists(QStringLiteral("x.mp3")));
    // Two wrong calls, first without a pattern and then without a file. Both end with 2, unlike
    // the 1 for files that were held back.
    EXPECT_EQ(cli({QStringLiteral("tag2name"), p(QStringLiteral("x.mp3"))}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("tag2name"), QStringLiteral("--pattern"), QStringLiteral("%S")}).exitCode, 2);
}

TEST_F(CliTagNames, NameToTagOnTenFilesThenTagsShow)
{
    folder(QStringLiteral("Artist-Album (1999)"));
    QStringList paths;
    for (int i = 1; i <= 10; ++i) {
        // The first arg() pads the number to two digits with zeros, the second does not: file 7 is
        // "07 Song 7.mp3". The padded number is the track in front, the plain one belongs to the
        // title.
        const QString rel = QStringLiteral("Artist-Album (1999)/%1 Song %2.mp3").arg(i, 2, 10, QLatin1Char('0')).arg(i);
        file(rel, QByteArray(300, '\x22'));
        paths << p(rel);
    }
    // The filler files have no tags, so whatever is read back below comes from the names. The
    // preset takes artist, album and year from the folder "Artist-Album (1999)", and track and
    // title from the file name.
    const auto r = cli(QStringList{QStringLiteral("name2tag"), QStringLiteral("--yes"), QStringLiteral("--preset"), QStringLiteral("Normal Album"),
                                   QStringLiteral("--playlist")}
                       + paths);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Index 6 is the seventh file, "07 Song 7.mp3". Its track reads back as the number 7, while
    // the comment is text and keeps the zero: "Track 07".
    const auto show = cli({QStringLiteral("tags"), QStringLiteral("show"), paths.at(6)});
    const QString out = text(show.out);
    EXPECT_TRUE(out.contains(QStringLiteral("title: Song 7"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("artist: Artist")));
    EXPECT_TRUE(out.contains(QStringLiteral("album: Album")));
    EXPECT_TRUE(out.contains(QStringLiteral("year: 1999")));
    EXPECT_TRUE(out.contains(QStringLiteral("track: 7")));
    EXPECT_TRUE(out.contains(QStringLiteral("comment: Track 07")));
    // The playlist of the files, named after their folder, in their order.
    const QByteArray m3u = testutil::readAll(p(QStringLiteral("Artist-Album (1999)/Artist-Album (1999).m3u")));
    EXPECT_TRUE(m3u.startsWith("01 Song 1.mp3\r\n02 Song 2.mp3\r\n")) << m3u.constData();
    // Ten line ends for ten files: the last entry is closed with one too, and there is no room for
    // a header line. Together with the start checked above, the list holds bare file names.
    EXPECT_EQ(m3u.count("\r\n"), 10);
}

// A playlist of the user's under the name to write: the plan says so, it
// goes to the trash (where it can be fetched back), and nothing is written
// when the batch is not confirmed.
TEST_F(CliTagNames, NameToTagPutsAnExistingPlaylistInTheTrash)
{
    // Has to live until the end of the test: both runs need its environment, and the last check
    // looks for the trash below its data folder.
    const XdgHome home;
    folder(QStringLiteral("Album"));
    file(QStringLiteral("Album/01 One.mp3"), QByteArray(300, '\x22'));
    file(QStringLiteral("Album/Album.m3u"), "my own order.mp3\r\n");
    const QStringList args{QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N %S"),
                           QStringLiteral("--playlist"), p(QStringLiteral("Album/01 One.mp3"))};
    // Without "--yes" the plan is told on standard error, the run ends with 2, and the old
    // playlist must still hold its own bytes.
    const auto notConfirmed = cli(args);
    EXPECT_EQ(notConfirmed.exitCode, 2);
    EXPECT_TRUE(text(notConfirmed.err).contains(QStringLiteral("Album.m3u: the playlist there goes to the trash")))
        << notConfirmed.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("Album/Album.m3u"))), QByteArray("my own order.mp3\r\n"));

    // "--yes" goes in behind the subcommand, which has to stay first; the rest of the call is the
    // one refused above.
    const auto r = cli(QStringList{args.first(), QStringLiteral("--yes")} + args.mid(1));
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("Album/Album.m3u"))), QByteArray("01 One.mp3\r\n"));
    // The old bytes are read from the trash, which shows that the user's list was moved there
    // before the new one took its name, and not just overwritten.
    EXPECT_EQ(testutil::readAll(home.dataHome() + QStringLiteral("/Trash/files/Album.m3u")),
              QByteArray("my own order.mp3\r\n"));
}

TEST_F(CliTagNames, NameToTagReportsNamesThatDoNotFit)
{
    file(QStringLiteral("Plain.mp3"), QByteArray(300, '\x22'));
    // "Plain" has no " - ", so it cannot be split into number and title. The call itself is right,
    // hence 1, while the unknown preset below is a wrong call and gives 2.
    const auto r = cli({QStringLiteral("name2tag"), QStringLiteral("--yes"), QStringLiteral("--pattern"), QStringLiteral("%N - %S"), p(QStringLiteral("Plain.mp3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("Plain.mp3: name does not fit the pattern")));
    EXPECT_EQ(cli({QStringLiteral("name2tag"), QStringLiteral("--yes"), QStringLiteral("--preset"), QStringLiteral("Nope"), p(QStringLiteral("Plain.mp3"))}).exitCode, 2);
}

TEST_F(CliTagNames, PlaylistWriteAndRead)
{
    folder(QStringLiteral("Album"));
    file(QStringLiteral("Album/b.mp3"));
    file(QStringLiteral("Album/a.mp3"));
    // "b" is named before "a" on purpose: a playlist keeps the order of the arguments and is not
    // sorted. It is named after the folder of the files.
    const auto w = cli({QStringLiteral("playlist"), QStringLiteral("write"), p(QStringLiteral("Album/b.mp3")),
                        p(QStringLiteral("Album/a.mp3"))});
    ASSERT_EQ(w.exitCode, 0) << w.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("Album/Album.m3u"))), QByteArray("b.mp3\r\na.mp3\r\n"));
    const auto r = cli({QStringLiteral("playlist"), QStringLiteral("read"), p(QStringLiteral("Album/Album.m3u"))});
    // The entries in the file are bare names; reading puts the playlist's folder in front, so the
    // full paths come back in the order written.
    EXPECT_EQ(text(r.out), p(QStringLiteral("Album/b.mp3")) + QLatin1Char('\n') + p(QStringLiteral("Album/a.mp3")) + QLatin1Char('\n'));
    const auto missing = cli({QStringLiteral("playlist"), QStringLiteral("read"), p(QStringLiteral("none.m3u"))});
    EXPECT_EQ(missing.exitCode, 2); // as every command answers a path that names nothing
    EXPECT_TRUE(missing.err.contains("none.m3u: no such file or folder")) << missing.err.constData();
}

namespace {

// Files of 300 bytes behind an ID3v2.4 tag written by mutagen; each entry:
// relative path, then the frames as "ID=text" ("" for an untagged file).
void id3v2Files(const QString& root, const QList<QStringList>& files)
{
    // The root comes first because the script reads it as sys.argv[1] and takes the rest as
    // entries.
    QStringList args{root};
    // Path and frames of one file travel as a single argument, joined by the control character
    // 0x1F, which does not turn up in names or tag texts here. The script splits at the same
    // character, so the two must be changed together.
    for (const QStringList& f : files)
        args << f.join(QChar(0x1F));
    // "sys" and "m", the mutagen module, are not imported here; realfiles::python() has to supply
    // them. A frame is split at its first "=", so the text may hold more of them, and its ID picks
    // the mutagen class. encoding=3 is UTF-8, needed for "Sæglópur". v1=0 keeps an ID3v1 tag from
    // being written beside it. An entry with a path alone is not saved with a tag.
    realfiles::python(QStringLiteral("import os\n"
                                     "for entry in sys.argv[2:]:\n"
                                     "    parts = entry.split('\\x1f')\n"
                                     "    path = os.path.join(sys.argv[1], parts[0])\n"
                                     "    os.makedirs(os.path.dirname(path), exist_ok=True)\n"
                                     "    open(path, 'wb').write(b'\\x22' * 300)\n"
                                     "    tag = m.ID3()\n"
                                     "    for frame in parts[1:]:\n"
                                     "        fid, text = frame.split('=', 1)\n"
                                     "        tag.add(getattr(m, fid)(encoding=3, text=text))\n"
                                     "    if len(parts) > 1: tag.save(path, v2_version=4, v1=0)\n"),
                      args);
}

// The roff of the man page as it reads: "\-" a dash, "\e" a backslash,
// "\(aq" a quote, a line ending in "\e" continued on the next.
QString manPageText()
{
    QString roff = QString::fromUtf8(testutil::readAll(QStringLiteral(QUILLBECK_TEST_DATA "/../../dist/man/mp3quillbeck-cli.1.in")));
    // "\e" is replaced last, on the next line. Done first, it would make backslashes that look
    // like the start of another escape: "\e-" would become "\-" and then a bare dash.
    roff.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\(aq"), QStringLiteral("'"));
    roff.replace(QStringLiteral("\\e\n"), QStringLiteral("\\\n")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    return roff;
}

} // namespace

// The library example of the manual, run as it stands there: a double album
// with album artist, a single album without, a compilation, an untagged file
// and a title too long for a name, sorted into a library that does not exist
// yet; then undone.
TEST_F(CliTagNames, TheManualsLibraryExample)
{
    // Kept as the manual prints it, with the continued line. simplified() turns each run of blanks
    // and line breaks into one space on both sides, so indentation may differ, but the backslash
    // at the line end has to be there.
    const QString example = QStringLiteral("mp3quillbeck-cli tag2name --to ~/Music/Library -r --yes \\\n"
                                           "    --pattern '%B\\%A\\%[%D-%]%T %S' ~/Incoming");
    EXPECT_TRUE(manPageText().simplified().contains(example.simplified())) << "the man page shows the line this test runs";
    EXPECT_TRUE(QString::fromUtf8(testutil::readAll(QStringLiteral(QUILLBECK_TEST_DATA "/../../README.md")))
                    .simplified()
                    .contains(example.simplified()))
        << "and so does the README";

    const QString longTitle(300, u'L');
    // ID3v2 is needed here: ID3v1 has no field for album artist or disc number and cuts a title
    // after 30 bytes, so neither the %B and %D cases nor the long title could be made with
    // tagged().
    id3v2Files(p(QStringLiteral("Incoming")),
               {{QStringLiteral("a.mp3"), QStringLiteral("TIT2=Sæglópur"), QStringLiteral("TPE1=Sigur Rós"),
                 QStringLiteral("TPE2=Sigur Rós"), QStringLiteral("TALB=Takk"), QStringLiteral("TRCK=3"),
                 QStringLiteral("TPOS=2/2")},
                {QStringLiteral("b.mp3"), QStringLiteral("TIT2=Glósóli"), QStringLiteral("TPE1=Sigur Rós"),
                 QStringLiteral("TPE2=Sigur Rós"), QStringLiteral("TALB=Takk"), QStringLiteral("TRCK=3/11"),
                 QStringLiteral("TPOS=1/2")},
                {QStringLiteral("c/d.mp3"), QStringLiteral("TIT2=Strangers"), QStringLiteral("TPE1=Portishead"),
                 QStringLiteral("TALB=Dummy"), QStringLiteral("TRCK=3")},
                {QStringLiteral("c/e.mp3"), QStringLiteral("TIT2=Song"), QStringLiteral("TPE1=Someone"),
                 QStringLiteral("TPE2=Various Artists"), QStringLiteral("TALB=Hits"), QStringLiteral("TRCK=1"),
                 QStringLiteral("TPOS=1/1")},
                {QStringLiteral("03 - Portishead - Strangers.mp3")},
                {QStringLiteral("long.mp3"), QStringLiteral("TIT2=") + longTitle, QStringLiteral("TPE1=X"),
                 QStringLiteral("TALB=Y"), QStringLiteral("TRCK=1")}});
    const Snapshot before = snapshot(tree.path());

    // This folder is not made beforehand. The run has to create it, and undo has to take it away
    // again.
    const QString library = p(QStringLiteral("Music/Library"));
    // The call of the manual with the temporary folder in place of "~" and without the quotes,
    // which the shell would take off.
    const auto r = cli({QStringLiteral("tag2name"), QStringLiteral("--to"), library, QStringLiteral("-r"), QStringLiteral("--yes"),
                        QStringLiteral("--pattern"), QStringLiteral("%B\\%A\\%[%D-%]%T %S"), p(QStringLiteral("Incoming"))});
    EXPECT_EQ(r.exitCode, 1) << "two files are held back\n" << r.err.constData();
    // What %B and the optional part %[%D-%] give: disc "2/2" with track 3 makes "2-03", and track
    // "3/11" of disc "1/2" makes "1-03". "Strangers" has no album artist, so %B falls back to the
    // artist, and no disc, so the bracketed part drops out with its dash. Disc "1/1" is a single
    // disc and gets no number either. "Hits" goes under "Various Artists" and not under "Someone".
    // The last two names are the files that stay where they are.
    for (const char* named : {"Music/Library/Sigur Rós/Takk/2-03 Sæglópur.mp3", "Music/Library/Sigur Rós/Takk/1-03 Glósóli.mp3",
                              "Music/Library/Portishead/Dummy/03 Strangers.mp3", "Music/Library/Various Artists/Hits/01 Song.mp3",
                              "Incoming/03 - Portishead - Strangers.mp3", "Incoming/long.mp3"})
        EXPECT_TRUE(exists(QString::fromUtf8(named))) << named << '\n' << dump(snapshot(tree.path()));
    // This file's name spells out number, artist and title, but tag to name goes by the tags alone
    // and does not guess from it.
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("Strangers.mp3: no tag values for this pattern"))) << r.err.constData();
    // "01 " plus 300 letters plus ".mp3" makes 307 bytes. The file is held back with the limit
    // named rather than given a shortened title.
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("long.mp3: the new name"))) << r.err.constData();
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("the file system takes 255 at most"))) << r.err.constData();

    const auto u = cli({QStringLiteral("undo")});
    ASSERT_EQ(u.exitCode, 0) << u.err.constData();
    EXPECT_EQ(dump(snapshot(tree.path())), dump(before)) << "no Music/Library left behind";
}

// A failed rename names the new name it could not take.
TEST_F(CliTagNames, AFailedRenameNamesTheTakenTarget)
{
    tagged(QStringLiteral("x.mp3"), "A", "B", "T", 7);
    // Takes the very name that track 7 and title "T" lead to, so the rename of "x.mp3" runs into a
    // file already there.
    file(QStringLiteral("07 T.mp3"), "other");
    const auto r = cli({QStringLiteral("tag2name"), QStringLiteral("--pattern"), QStringLiteral("%T %S"), QStringLiteral("--yes"),
                        p(QStringLiteral("x.mp3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("(new name: ") + p(QStringLiteral("07 T.mp3")) + u')')) << r.err.constData();
    // The file in the way must keep its bytes: a taken name is an error, not a reason to
    // overwrite.
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("07 T.mp3"))), QByteArray("other"));
}

// Tag to name's "%T" in a name-to-tag pattern is taken apart and dropped:
// said, with the code meant.
TEST_F(CliTagNames, NameToTagWarnsOfCodesItDoesNotKnow)
{
    file(QStringLiteral("07 Song.mp3"), QByteArray(300, '\x22'));
    const auto r = cli({QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%T %S"), QStringLiteral("--dry-run"),
                        p(QStringLiteral("07 Song.mp3"))});
    // An unknown code is a warning and not an error, so the status stays 0. The message names the
    // code that does the same job here: the track is %T in tag to name and %N in name to tag.
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("%T is no code of name to tag"))) << r.err.constData();
    EXPECT_TRUE(text(r.err).contains(QStringLiteral("did you mean %N?"))) << r.err.constData();
    // The same file with the right code, as the counter-check: a pattern of known codes must not
    // warn.
    const auto known = cli({QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N %S"), QStringLiteral("--dry-run"),
                            p(QStringLiteral("07 Song.mp3"))});
    EXPECT_FALSE(text(known.err).contains(QStringLiteral("warning"))) << known.err.constData();
}
