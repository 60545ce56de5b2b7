// Every command of the action line, with the worked examples, and how the
// line is read: left to right, nothing trimmed, unknown commands skipped.
#include "rename/actionline.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {

using testutil::u;

// One run: the action line, the file name it is applied to, and the name that must come out.
struct LineCase {
    const char* line;
    const char* name;
    const char* expected;
};

// Many rows pin down odd arguments. Only the first slash splits, so s(x/y/z) turns "x" into "y/z".
// Positions count from 1: del(1/3) takes "01 " off "01 Song.mp3". s() replaces every match, fs()
// only the first. A missing slash, an unknown choice or a bad expression leaves the name as it
// was, and $1 in a replacement is plain text.
const LineCase kCommands[] = {
    {"s(_/ )", "my_song_x.mp3", "my song x.mp3"},
    {"s(x/y/z)", "axb.mp3", "ay/zb.mp3"},
    {"s(./ )", "Artist.Song.mp3", "Artist Song.mp3"},
    {"s(ab)", "ab.mp3", "ab.mp3"},
    {"fs(a/o)", "banana.mp3", "bonana.mp3"},
    {"gk(Aaa)", "01 - what i WANT - live.mp3", "01 - What I want - Live.mp3"},
    {"gk(Aa)", "the best OF 2pac.mp3", "The Best Of 2Pac.mp3"},
    {"gk(AA)", "song.mp3", "SONG.MP3"},
    {"gk(aa)", "SONG.MP3", "song.mp3"},
    {"gk(A)", "song.mp3", "song.mp3"},
    {"del(1/3)", "01 Song.mp3", "Song.mp3"},
    {"del(50/2)", "Song.mp3", "Song.mp3"},
    {"del(1)", "01 Song.mp3", "01 Song.mp3"},
    {"ins(3/2)", "01Song.mp3", "01  Song.mp3"},
    {"ins(3/2/Unterstriche)", "01Song.mp3", "01__Song.mp3"},
    {"ins(3/1/Punkte)", "01Song.mp3", "01.Song.mp3"},
    {"ins(1/1/ab)", "Song.mp3", "abSong.mp3"},
    {"ins(3/2/)", "01Song.mp3", "01Song.mp3"},
    {"ins( 3x/2)", "01Song.mp3", "01  Song.mp3"},
    {"del2#()", "Artist - 01 - Song.mp3", "01 - Song.mp3"},
    {"rembr(/y)", "(01) Song.mp3", "01 Song.mp3"},
    {"rembr(/n)", "Song (Live).mp3", "Song Live.mp3"},
    {"rembr(/)", "Song (Live).mp3", "Song Live.mp3"},
    {"rembr(1/n)", "Song (01) (Live).mp3", "Song 01 (Live).mp3"},
    {"rembr(x/n)", "Song (Live) (01).mp3", "Song Live (01).mp3"},
    {"rembr(X/Y)", "(Live) Song.mp3", "Live Song.mp3"},
    {"rembr(1/y)", "(01) Song (02).mp3", "01 Song (02).mp3"},
    {"rembr(x)", "Song (Live).mp3", "Song (Live).mp3"},
    {"short()", "a   b  c.mp3", "a b c.mp3"},
    {"exp#()", "1 Song.mp3", "01 Song.mp3"},
    {"insA( )", "MyNewSong.mp3", " My New Song.mp3"},
    {"insA()", "MyNewSong.mp3", "MyNewSong.mp3"},
    {"flip()", "01 Artist - Title.mp3", "01 Title - Artist.mp3"},
    {"add(1)", "09 Song.mp3", "10 Song.mp3"},
    {"add(-1)", "10 Song.mp3", "09 Song.mp3"},
    {"add( +2 tracks)", "01 Song.mp3", "03 Song.mp3"},
    {"add(x)", "09 Song.mp3", "09 Song.mp3"},
    {"add()", "09 Song.mp3", "09 Song.mp3"},
    {"insP(Leerzeichen)", "01-Artist-Song.mp3", "01 - Artist - Song.mp3"},
    {"insP( )", "01-Artist-Song.mp3", "01 - Artist - Song.mp3"},
    {"insP(_)", "01-Artist-Song.mp3", "01_-_Artist_-_Song.mp3"},
    {"insP()", "01-Artist-Song.mp3", "01-Artist-Song.mp3"},
    {"rmgroup()", "Song-NBD.mp3", "Song.mp3"},
    {"regexp(^[0-9]+ /)", "01 artist - song.mp3", "artist - song.mp3"},
    {"regexp(\\.mp3$/.ogg)", "song.mp3", "song.ogg"},
    {"regexp(a/$1)", "banana", "b$1n$1n$1"},
    {"regexp([/x)", "a[b.mp3", "a[b.mp3"},
    {"regexp(/x)", "ab.mp3", "ab.mp3"},
};

