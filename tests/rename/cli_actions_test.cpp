// mp3quillbeck-cli actions on a real temporary folder: every option reaches
// its action, a run renames and undoes, user errors change nothing.
#include "../undo/undofixture.h"

using namespace undotest;

namespace {

// Runs the command-line program against a temporary tree and compares its exit code, its printed
// text and the state of the tree with what a test expects. Two tests hold tables that pair
// arguments with an outcome and send each row through cli(), while the others follow a single
// scenario. A test makes its files first, then runs the program, then reads back the output, the
// tree or the rename log. The log also tells a real run from a preview, because a preview must not
// create one.
class CliActions : public UndoFixture {
protected:
    // Puts the word actions ahead of the arguments, so a call to another command, such as undo,
    // has to go through testutil directly.
    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(settings.path(), QStringList{QStringLiteral("actions")} + args);
    }
    static QString text(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
};

// The program gets the options and a file called from, and has to print to as its target. Both
// names are UTF-8 bytes and are converted where they are used.
struct OptionCase {
    QStringList options;
    const char* from;
    const char* to; // "" when the name stays (no line printed)
};

} // namespace

TEST_F(CliActions, EveryOptionReachesItsAction)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // Positions count from 1: deleting 3 characters at 1 turns "01 Song" into "Song", and
    // inserting 2 at 3 turns "01Song" into "01  Song". The value x:y:z splits at its first colon,
    // so x becomes y:z, whose colon shows up as an underscore in the new name. Unbracketing opens
    // one pair, so "(Live) (01)" ends as "Live (01)". With --front a pair further back is left
    // alone, which is why "Song (Live)" expects no output.
    const OptionCase cases[] = {
        {{s("--replace"), s("Unterstriche:Leerzeichen")}, "01_a_-_b.mp3", "01 a - b.mp3"},
        {{s("--replace=Punkte:nichts")}, "a.b.c.mp3", "abc.mp3"},
        {{s("--replace"), s("x:y:z")}, "axb.mp3", "ay_zb.mp3"},
        {{s("--remove-group")}, "Song-NBD.mp3", "Song.mp3"},
        {{s("--cut-to-number")}, "Artist - 01 - Song.mp3", "01 - Song.mp3"},
        {{s("--unbracket"), s("numbers")}, "Song (01) (Live).mp3", "Song 01 (Live).mp3"},
        {{s("--unbracket"), s("all")}, "Song (Live) (01).mp3", "Song Live (01).mp3"},
        {{s("--unbracket"), s("numbers"), s("--front")}, "(01) Song (02).mp3", "01 Song (02).mp3"},
        {{s("--front"), s("--unbracket"), s("all")}, "Song (Live).mp3", ""},
        {{s("--collapse-spaces")}, "a   b.mp3", "a b.mp3"},
        {{s("--pad-number")}, "1 Song.mp3", "01 Song.mp3"},
        {{s("--space-before-capitals"), s("Leerzeichen")}, "MyNewSong.mp3", " My New Song.mp3"},
        {{s("--replace-first"), s("a"), s("o")}, "banana.mp3", "bonana.mp3"},
        {{s("--replace-every"), s("a"), s("o")}, "banana.mp3", "bonono.mp3"},
        {{s("--delete-at"), s("1"), s("3")}, "01 Song.mp3", "Song.mp3"},
        {{s("--insert-at"), s("3"), s("2")}, "01Song.mp3", "01  Song.mp3"},
        {{s("--swap-artist-title")}, "01 Artist - Title.mp3", "01 Title - Artist.mp3"},
        {{s("--add"), s("-1")}, "10 Song.mp3", "09 Song.mp3"},
        {{s("--case"), s("sentence")}, "01 - SONG TITLE.MP3", "01 - Song title.mp3"},
        {{s("--case=words")}, "01 - SONG TITLE.MP3", "01 - Song Title.mp3"},
        {{s("--case"), s("upper")}, "song.mp3", "SONG.MP3"},
        {{s("--case"), s("lower")}, "SONG.MP3", "song.mp3"},
        {{s("--pad-separators"), s("Leerzeichen")}, "01-Artist-Song.mp3", "01 - Artist - Song.mp3"},
        // Options in any order run in the fixed order: pad before add.
        {{s("--add"), s("1"), s("--pad-number")}, "9 Song.mp3", "10 Song.mp3"},
    };
    for (const OptionCase& c : cases) {
        // Some rows share a source name, such as the two for banana.mp3, so the file is made anew
        // here and removed at the end of the pass.
        file(QString::fromUtf8(c.from));
        const auto r = cli(c.options + QStringList{QStringLiteral("--dry-run"), p(QString::fromUtf8(c.from))});
        // An unchanged name prints nothing, not a line with the same path on both sides, so an
        // empty to becomes an empty expected output.
        const QString expected = *c.to ? p(QString::fromUtf8(c.from)) + QStringLiteral(" -> ") + p(QString::fromUtf8(c.to)) + QLatin1Char('\n')
                                       : QString();
        EXPECT_EQ(r.exitCode, 0) << c.options.join(QLatin1Char(' ')).toStdString() << r.err.constData();
        EXPECT_EQ(text(r.out), expected) << c.options.join(QLatin1Char(' ')).toStdString();
        // The dry run has left the file under its old name, so removing from is enough to clear
        // the tree for the next row.
        QFile::remove(p(QString::fromUtf8(c.from)));
    }
    // One check after the loop covers all the rows, because a log written by an earlier row would
    // still be there.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(CliActions, RecursiveRunRenamesContentsFirstAndUndoRestoresTheTree)
{
    file(QStringLiteral("Live_Set/01_intro.mp3"));
    file(QStringLiteral("Live_Set/notes_1.txt"));
    file(QStringLiteral("02_outro.mp3"));
    const Snapshot before = snapshot(tree.path());

    // The folder is named before the loose file, and the log indexes below show that the run works
    // through them from the end.
    const auto r = cli({QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"), QStringLiteral("-r"),
                        QStringLiteral("--yes"), p(QStringLiteral("Live_Set")), p(QStringLiteral("02_outro.mp3"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(exists(QStringLiteral("Live Set/01 intro.mp3")));
    // This name has an underscore as well, but the recursive run leaves the text file as it is.
    EXPECT_TRUE(exists(QStringLiteral("Live Set/notes_1.txt")));
    EXPECT_TRUE(exists(QStringLiteral("02 outro.mp3")));
    const QStringList lines = logLines();
    // Three renames make 1 + 3 * 2 = 7 lines, two for each rename after a first line, so old paths
    // stand at odd indexes.
    ASSERT_EQ(lines.size(), 7) << dump(lines);
    // The song has to come before its folder: once Live_Set is renamed, the path
    // Live_Set/01_intro.mp3 leads nowhere.
    EXPECT_EQ(lines.at(3), p(QStringLiteral("Live_Set/01_intro.mp3")));
    EXPECT_EQ(lines.at(5), p(QStringLiteral("Live_Set")));

    const auto undo = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
}

TEST_F(CliActions, UserErrorsChangeNothing)
{
    file(QStringLiteral("a_1.mp3"));
    const Snapshot before = snapshot(tree.path());
    const QString a = p(QStringLiteral("a_1.mp3"));
    // Rows with --yes would rename the file if the error were passed over, so the snapshot after
    // the loop means something for them. The lone "-" and "+" check that a bare sign is read as a
    // value and refused as a number.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--delete-at"), QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("--yes"), a}, "'-' is not a valid integer value"},
        {{QStringLiteral("--add"), QStringLiteral("+"), QStringLiteral("--yes"), a}, "'+' is not a valid integer value"},
        {{QStringLiteral("--yes"), a}, "Keine Aktionen gewählt - NIX ZU TUN :("},
        {{QStringLiteral("--pad-number"), QStringLiteral("--yes")}, "Keine Datei[n] gewählt - NIX ZU TUN :("},
        {{QStringLiteral("--case"), QStringLiteral("title"), a}, "--case takes sentence, words, upper or lower"},
        {{QStringLiteral("--unbracket"), QStringLiteral("some"), a}, "--unbracket takes numbers or all"},
        {{QStringLiteral("--front"), a}, "--front goes with --unbracket"},
        {{QStringLiteral("--replace"), QStringLiteral("_"), a}, "--replace takes WHAT:WITH"},
        {{QStringLiteral("--replace-first"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("--replace-every"),
          QStringLiteral("a"), QStringLiteral("b"), a}, "cannot go with"},
        {{QStringLiteral("--insert-at"), QStringLiteral("1")}, "--insert-at needs two values"},
        {{QStringLiteral("--shout"), a}, "unknown option '--shout'"},
    };
    for (const auto& c : cases) {
        const auto r = cli(c.args);
        // Status 2 marks a usage error. Having nothing to do counts as one too, whether no action
        // or no file was chosen.
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(text(r.err).contains(QString::fromUtf8(c.message))) << c.message << " / " << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
    }
    // The rows share one untouched tree, so a change made by an earlier row would still show here.
    EXPECT_EQ(snapshot(tree.path()), before);
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(CliActions, SeparatorAndFillComeFromTheOptions)
{
    // The file has to be in place before the runs below, since each of them starts the program
    // afresh with this settings folder.
    testutil::writeAll(settings.path() + QStringLiteral("/mp3quillbeck.ini"),
                       "[options]\r\ntrenner_Text=~\r\nzwischenraumwahl_Text=Unterstriche\r\n");
    const auto dryRun = [&](const QStringList& options, const QString& from) {
        file(from);
        return text(cli(options + QStringList{QStringLiteral("--dry-run"), p(from)}).out);
    };
    // The separator is the tilde with the fill character on both sides, so "Artist_~_Title" splits
    // at "_~_" and the halves change places around it.
    EXPECT_EQ(dryRun({QStringLiteral("--swap-artist-title")}, QStringLiteral("Artist_~_Title.mp3")),
              p(QStringLiteral("Artist_~_Title.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("Title_~_Artist.mp3")) + QLatin1Char('\n'));
    // Two fill characters go in at position 1, and with Unterstriche as the fill they are
    // underscores instead of spaces.
    EXPECT_EQ(dryRun({QStringLiteral("--insert-at"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("Song.mp3")),
              p(QStringLiteral("Song.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("__Song.mp3")) + QLatin1Char('\n'));
}

TEST_F(CliActions, HelpNamesEveryOptionWithItsGermanAction)
{
    const auto r = cli({QStringLiteral("--help")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QString help = text(r.out);
    // The strings are looked up as plain substrings of the help text, so the layout around them
    // may change but their spelling may not.
    for (const char* s : {"--remove-group", "Groupname entfernen", "--replace WHAT:WITH", "--cut-to-number",
                          "bis zur Nummer kürzen", "--unbracket numbers|all", "--front", "wenn vorne",
                          "--collapse-spaces", "--pad-number", "--space-before-capitals", "--replace-first",
                          "--replace-every", "--delete-at", "--insert-at", "--swap-artist-title", "Künstler<->Titel tauschen",
                          "--add N", "--case sentence|words|upper|lower", "--pad-separators", "--dry-run", "--yes"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(s))) << s;
}
