// Reading xmcd entries: field texts, the disc title and the track titles.
#include "cddb/albumnaming.h"
#include "cddb/xmcdentry.h"

#include <gtest/gtest.h>

namespace {

// As servers send them: DYEAR and DGENRE between DTITLE and the tracks.
const QString kEntry = QStringLiteral(
    "# xmcd CD database file\r\n# Track frame offsets:\r\n#\t150\r\nDISCID=0f018005\r\n"
    "DTITLE=AC/DC / Back in Black\r\nDYEAR=1980\r\nDGENRE=Hard Rock\r\n"
    "TTITLE0=Hells Bells\r\nTTITLE1=Shoot to Thrill\r\nTTITLE2=What Do You Do for Money Honey\r\n"
    "TTITLE3=Given the Dog a Bone\r\nTTITLE4=Let Me Put My Love into You\r\nEXTD=\r\nEXTT0=\r\nPLAYORDER=\r\n");

// Each stretch is the raw text of one field with its key still on it, and the table fixes what is
// left after reading. Lines that repeat a key are joined with nothing in between, so "Part one "
// keeps its trailing space until after the join. Only the first "=" ends the key, which is why
// "x=y" survives whole. Characters that file names cannot hold are swapped: "/" becomes "-", while
// ":" and "?" become "_".
TEST(XmcdEntry, FieldText)
{
    struct Case {
        const char* stretch;
        const char* text;
    } cases[] = {
        {"TTITLE0=Song\r\n", "Song"},
        {"TTITLE1=Part one \r\nTTITLE1=and two\r\n", "Part one and two"},
        {"TTITLE2=A/B: C?\r\n", "A-B_ C_"},
        {"TTITLE3=x=y\r\n", "x=y"},
        {"TTITLE4=\r\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cddbFieldText(QString::fromUtf8(c.stretch)), QString::fromUtf8(c.text)) << c.stretch;
    // Only spaces are trimmed, not all white space: the last space goes, and the tab before it
    // stays.
    EXPECT_EQ(trimSpaces(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
}

TEST(XmcdEntry, DiscTitleEndsWithItsOwnLines)
{
    // The title's stretch has to end at DYEAR, not at the first TTITLE line, or year and genre
    // would run into the album.
    const XmcdDiscTitle t = xmcdDiscTitle(kEntry);
    EXPECT_EQ(t.value, QStringLiteral("AC/DC / Back in Black"));
    // The split is at " / " with its spaces, so the bare slash in "AC/DC" stays inside the artist
    // and is then turned into "-". The value above keeps the slash, being the title as sent.
    EXPECT_EQ(t.artist, QStringLiteral("AC-DC"));
    EXPECT_EQ(t.album, QStringLiteral("Back in Black"));
    EXPECT_EQ(t.folderTitle, QStringLiteral("AC-DC - Back in Black"));
}

TEST(XmcdEntry, DiscTitleShapes)
{
    // In the second case the space after "DTITLE=" on the continuation line is the only gap
    // between "half" and "and", so it must not be trimmed before joining.
    struct Case {
        const char* lines;
        const char* artist;
        const char* album;
        const char* folder;
    } cases[] = {
        {"DTITLE=Artist / Album\n", "Artist", "Album", "Artist - Album"},
        {"DTITLE=Long Artist / First half\nDTITLE= and second half\nDYEAR=2001\n", "Long Artist",
         "First half and second half", "Long Artist - First half and second half"},
        // Without " / " the whole title is the album.
        {"DTITLE=Album Alone\n", "", "Album Alone", "Album Alone"},
        {"DISCID=1\n", "", "", ""},
    };
    for (const Case& c : cases) {
        // A track line follows each title, so a title read too far would show "x". The entry
        // without DTITLE must give empty fields and not borrow that line.
        const XmcdDiscTitle t = xmcdDiscTitle(QString::fromUtf8(c.lines) + QStringLiteral("TTITLE0=x\n"));
        EXPECT_EQ(t.artist, QString::fromUtf8(c.artist)) << c.lines;
        EXPECT_EQ(t.album, QString::fromUtf8(c.album)) << c.lines;
        EXPECT_EQ(t.folderTitle, QString::fromUtf8(c.folder)) << c.lines;
    }
}

TEST(XmcdEntry, TrackTitlesPerFile)
{
    // Five tracks for two files: the last file's text runs on to the end of the tracks with the
    // line breaks removed. The keys TTITLE1= and TTITLE2= are dropped, while TTITLE3= and TTITLE4=
    // stay in the text.
    EXPECT_EQ(xmcdTrackTitles(kEntry, 2), (QStringList{QStringLiteral("Hells Bells"),
                                                       // the last file takes the rest of the disc
                                                       QStringLiteral("Shoot to ThrillWhat Do You Do for Money Honey"
                                                                      "TTITLE3=Given the Dog a BoneTTITLE4=Let Me Put My "
                                                                      "Love into You")}));
    const QStringList three = xmcdTrackTitles(kEntry, 3);
    EXPECT_EQ(three.at(2), QStringLiteral("What Do You Do for Money HoneyGiven the Dog a Bone"
                                          "TTITLE4=Let Me Put My Love into You"));
    // With more files than tracks the list still has one element per file, so at(5) and at(6) are
    // valid and empty.
    const QStringList seven = xmcdTrackTitles(kEntry, 7);
    EXPECT_EQ(seven.at(4), QStringLiteral("Let Me Put My Love into You"));
    EXPECT_EQ(seven.at(5), QString());
    EXPECT_EQ(seven.at(6), QString());
}

// "TTITLE1" is also the beginning of "TTITLE10" and "TTITLE11", so a search for the key without
// its "=" could mix these tracks up.
TEST(XmcdEntry, TrackOneIsNotTrackTen)
{
    QString entry = QStringLiteral("DTITLE=A / B\n");
    // arg() fills both places marked %1, so i = 10 adds "TTITLE10=T10".
    for (int i = 0; i < 12; ++i)
        entry += QStringLiteral("TTITLE%1=T%1\n").arg(i);
    entry += QStringLiteral("EXTD=\n");
    const QStringList titles = xmcdTrackTitles(entry, 12);
    EXPECT_EQ(titles.at(1), QStringLiteral("T1"));
    EXPECT_EQ(titles.at(10), QStringLiteral("T10"));
    EXPECT_EQ(titles.at(11), QStringLiteral("T11"));
}

TEST(AlbumNaming, PatternGenreFromCategory)
{
    // The category is matched whatever its case; one without a genre of its own, and an empty one,
    // both give 12.
    EXPECT_EQ(patternGenre(QStringLiteral("rock")), 17);
    EXPECT_EQ(patternGenre(QStringLiteral("JAZZ")), 8);
    EXPECT_EQ(patternGenre(QStringLiteral("misc")), 12);
    EXPECT_EQ(patternGenre(QString()), 12);
}

// matchTitle is taken from the entry once, here. A test that later assigns job.entry leaves
// matchTitle at the first entry's title.
AlbumNamingJob jobFor(const QStringList& files, const QString& entry)
{
    AlbumNamingJob job;
    job.selection = files;
    job.entry = entry;
    job.matchTitle = xmcdDiscTitle(entry).value;
    job.category = QStringLiteral("rock");
    job.pattern = QStringLiteral("%N %S");
    job.fill = QStringLiteral(" ");
    return job;
}

TEST(AlbumNaming, PlanNamesTracksAndFolder)
{
    const QString entry = QStringLiteral("DTITLE=Artist / Album\nTTITLE0=One\nTTITLE1=Two\nTTITLE2=Song\nEXTD=\n");
    AlbumNamingJob job = jobFor({QStringLiteral("/m/Old/a.mp3"), QStringLiteral("/m/Old/b.wav"),
                                 QStringLiteral("/m/Old/c.mp3")},
                                entry);
    // For the first file the pattern gives "01 Artist - One (Rock)"; the fill then replaces each
    // space, which makes "01_Artist_-_One_(Rock)". The folder's name gets the same fill.
    job.pattern = QStringLiteral("%N %K - %S (%G)");
    job.fill = QStringLiteral("_");
    const AlbumPlan plan = planAlbumNaming(job);
    ASSERT_TRUE(plan.withFolder);
    // Both lists run in parallel, with the folder at index 0 when withFolder is set and the files
    // after it in selection order.
    EXPECT_EQ(plan.oldPaths, (QStringList{QStringLiteral("/m/Old"), QStringLiteral("/m/Old/a.mp3"),
                                          QStringLiteral("/m/Old/b.wav"), QStringLiteral("/m/Old/c.mp3")}));
    // The files' new paths still lie in /m/Old, so they hold only as long as the folder has its
    // old name.
    EXPECT_EQ(plan.newPaths,
              (QStringList{QStringLiteral("/m/Artist_-_Album"), QStringLiteral("/m/Old/01_Artist_-_One_(Rock).mp3"),
                           QStringLiteral("/m/Old/02_Artist_-_Two_(Rock).wav"),
                           QStringLiteral("/m/Old/03_Artist_-_Song_(Rock).mp3")}));
}

TEST(AlbumNaming, PlanEdgeCases)
{
    // Files from two folders all go to the folder of the last one.
    AlbumNamingJob job = jobFor({QStringLiteral("/m/A/x.mp3"), QStringLiteral("/m/B/y.mp3")},
                                QStringLiteral("DTITLE=A / B\nTTITLE0=One\nTTITLE1=Two\nEXTD=\n"));
    job.renameFolder = false;
    AlbumPlan plan = planAlbumNaming(job);
    EXPECT_FALSE(plan.withFolder);
    EXPECT_EQ(plan.newPaths, (QStringList{QStringLiteral("/m/B/01 One.mp3"), QStringLiteral("/m/B/02 Two.mp3")}));

    // A disc title that would name another place leaves the folder alone.
    for (const char* title : {"DTITLE=..\n", "DTITLE=\n", "DTITLE=.\n"}) {
        job.renameFolder = true;
        job.entry = QString::fromUtf8(title) + QStringLiteral("TTITLE0=a\nEXTD=\n");
        plan = planAlbumNaming(job);
        EXPECT_FALSE(plan.withFolder) << title;
        // Only the two files are left in the plan, even though the entry has a title for just the
        // first of them.
        EXPECT_EQ(plan.oldPaths.size(), 2) << title;
    }
    // A disc title with "/" on both sides keeps the new folder a sibling.
    job.entry = QStringLiteral("DTITLE=../../etc / x\nTTITLE0=a\nEXTD=\n");
    // The split gives the artist "../../etc" and the album "x". With "/" turned into "-" the name
    // is one path component, placed beside /m/B, the folder of the last file.
    plan = planAlbumNaming(job);
    ASSERT_TRUE(plan.withFolder);
    EXPECT_EQ(plan.newPaths.first(), QStringLiteral("/m/..-..-etc - x"));
}

} // namespace
