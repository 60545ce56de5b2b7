// mp3quillbeck-cli script on a real temporary folder: patterns, action line,
// presets, the order of a recursive run, names that cannot be, and undo.
#include "../undo/undofixture.h"
#include "testutil.h"

using namespace undotest;

namespace {

using testutil::u;

// Puts the subcommand "script" in front of the arguments and runs the program with the fixture's
// settings folder, so a case lists only options and paths. A test that needs another subcommand,
// such as undo, has to go round this helper.
class CliScript : public UndoFixture {
protected:
    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(settings.path(), QStringList{u("script")} + args);
    }
    // Both names go through p(), as the program is given and prints full paths. The closing line
    // feed belongs to the expected text: the whole output is compared, so a second line would fail
    // the test too.
    QString pair(const char* from, const char* to) const
    {
        return p(u(from)) + u(" -> ") + p(u(to)) + QLatin1Char('\n');
    }
    static QString text(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
};

} // namespace

TEST_F(CliScript, PatternsAndActionLine)
{
    // The files are made once for the whole table. That works because the cases are dry runs:
    // "Artist_Title.mp3" serves three of them and must still have its old name each time.
    file(u("01 - Artist - Title.mp3"));
    file(u("Artist_Title.mp3"));
    file(u("my_song.mp3"));
    file(u("artist.mp3"));
    // With "--on source" the line gk(AA) turns "artist.mp3" into "ARTIST.MP3" before %a is
    // captured, so the "x" that --to adds stays small: "ARTIST - x.MP3". With "--on result" it
    // runs on the built name and raises the "x" as well. In both orders the extension is raised.
    const struct {
        QStringList args;
        const char* from;
        const char* to;
    } cases[] = {
        {{u("--from"), u("%n - %a - %t"), u("--to"), u("%a - %t")}, "01 - Artist - Title.mp3", "Artist - Title.mp3"},
        {{u("--from=%a_%b"), u("--to=%b - %a")}, "Artist_Title.mp3", "Title - Artist.mp3"},
        {{u("--from"), u(""), u("--to"), u(""), u("--actions"), u("s(_/ )gk(Aa)")}, "my_song.mp3", "My Song.mp3"},
        {{u("--from"), u("%a"), u("--to"), u("%a - x"), u("--actions"), u("gk(AA)"), u("--on"), u("source")},
         "artist.mp3", "ARTIST - x.MP3"},
        {{u("--from"), u("%a"), u("--to"), u("%a - x"), u("--actions"), u("gk(AA)"), u("--on"), u("result")},
         "artist.mp3", "ARTIST - X.MP3"},
        // What a name cannot hold is cleaned, as for every computed name.
        {{u("--from"), u("%a_%b"), u("--to"), u("%a/%b")}, "Artist_Title.mp3", "Artist_Title.mp3"},
        {{u("--from"), u("%a_%b"), u("--to"), u("%a:%b")}, "Artist_Title.mp3", "Artist_Title.mp3"},
    };
    for (const auto& c : cases) {
        const auto r = cli(c.args + QStringList{u("--dry-run"), p(u(c.from))});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        // A name that comes out as it was prints no line at all, so equal names in the table
        // expect empty output rather than "x -> x".
        EXPECT_EQ(text(r.out), QString::fromUtf8(c.from) == QString::fromUtf8(c.to) ? QString() : pair(c.from, c.to))
            << c.args.join(u" ").toStdString();
    }
}