// Each command works on the result of the one before: gk(AA) gives "A SONG.MP3", then s(A/a) makes
// it "a SONG.MP3". In "s(a/b) gk(Aa)" the blank belongs to the second command's name, which is
// therefore unknown and skipped. Upper or lower case in a command's name does not matter, and a
// missing ")" is taken to be at the end of the line.
const LineCase kReading[] = {
    {"s(_/ )gk(Aa)", "my_song.mp3", "My Song.mp3"},
    {"s(a/b) gk(Aa)", "a song.mp3", "b song.mp3"},
    {"S(a/b)GK(AA)", "a song.mp3", "B SONG.MP3"},
    {"gk(AA)s(A/a)", "a song.mp3", "a SONG.MP3"},
    {"foo(x)s(a/b)", "a.mp3", "b.mp3"},
    {"s(a/b", "a.mp3", "b.mp3"},
    {"s(a/b)trailing", "a.mp3", "b.mp3"},
    {"", "a_b.mp3", "a_b.mp3"},
    {"no command", "a_b.mp3", "a_b.mp3"},
};

} // namespace

// The empty options stand for a blank as the fill and "-" as the separator, which the expected
// names of ins(3/2) and flip() rely on.
TEST(ActionLine, EveryCommand)
{
    for (const LineCase& c : kCommands)
        EXPECT_EQ(renaming::runActionLine(u(c.line), u(c.name), {}), u(c.expected)) << c.line << " on " << c.name;
}

TEST(ActionLine, ReadFromTheLeftWithNothingTrimmed)
{
    for (const LineCase& c : kReading)
        EXPECT_EQ(renaming::runActionLine(u(c.line), u(c.name), {}), u(c.expected)) << c.line << " on " << c.name;
}

TEST(ActionLine, FillAndSeparatorComeFromTheOptions)
{
    // Fill first, then separator. ins(1/2) without a third part puts in two fills, and flip()
    // swaps the parts around "_~_". insP( ) takes the blank from its own argument, so only the
    // separator comes from the options here.
    const renaming::ScriptContext c{u("_"), u("~")};
    EXPECT_EQ(renaming::runActionLine(u("ins(1/2)"), u("Song.mp3"), c), u("__Song.mp3"));
    EXPECT_EQ(renaming::runActionLine(u("flip()"), u("Artist_~_Title.mp3"), c), u("Title_~_Artist.mp3"));
    EXPECT_EQ(renaming::runActionLine(u("insP( )"), u("a~b.mp3"), c), u("a ~ b.mp3"));
}

TEST(ActionLine, NamesInvalidExpressionsAndGivesUpOnBacktracking)
{
    // No argument can hold ")": "regexp(()/y)" reads as regexp with "(" and no "/", skipped.
    const renaming::ActionLine line(u("regexp((/x)s(a/b)regexp(ok/fine)regexp(/y)regexp(()/y)"), {});
    // Listed in the order of the line. The "(" shows up once only, since the last command is
    // skipped and its expression never reported, and the valid "ok" is absent.
    EXPECT_EQ(line.invalidExpressions(),
              (QStringList{u("'(': missing closing parenthesis at offset 1"), u("'': an empty expression is not valid")}));

    // No group in a script (")" ends the argument), so many stars instead.
    const renaming::ActionLine slow(u("s(b/c)regexp(a*a*a*a*a*a*a*a*a*a*$/x)"), {});
    // The last letter keeps "$" from matching after the run of "a", so the engine tries the
    // countless ways of sharing 40 letters among ten stars until it gives up.
    const QString name = QString(40, QLatin1Char('a')) + u("b");
    const renaming::RegexResult r = slow.run(name);
    EXPECT_FALSE(r.valid);
    // The whole line is dropped, not just the failing command: s(b/c) came first and would have
    // changed the final "b".
    EXPECT_EQ(r.text, name);
    EXPECT_TRUE(r.message.startsWith(u("'a*a*a*a*a*a*a*a*a*a*$': "))) << r.message.toStdString();
}

// Blanks in front are skipped, a sign must touch its digit, and reading stops at the first other
// character; without digits the value is 0. That is how "add( +2 tracks)" adds 2 and "add(x)"
// nothing. Numbers too large stop at 2147483648 either side of zero, which is one more than an int
// can hold, hence the qint64.
TEST(ActionLine, NumbersAreReadLeniently)
{
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {{"12", 12}, {"  7x", 7}, {"-3", -3}, {"+4", 4}, {"x1", 0}, {"", 0}, {"- 1", 0},
                 {"99999999999999999999", qint64(1) << 31}, {"-99999999999999999999", -(qint64(1) << 31)}};
    for (const auto& c : cases)
        EXPECT_EQ(renaming::leadingNumber(u(c.text)), c.value) << c.text;
}
