// mp3quillbeck-cli regex on a real temporary folder: pairs and lists, the
// order of a recursive run, names that would leave their folder, invalid
// expressions, and undo.
#include "../undo/undofixture.h"
#include "testutil.h"

using namespace undotest;

namespace {

using testutil::u;

// Sends expressions to the program as pairs or as a list file and checks the names that result.
// Later rules run before earlier ones, and they see the name without its extension. The failure
// tests keep two cases apart: a bad expression stops the run with status 2 before a file is
// touched, while a name that cannot be made fails by itself with status 1 and the rest of the
// batch goes on. Snapshots of the tree and the undo command show what really moved.
class CliRegex : public UndoFixture {
protected:
    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(settings.path(), QStringList{u("regex")} + args);
    }
    // Does not go through cli(), which would put the word regex in front of undo.
    testutil::CliResult undo() { return testutil::runCli({u("--settings-dir"), settings.path(), u("undo")}); }
    // Builds the line a dry run prints for one rename, so the tests compare the output as a whole.
    QString pair(const char* from, const char* to) const
    {
        return p(u(from)) + u(" -> ") + p(u(to)) + QLatin1Char('\n');
    }
    static QString text(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
};

} // namespace

TEST_F(CliRegex, PairsAndListsRenameTheStem)
{
    file(u("01 artist - song.mp3"));
    file(u("banana.mp3"));
    file(u("a.mp3"));
    // With a=>b then b=>c, the second rule runs first and finds no b in "a", so the result is "b".
    // In the opposite order a=>b runs first and b=>c turns its result into "c". "$1x" is plain
    // text: the three a's of banana each become "$1x". Matching is case-sensitive, so Song misses
    // "song" unless (?i) is given.
    const struct {
        QStringList args;
        const char* from;
        const char* to; // "" when the name stays
    } cases[] = {
        {{u("--pair"), u("^[0-9]+ "), u("")}, "01 artist - song.mp3", "artist - song.mp3"},
        {{u("--pair"), u("a"), u("$1x")}, "banana.mp3", "b$1xn$1xn$1x.mp3"},
        {{u("--pair"), u("a"), u("b"), u("--pair"), u("b"), u("c")}, "a.mp3", "b.mp3"},
        {{u("--pair"), u("b"), u("c"), u("--pair"), u("a"), u("b")}, "a.mp3", "c.mp3"},
        // An expression that looks like an option is still an expression.
        {{u("--pair"), u("-r"), u("x"), u("--pair"), u("^a"), u("-")}, "a.mp3", "-.mp3"},
        {{u("--pair"), u("Song"), u("x")}, "01 artist - song.mp3", ""},
        {{u("--pair"), u("(?i)Song"), u("x")}, "01 artist - song.mp3", "01 artist - x.mp3"},
    };
    for (const auto& c : cases) {
        // As a dry run the rows can share the three files, because none of them is renamed between
        // passes.
        const auto r = cli(c.args + QStringList{u("--dry-run"), p(u(c.from))});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(text(r.out), *c.to ? pair(c.from, c.to) : QString()) << c.args.join(u" ").toStdString();
    }

    // The list follows the same order as pairs: b => c runs first, so a.mp3 ends as b.mp3 and not
    // as c.mp3. This run does rename, so it comes after the table, which still needs a.mp3.
    testutil::writeAll(settings.filePath(u("list.rex")), "a => b\r\nb => c\r\n");
    const auto r = cli({u("--file"), settings.filePath(u("list.rex")), u("--yes"), p(u("a.mp3"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(exists(u("b.mp3")));
}

TEST_F(CliRegex, RecursiveRunRenamesContentsBeforeTheirFolderAndUndoRestoresTheTree)
{
    file(u("Live_Set/01_intro.mp3"));
    file(u("Live_Set/Disc_2/02_outro.mp3"));
    file(u("Live_Set/notes_1.txt"));
    file(u("03_extra.mp3"));
    const Snapshot before = snapshot(tree.path());

    const auto r = cli({u("--pair"), u("_"), u(" "), u("-r"), u("--yes"), p(u("Live_Set")), p(u("03_extra.mp3"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(exists(u("Live Set/01 intro.mp3")));
    EXPECT_TRUE(exists(u("Live Set/Disc 2/02 outro.mp3")));
    // The text file has a matching underscore, but the recursive run leaves it alone.
    EXPECT_TRUE(exists(u("Live Set/notes_1.txt")));
    EXPECT_TRUE(exists(u("03 extra.mp3")));
    // Renamed last to first: the extra file, then the folder's contents
    // deepest first, the folder itself last.
    const QStringList lines = logLines();
    // Five renames, three songs and two folders, make 1 + 5 * 2 = 11 lines; the old paths stand at
    // odd indexes, from 1 for the first rename to 9 for the last.
    ASSERT_EQ(lines.size(), 11) << dump(lines);
    EXPECT_EQ(lines.at(1), p(u("03_extra.mp3")));
    EXPECT_EQ(lines.at(9), p(u("Live_Set")));
    // Disc_2 may be renamed only after its song, whose old path would otherwise no longer exist.
    EXPECT_LT(lines.indexOf(p(u("Live_Set/Disc_2/02_outro.mp3"))), lines.indexOf(p(u("Live_Set/Disc_2"))));

    const auto back = undo();
    EXPECT_EQ(back.exitCode, 0) << back.err.constData();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
}

TEST_F(CliRegex, ANameThatWouldLeaveItsFolderFailsAndNothingMoves)
{
    file(u("Album/a_b.mp3"));
    file(u("Album/noext"));
    file(u("Album/keep_me.mp3"));
    const Snapshot before = snapshot(tree.path());
    // A slash would turn a_b into b.mp3 inside a folder a, and the ../../ form would climb out of
    // Album. The last two rows need a name without an extension, since with one the result would
    // be "..mp3" or "...mp3", which are ordinary names.
    const struct {
        const char* name;
        QStringList pairs;
    } cases[] = {
        {"Album/a_b.mp3", {u("--pair"), u("_"), u("/")}},
        {"Album/a_b.mp3", {u("--pair"), u("^a_b$"), u("../../escaped")}},
        {"Album/noext", {u("--pair"), u("^noext$"), u(".")}},
        {"Album/noext", {u("--pair"), u("^noext$"), u("..")}},
    };
    for (const auto& c : cases) {
        const auto r = cli(c.pairs + QStringList{u("--yes"), p(u(c.name))});
        EXPECT_EQ(r.exitCode, 1) << r.err.constData();
        // The path in the message is the old name, so the user can find the file that was refused.
        EXPECT_TRUE(text(r.err).contains(p(u(c.name)) + u(": Invalid argument"))) << r.err.constData();
        // Compared inside the loop, because the next row relies on the same files being in place.
        EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    }

    // The extension stays, so "." and ".." can only come from a folder or a
    // name without one; the rest of the batch goes on.
    folder(u("Album/dots"));
    // Taken again, since the folder just made is not in the first snapshot.
    const Snapshot withFolder = snapshot(tree.path());
    // Both rules apply to both entries. "dots" has no underscore and becomes "..", which is
    // refused; "keep_me" becomes "keep-me" and goes through.
    const auto r = cli({u("--pair"), u("^dots$"), u(".."), u("--pair"), u("_"), u("-"), u("--yes"), p(u("Album/dots")),
                        p(u("Album/keep_me.mp3"))});
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    EXPECT_TRUE(exists(u("Album/dots")));
    EXPECT_TRUE(exists(u("Album/keep-me.mp3")));
    // Undo has one rename to take back, and the refused entry must not make it fail.
    EXPECT_EQ(undo().exitCode, 0);
    EXPECT_EQ(snapshot(tree.path()), withFolder) << dump(snapshot(tree.path()));
}

TEST_F(CliRegex, InvalidExpressionsAreUsageErrorsNamingExpressionMessageAndOffset)
{
    file(u("a_1.mp3"));
    const Snapshot before = snapshot(tree.path());
    const QString a = p(u("a_1.mp3"));
    // The first line is a valid rule that replaces the underscore with a space, so a_1.mp3 would
    // be renamed if the list were applied up to its first bad line.
    testutil::writeAll(settings.filePath(u("bad.rex")), "_ =>  \r\n( => x\r\nno separator\r\n");
    // The offset says where reading stopped: 1 is the end of "(", 3 the end of "a[b". In the
    // second row a valid pair comes first, so the message has to name the faulty expression. The
    // row for bad.rex expects two messages, because both bad lines are reported in one run.
    const struct {
        QStringList args;
        QStringList messages;
    } cases[] = {
        {{u("--pair"), u("("), u("x"), a}, {u("regex: invalid expression '(': missing closing parenthesis at offset 1")}},
        {{u("--pair"), u("ok"), u("x"), u("--pair"), u("a[b"), u("x"), a}, {u("'a[b': missing terminating ]"), u("offset 3")}},
        {{u("--pair"), u(""), u("x"), a}, {u("invalid expression '': an empty expression is not valid")}},
        {{u("--pair"), u("()"), u("x"), a}, {u("invalid expression '()'")}},
        {{u("--file"), settings.filePath(u("bad.rex")), a}, {u("'(': missing closing parenthesis"), u("'no separator': no \" => \"")}},
        {{u("--file"), settings.filePath(u("missing.rex")), a}, {u("cannot read")}},
        {{a}, {u("give --pair EXPR REPLACEMENT or --file LIST.rex")}},
        {{a, u("--pair"), u("a")}, {u("--pair needs two values")}},
        {{u("--pair"), u("a"), u("b"), u("--file"), u("x.rex"), a}, {u("--pair and --file cannot go together")}},
        {{u("--pair"), u("a"), u("b"), u("--shout"), a}, {u("unknown option '--shout'")}},
        {{u("--pair"), u("a"), u("b")}, {u("Keine Datei[n] gewählt - NIX ZU TUN :(")}},
    };
    for (const auto& c : cases) {
        // --yes goes first so that a missed error would lead to a real rename, which the snapshot
        // after the loop would show.
        const auto r = cli(QStringList{u("--yes")} + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u" ").toStdString();
        for (const QString& m : c.messages)
            EXPECT_TRUE(text(r.err).contains(m)) << m.toStdString() << " / " << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(snapshot(tree.path()), before);
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(CliRegex, AnExpressionThatBacktracksWithoutEndFailsThatEntryOnly)
{
    // The stem is 40 a's and a final b, so (a+)+$ cannot match, yet the a's can be divided among
    // the nested repeats in a huge number of ways. The match limit ends the search. The other
    // stem, c_d, matches the underscore branch at once and becomes "c d".
    const QString slow = QString(40, QLatin1Char('a')) + u("b.mp3");
    file(slow);
    file(u("c_d.mp3"));
    const auto r = cli({u("--pair"), u("(a+)+$|_"), u(" "), u("--yes"), p(slow), p(u("c_d.mp3"))});
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    EXPECT_TRUE(text(r.err).contains(p(slow) + u(": '(a+)+$|_': match limit exceeded"))) << r.err.constData();
    EXPECT_TRUE(exists(slow));
    EXPECT_TRUE(exists(u("c d.mp3")));
}

TEST_F(CliRegex, HelpNamesTheOptions)
{
    const auto r = cli({u("--help")});
    ASSERT_EQ(r.exitCode, 0);
    // The last string documents that a replacement is literal, the rule the "$1x" row of the first
    // table relies on.
    for (const char* s : {"--pair EXPR REPLACEMENT", "--file LIST.rex", "last runs first", "-r, --recursive", "--dry-run",
                          "--yes", "'$1' stays '$1'"})
        EXPECT_TRUE(text(r.out).contains(u(s))) << s;
}

// Rules that grow a name four-fold twenty times over (4^20 characters) stop
// at the bound for that name: a clear message, the other names renamed.
TEST_F(CliRegex, NamesThatGrowWithoutBoundFailAloneAndQuickly)
{
    file(u("a.mp3"));
    file(u("b.mp3"));
    QStringList args;
    // The stem grows 1, 4, 16 and so on; six rules reach 4^6 = 4096, so the bound is passed by the
    // seventh at the latest, long before the twentieth.
    for (int i = 0; i < 20; ++i)
        args << u("--pair") << u("a") << u("aaaa");
    // The rule for b is added last and so runs first; b.mp3 contains no a, so the growing rules
    // leave it alone.
    args << u("--pair") << u("b") << u("c") << u("--yes") << p(u("a.mp3")) << p(u("b.mp3"));
    const auto r = cli(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("grows past 4096 characters")) << r.err.constData();
    EXPECT_TRUE(exists(u("a.mp3")));
    EXPECT_TRUE(exists(u("c.mp3")));

    // The script command has to stop in the same way: 30 doublings of a single a would come to
    // 2^30, more than a billion characters.
    QStringList script{u("--settings-dir"), settings.path(), u("script"), u("--from"), u("%a"), u("--to"), u("%a"), u("--actions"),
                       QStringList(30, u("s(a/aa)")).join(QString()), u("--yes"), p(u("a.mp3"))};
    const auto s = testutil::runCli(script);
    EXPECT_EQ(s.exitCode, 1) << s.out.constData();
    EXPECT_TRUE(s.err.contains("grows past")) << s.err.constData();
    EXPECT_TRUE(exists(u("a.mp3")));
}