TEST_F(CliScript, PresetFileAndRecursiveOrderWithUndo)
{
    file(u("Best_Of/01_a.mp3"));
    file(u("Best_Of/CD_2/02_b.mp3"));
    const Snapshot before = snapshot(tree.path());
    // The two blank lines are the empty from and to patterns; the third line is the action line.
    // With both patterns empty the actions work on the old name itself, so "01_a.mp3" becomes "01
    // a.mp3".
    testutil::writeAll(settings.filePath(u("spaces.oxn")), "\r\n\r\ns(_/ )\r\n");

    const auto r = cli({u("--file"), settings.filePath(u("spaces.oxn")), u("-r"), u("--yes"), p(u("Best_Of"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(exists(u("Best Of/01 a.mp3")));
    EXPECT_TRUE(exists(u("Best Of/CD 2/02 b.mp3")));
    const QStringList lines = logLines();
    // Four things are renamed: two files, "CD_2" and "Best_Of". Nine lines are one line plus two
    // for each rename, and the outer folder's old path opens the last pair. It has to be renamed
    // last, or the paths below it would no longer exist when their turn came.
    ASSERT_EQ(lines.size(), 9) << dump(lines);
    EXPECT_EQ(lines.at(7), p(u("Best_Of")));

    // Calls the program directly because cli() would put "script" in front. The settings folder
    // must be the one of the run before, so that undo finds what that run recorded.
    const auto back = testutil::runCli({u("--settings-dir"), settings.path(), u("undo")});
    EXPECT_EQ(back.exitCode, 0) << back.err.constData();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
}

TEST_F(CliScript, AFolderNamedDotOrDotDotFailsAndNothingMoves)
{
    folder(u("Album/one"));
    file(u("Album/one/x.mp3"));
    folder(u("Album/two"));
    const Snapshot before = snapshot(tree.path());
    for (const char* nach : {".", ".."}) {
        // The folders themselves are renamed here, not what is in them, as "-r" is not given. Both
        // are reported, so the first failure does not end the batch. The status is 1, a rename
        // that failed, and not 2, which stands for a wrong call.
        const auto r = cli({u("--from"), u("%a"), u("--to"), u(nach), u("--yes"), p(u("Album/one")), p(u("Album/two"))});
        EXPECT_EQ(r.exitCode, 1) << r.err.constData();
        EXPECT_TRUE(text(r.err).contains(p(u("Album/one")) + u(": Invalid argument"))) << r.err.constData();
        EXPECT_TRUE(text(r.err).contains(p(u("Album/two")) + u(": Invalid argument"))) << r.err.constData();
        EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    }
}

TEST_F(CliScript, UserErrorsChangeNothing)
{
    file(u("a_1.mp3"));
    const Snapshot before = snapshot(tree.path());
    const QString a = p(u("a_1.mp3"));
    // The file is part of each argument list instead of being added in the loop, because the last
    // case is about a call without any file.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{u("--from"), u("%a"), u("--to"), u("%a"), u("--actions"), u("regexp((/x)"), a},
         "script: invalid expression '(': missing closing parenthesis at offset 1"},
        {{u("--from"), u("%a"), u("--to"), u(""), a}, "nothing to do"},
        {{u("--from"), u("%a"), a}, "give --from VON and --to NACH, or --file SCRIPT.oxn"},
        {{u("--file"), u("x.oxn"), u("--from"), u("%a"), a}, "--file cannot go with --from, --to or --actions"},
        {{u("--file"), settings.filePath(u("missing.oxn")), a}, "cannot read"},
        {{u("--from"), u("%a"), u("--to"), u("%a"), u("--on"), u("both"), a}, "--on takes source or result, not 'both'"},
        {{u("--from"), u("%a"), u("--to"), u("%a"), u("--to"), u("%b"), a}, "--to given twice"},
        {{u("--from"), u("%a"), u("--to"), u("%a"), u("--shout"), a}, "unknown option '--shout'"},
        {{u("--from"), u("%a"), u("--to"), u("%a")}, "Keine Datei[n] gewählt - NIX ZU TUN :("},
    };
    for (const auto& c : cases) {
        // "--yes" is given so that status 2 comes from the error in the table and not from a batch
        // left unconfirmed.
        const auto r = cli(QStringList{u("--yes")} + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(text(r.err).contains(u(c.message))) << c.message << " / " << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
    }
    EXPECT_EQ(snapshot(tree.path()), before);
    // A refused call must not leave a log behind either, or a later undo would find a run that
    // changed nothing.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(CliScript, HelpNamesEveryCommandOfTheActionLine)
{
    const auto r = cli({u("--help")});
    ASSERT_EQ(r.exitCode, 0);
    for (const char* s : {"--from VON", "--to NACH", "--actions LINE", "--on source|result", "--file SCRIPT.oxn", "s(x/y)",
                          "fs(x/y)", "gk(", "del(x/y)", "ins(x/y[/z])", "del2#()", "rembr(x/y)", "short()", "exp#()",
                          "insA(x)", "flip()", "add(x)", "insP(x)", "rmgroup()", "regexp(x/y)", "--dry-run"})
        EXPECT_TRUE(text(r.out).contains(u(s))) << s;
}
