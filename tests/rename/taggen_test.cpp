// Tags from names: the pattern matcher, the templates and both ways of
// parsing (album preset and quick pattern) on real-looking names.
#include "rename/taggen.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace renaming;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

QString captured(const Captures& caps)
{
    QStringList parts;
    for (const Texpstrarr& c : caps)
        parts << (c.letter.isNull() ? QString() : QString(c.letter)) + QLatin1Char('=') + c.text;
    return parts.join(QLatin1Char('|'));
}

Tname2tagrec preset(const char* name)
{
    for (const Tname2tagrec& r : name2tagstore::builtInPresets())
        if (r.name == s(name))
            return r;
    return {};
}

QString folderPath(const char* rel)
{
    return QDir::separator() + s(rel).replace(QLatin1Char('\\'), QDir::separator());
}

} // namespace

TEST(MatchNamePattern, Captures)
{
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
        matchNamePattern(s(c.pattern), s(c.name), caps, c.keepExtension);
        EXPECT_EQ(captured(caps), s(c.expected)) << c.pattern << " on " << c.name;
    }
}

TEST(MatchNamePattern, ReportsANameThatDoesNotFit)
{
    Captures caps;
    EXPECT_TRUE(matchNamePattern(s("%N %A - %S"), s("01 Artist - Song.mp3"), caps, false));
    EXPECT_FALSE(matchNamePattern(s("%N - %S"), s("Song.mp3"), caps, false));
    EXPECT_FALSE(matchNamePattern(s("[%N] %S"), s("01 Song.mp3"), caps, false));
}

TEST(ExpandTemplate, LettersOldAndEnds)
{
    const Captures caps{{QLatin1Char('S'), s("Song")}, {QLatin1Char('N'), s("05")}, {QLatin1Char('S'), s("Other")}};
    EXPECT_EQ(expandTemplate(s("Track %N"), caps), s("Track 05"));
    EXPECT_EQ(expandTemplate(s("%S"), caps), s("Song")); // the first capture of a letter wins
    EXPECT_EQ(expandTemplate(s("%K"), caps), QString());
    EXPECT_EQ(expandTemplate(s("x%old"), caps), s("xld"));
    EXPECT_EQ(expandTemplate(s("a%"), caps), s("a"));
    EXPECT_TRUE(isOldTemplate(s("%OLD")));
    EXPECT_TRUE(isOldTemplate(s("%old")));
    EXPECT_FALSE(isOldTemplate(s("x%old")));
}

TEST(ParseNameToTag, BuiltInPresets)
{
    NameParsing normal;
    normal.preset = preset("Normal Album");
    normal.fill = s(" ");
    Ttagrec t;
    parseNameToTag(s("05 Title.mp3"), folderPath("music\\Artist-Album (1999)"), t, normal);
    EXPECT_EQ(t.artist, s("Artist"));
    EXPECT_EQ(t.album, s("Album"));
    EXPECT_EQ(t.year, s("1999"));
    EXPECT_EQ(t.title, s("Title"));
    EXPECT_EQ(t.track, s("05"));
    EXPECT_EQ(t.comment, s("Track 05"));

    NameParsing sampler;
    sampler.preset = preset("Sampler/Compilation");
    sampler.fill = s(" ");
    Ttagrec u;
    parseNameToTag(s("07 Some Band-Their Song.mp3"), folderPath("music\\Best Of (2001)"), u, sampler);
    EXPECT_EQ(u.album, s("Best Of"));
    EXPECT_EQ(u.year, s("2001"));
    EXPECT_EQ(u.artist, s("Some Band"));
    EXPECT_EQ(u.title, s("Their Song"));
    EXPECT_EQ(u.track, s("07"));
}

TEST(ParseNameToTag, QuickPatternWithFoldersAndFill)
{
    NameParsing fast;
    fast.presets = false;
    fast.fastTag = s("%N %A - %S");
    fast.fill = s(" ");
    Ttagrec t;
    parseNameToTag(s("01 Artist - Song.mp3"), folderPath("x"), t, fast);
    EXPECT_EQ(t.track, s("01"));
    EXPECT_EQ(t.album, s("Artist"));
    EXPECT_EQ(t.title, s("Song"));

    fast.fastTag = s("%K\\%N %S");
    Ttagrec u;
    parseNameToTag(s("01 Title.mp3"), folderPath("music\\Artist"), u, fast);
    EXPECT_EQ(u.artist, s("Artist"));
    EXPECT_EQ(u.track, s("01"));
    EXPECT_EQ(u.title, s("Title"));

    fast.fastTag = s("%S");
    fast.fill = s("_");
    Ttagrec v;
    parseNameToTag(s("_Song_.mp3"), folderPath("x"), v, fast);
    EXPECT_EQ(v.title, s("Song"));
}

TEST(ParseNameToTag, YearAndTrackKeepTheirValueUnlessANumberComes)
{
    NameParsing fast;
    fast.presets = false;
    fast.fastTag = s("%N %S");
    fast.fill = s(" ");
    Ttagrec t;
    t.year = s("1987");
    t.track = s("4");
    t.album = s("Old Album");
    parseNameToTag(s("xx Song.mp3"), folderPath("x"), t, fast);
    EXPECT_EQ(t.track, s("4"));
    EXPECT_EQ(t.year, s("1987"));
    EXPECT_EQ(t.album, QString()); // texts are emptied when the name gives none
    EXPECT_EQ(t.title, s("Song"));
}
