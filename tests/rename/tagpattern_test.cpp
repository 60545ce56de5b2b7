// Names from tags: every placeholder, the fill, and the relative path rules,
// including names from tags that try to leave the file's folder.
#include "rename/tagpattern.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace renaming;

namespace {

Ttagrec sampleTag()
{
    Ttagrec t;
    t.title = QStringLiteral("Title");
    t.artist = QStringLiteral("Artist");
    t.album = QStringLiteral("Album");
    t.comment = QStringLiteral("Track 07 of 12");
    t.year = QStringLiteral("1999");
    t.track = QStringLiteral("7");
    t.genre = 17; // Rock
    return t;
}

QString sep(const char* withBackslashes)
{
    return QString::fromUtf8(withBackslashes).replace(QLatin1Char('\\'), QDir::separator());
}

} // namespace

TEST(ExpandTagPattern, EveryPlaceholder)
{
    const Ttagrec tag = sampleTag();
    Ttagrec none;
    Ttagrec track12 = tag;
    track12.track = QStringLiteral("12");
    Ttagrec track0 = tag;
    track0.track = QStringLiteral("0");
    Ttagrec noDigits = tag;
    noDigits.comment = QStringLiteral("none here");
    struct Case {
        const char* pattern;
        const Ttagrec* tag;
        int number;
        const char* expected;
    } cases[] = {
        {"%N", &tag, 1, "01"},
        {"%N", &tag, 9, "09"},
        {"%N", &tag, 10, "10"},
        {"%N", &tag, 100, "100"},
        {"%T", &tag, 1, "07"},
        {"%T", &track12, 1, "12"},
        {"%T", &track0, 1, "00"},
        {"%T", &none, 1, ""},
        {"%S|%K|%A|%C|%J", &tag, 1, "Title|Artist|Album|Track 07 of 12|1999"},
        {"%G", &tag, 1, "Rock"},
        {"%G", &none, 1, "-"},
        {"%U", &tag, 1, "07"},
        {"%U", &noDigits, 1, ""},
        {"a%xb", &tag, 1, "ab"},   // unknown placeholder: both characters go
        {"%s", &tag, 1, ""},       // letters are case-sensitive
        {"end%", &tag, 1, "end"},  // "%" at the end vanishes
        {"%%S", &tag, 1, "S"},     // "%%" is an unknown placeholder, then a plain S
        {"", &tag, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandTagPattern(QString::fromUtf8(c.pattern), *c.tag, c.number, QStringLiteral(" ")),
                  QString::fromUtf8(c.expected))
            << c.pattern;
}

TEST(ExpandTagPattern, SpacesBecomeTheFill)
{
    const Ttagrec tag = sampleTag();
    EXPECT_EQ(expandTagPattern(QStringLiteral("%K - %S"), tag, 1, QStringLiteral("_")), QStringLiteral("Artist_-_Title"));
    EXPECT_EQ(expandTagPattern(QStringLiteral("%K - %S"), tag, 1, QString()), QStringLiteral("Artist-Title"));
}

TEST(TagPatternRelativePath, FoldersSanitizingAndExtension)
{
    struct Case {
        const char* expanded;
        const char* expected;
    } cases[] = {
        {"01 - Artist - Title", "01 - Artist - Title.mp3"},
        {"", ".mp3"},
        {"Artist\\Album\\01 Title", "Artist\\Album\\01 Title.mp3"},
        {"  Artist  \\  01 Title  ", "Artist\\01 Title.mp3"},
        {"AC/DC: Live?", "AC_DC_ Live_.mp3"},
        {"Say \"hi\"", "Say 'hi'.mp3"},
        // Parts that would name the folder itself, its parent or nothing
        // become "_", so no tag moves a file out of its folder's subtree.
        {"..\\..\\x", "_\\_\\x.mp3"},
        {"\\x\\", "_\\x\\.mp3"},
        {". \\ .. \\x", "_\\_\\x.mp3"},
        {"..", "...mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tagPatternRelativePath(QString::fromUtf8(c.expanded)), sep(c.expected)) << c.expanded;
}

TEST(TagPatternRelativePath, NeverLeavesTheFolder)
{
    const QString base = QStringLiteral("/music/album/");
    for (const char* title : {"..\\..\\x", "\\..\\", "..", "\\", "/../../etc/passwd", "..\\", "a\\..\\..\\..\\b"}) {
        Ttagrec t;
        t.title = QString::fromUtf8(title);
        const QString rel = tagPatternRelativePath(expandTagPattern(QStringLiteral("%S"), t, 1, QStringLiteral(" ")));
        const QString clean = QDir::cleanPath(base + rel);
        EXPECT_TRUE(clean.startsWith(base)) << title << " -> " << clean.toStdString();
    }
}

TEST(TagPatternRelativePath, SubfolderPartForTheExample)
{
    EXPECT_EQ(tagPatternSubfolders(sep("A\\B\\.mp3")), sep("A\\B\\"));
    EXPECT_EQ(tagPatternSubfolders(QStringLiteral("x.mp3")), QString());
}

// Album artist, the disc of a set and optional parts: what library names are
// made of. Every pattern without "%[" keeps its meaning.
TEST(ExpandTagPattern, AlbumArtistDiscAndOptionalParts)
{
    Ttagrec doubleAlbum = sampleTag();
    doubleAlbum.albumArtist = QStringLiteral("Various");
    doubleAlbum.disc = QStringLiteral("2");
    doubleAlbum.discTotal = QStringLiteral("2");
    Ttagrec singleDisc = sampleTag();
    singleDisc.disc = QStringLiteral("1");
    singleDisc.discTotal = QStringLiteral("1");
    Ttagrec totalUnknown = sampleTag();
    totalUnknown.disc = QStringLiteral("2");
    Ttagrec none;
    struct Case {
        const char* pattern;
        const Ttagrec* tag;
        const char* expected;
    } cases[] = {
        {"%B", &doubleAlbum, "Various"},
        {"%B", &singleDisc, "Artist"}, // no album artist: the artist
        {"%D", &doubleAlbum, "2"},
        {"%D", &singleDisc, ""},
        {"%D", &totalUnknown, ""},
        {"%[%D-%]%T %S", &doubleAlbum, "2-07 Title"},
        {"%[%D-%]%T %S", &singleDisc, "07 Title"},
        {"%[%D-%]%T %S", &totalUnknown, "07 Title"},
        {"%S%[ (%J)%]", &none, ""},
        {"%S%[ (%J)%]", &singleDisc, "Title (1999)"},
        {"%[(%G)%]", &none, ""},                 // no genre's "-" is no value
        {"%[%T%]", &none, ""},
        {"%[%K - %A%]", &doubleAlbum, "Artist - Album"}, // one value keeps the whole part
        {"%[x%[%D-%]y%]", &singleDisc, ""},       // nested: the inner part's empty code empties the outer one
        {"%[x%[%D-%]%S%]", &singleDisc, "xTitle"},
        {"%[text%]", &none, "text"},              // a part without placeholders stays
        {"%[%N %D%]", &singleDisc, "01 "},         // the running number always has a value
        {"a%[b%D", &singleDisc, "ab"},            // never closed: "%[" vanishes as before
        {"a%]b", &singleDisc, "ab"},              // a stray "%]" vanishes as before
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandTagPattern(QString::fromUtf8(c.pattern), *c.tag, 1, QStringLiteral(" ")),
                  QString::fromUtf8(c.expected))
            << c.pattern;
}

// Whether the tag gave a name anything: a file without values keeps its name.
TEST(ExpandTagPattern, TellsWhetherTheTagGaveAValue)
{
    Ttagrec untagged;
    untagged.genre = 148;
    untagged.track = QStringLiteral("0");
    struct Case {
        const char* pattern;
        bool tagged;
        bool hasTagCodes;
        bool anyTagValue;
    } cases[] = {
        {"%T - %K - %S", false, true, false}, {"%N - %S", false, true, false}, {"%G %T", false, true, false},
        {"%T - %K - %S", true, true, true},   {"%N", false, false, false},     {"Song", false, false, false},
        {"%[%D-%]%S", true, true, true},
    };
    for (const Case& c : cases) {
        const TagPatternExpansion e =
            expandTagPatternWithValues(QString::fromUtf8(c.pattern), c.tagged ? sampleTag() : untagged, 1, QStringLiteral(" "));
        EXPECT_EQ(e.hasTagCodes, c.hasTagCodes) << c.pattern;
        EXPECT_EQ(e.anyTagValue, c.anyTagValue) << c.pattern;
    }
}
