// Tags from names: the pattern matcher, the templates and both ways of
// parsing (album preset and quick pattern) on real-looking names.
#include "rename/taggen.h"
#include "testutil.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace renaming;

namespace {

using testutil::u;

// Writes the captures as one string such as "N=01|S=Song", so order, letters and texts are
// compared at once. A capture without a letter appears as "=" and its text.
QString captured(const Captures& caps)
{
    QStringList parts;
    for (const auto& c : caps)
        parts << (c.letter.isNull() ? QString() : QString(c.letter)) + QLatin1Char('=') + c.text;
    return parts.join(QLatin1Char('|'));
}

// Returns a copy of the preset. An unknown name gives a default record, and the test then fails at
// the tags it expects.
Tname2tagrec preset(const char* name)
{
    for (const Tname2tagrec& r : name2tagstore::builtInPresets())
        if (r.name == u(name))
            return r;
    return {};
}

// Tests write folders with backslashes. These become the separator of the platform, with one more
// in front: "music\Artist" turns into "/music/Artist" on Linux.
QString folderPath(const char* rel)
{
    return QDir::separator() + u(rel).replace(QLatin1Char('\\'), QDir::separator());
}

} // namespace

TEST(MatchNamePattern, Captures)
{
    // A placeholder takes the text up to the literal that follows it in the pattern. In "%N %A -
    // %S" the N ends at the first blank and the A at " - ", so "01 Artist - Song.mp3" gives 01,
    // Artist and Song.
    struct Case {
        const char* pattern;
        const char* name;
        bool keepExtension;
        const char* expected;
    } cases[] = {
        {"%N %A - %S", "01 Artist - Song.mp3", false, "N=01|A=Artist|S=Song"},
        {"%N %S", "05 Title.mp3", false, "N=05|S=Title"},
        {"%N %K-%S", "03 Band-Song Name.mp3", false, "N=03|K=Band|S=Song Name"},
        {"%K-%A (%J)", "Artist-Album (1999)", true, "K=Artist|A=Album|J=1999"},
        // Without the separator the text runs to the end, less the extension.
        {"%N - %S", "Song.mp3", false, "N=Song|S=Song"},
        {"%S", "a.b.c.mp3", false, "S=a.b.c"},
        {"%S", "a.b.c.mp3", true, "S=a.b.c.mp3"},
        // Adjacent placeholders: the first one captures nothing.
        {"%N%S", "01Song.mp3", false, "N=|S=01Song"},
        // A "%" at the end leaves an empty capture without a letter.
        {"%S %", "Song.mp3", false, "S=Song|="},
        {"", "Song.mp3", false, ""},
    };
    for (const Case& c : cases) {
        Captures caps;
        // The return value is left to the next test. Captures are also filled when the name does
        // not fit, as the row with "%N - %S" on "Song.mp3" shows.
        matchNamePattern(u(c.pattern), u(c.name), caps, c.keepExtension);
        EXPECT_EQ(captured(caps), u(c.expected)) << c.pattern << " on " << c.name;
    }
}

TEST(MatchNamePattern, ReportsANameThatDoesNotFit)
{
    Captures caps;
    EXPECT_TRUE(matchNamePattern(u("%N %A - %S"), u("01 Artist - Song.mp3"), caps, false));
    // The name has no " - " that could end the first placeholder. In the next line the name lacks
    // the "[" the pattern begins with.
    EXPECT_FALSE(matchNamePattern(u("%N - %S"), u("Song.mp3"), caps, false));
    EXPECT_FALSE(matchNamePattern(u("[%N] %S"), u("01 Song.mp3"), caps, false));
}

TEST(ExpandTemplate, LettersOldAndEnds)
{
    // S is listed twice with different texts, to show which one is used.
    const Captures caps{{QLatin1Char('S'), u("Song")}, {QLatin1Char('N'), u("05")}, {QLatin1Char('S'), u("Other")}};
    EXPECT_EQ(expandTemplate(u("Track %N"), caps), u("Track 05"));
    EXPECT_EQ(expandTemplate(u("%S"), caps), u("Song")); // the first capture of a letter wins
    EXPECT_EQ(expandTemplate(u("%K"), caps), QString());
    // Inside a longer text "%o" is an ordinary placeholder without a capture and vanishes, which
    // leaves "x" and "ld". It counts as the old-value template only when it is the whole text.
    EXPECT_EQ(expandTemplate(u("x%old"), caps), u("xld"));
    EXPECT_EQ(expandTemplate(u("a%"), caps), u("a"));
    EXPECT_TRUE(isOldTemplate(u("%OLD")));
    EXPECT_TRUE(isOldTemplate(u("%old")));
    EXPECT_FALSE(isOldTemplate(u("x%old")));
}

TEST(ParseNameToTag, BuiltInPresets)
{
    NameParsing normal;
    normal.preset = preset("Normal Album");
    normal.fill = u(" ");
    Ttagrec t;
    // Artist, album and year come from the last folder, track and title from the file name. The
    // comment is built from a template, so the track number shows up there again.
    parseNameToTag(u("05 Title.mp3"), folderPath("music\\Artist-Album (1999)"), t, normal);
    EXPECT_EQ(t.artist, u("Artist"));
    EXPECT_EQ(t.album, u("Album"));
    EXPECT_EQ(t.year, u("1999"));
    EXPECT_EQ(t.title, u("Title"));
    EXPECT_EQ(t.track, u("05"));
    EXPECT_EQ(t.comment, u("Track 05"));

    NameParsing sampler;
    sampler.preset = preset("Sampler/Compilation");
    sampler.fill = u(" ");
    Ttagrec tag;
    // Here the artist comes from the file name, because the folder of a compilation names just the
    // album and the year.
    parseNameToTag(u("07 Some Band-Their Song.mp3"), folderPath("music\\Best Of (2001)"), tag, sampler);
    EXPECT_EQ(tag.album, u("Best Of"));
    EXPECT_EQ(tag.year, u("2001"));
    EXPECT_EQ(tag.artist, u("Some Band"));
    EXPECT_EQ(tag.title, u("Their Song"));
    EXPECT_EQ(tag.track, u("07"));
}

TEST(ParseNameToTag, QuickPatternWithFoldersAndFill)
{
    NameParsing fast;
    // Switches from the album preset to the quick pattern in fastTag.
    fast.presets = false;
    fast.fastTag = u("%N %A - %S");
    fast.fill = u(" ");
    Ttagrec t;
    parseNameToTag(u("01 Artist - Song.mp3"), folderPath("x"), t, fast);
    EXPECT_EQ(t.track, u("01"));
    // In the quick pattern A stands for the album, so the word "Artist" lands there. The artist
    // has the letter K, as the next pattern shows.
    EXPECT_EQ(t.album, u("Artist"));
    EXPECT_EQ(t.title, u("Song"));

    // The part before the backslash is matched against the folder, the part behind it against the
    // file name. The pattern uses a backslash whatever separator the path has.
    fast.fastTag = u("%K\\%N %S");
    // A new record for each call, because year and track keep an earlier value when the name
    // supplies no number.
    Ttagrec tag;
    parseNameToTag(u("01 Title.mp3"), folderPath("music\\Artist"), tag, fast);
    EXPECT_EQ(tag.artist, u("Artist"));
    EXPECT_EQ(tag.track, u("01"));
    EXPECT_EQ(tag.title, u("Title"));

    fast.fastTag = u("%S");
    fast.fill = u("_");
    Ttagrec v;
    parseNameToTag(u("_Song_.mp3"), folderPath("x"), v, fast);
    // The fill character is removed from both ends of the text.
    EXPECT_EQ(v.title, u("Song"));
}

TEST(ParseNameToTag, YearAndTrackKeepTheirValueUnlessANumberComes)
{
    NameParsing fast;
    fast.presets = false;
    fast.fastTag = u("%N %S");
    fast.fill = u(" ");
    Ttagrec t;
    t.year = u("1987");
    t.track = u("4");
    t.album = u("Old Album");
    // "xx" is captured for the track but is no number, so the 4 stays. The pattern has no
    // placeholder for the year, which stays too, while the album is emptied for the same reason.
    parseNameToTag(u("xx Song.mp3"), folderPath("x"), t, fast);
    EXPECT_EQ(t.track, u("4"));
    EXPECT_EQ(t.year, u("1987"));
    EXPECT_EQ(t.album, QString()); // texts are emptied when the name gives none
    EXPECT_EQ(t.title, u("Song"));
}
