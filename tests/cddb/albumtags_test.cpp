// Album naming on a real folder: one batch renames tracks and folder, the
// tags go to the tracks where they end up, and the genre of the tag panel is
// found whatever its letters' case.
#include "cddb/albumnaming.h"
#include "config/options.h"
#include "filelist/progress.h"
#include "metadata/genres.h"
#include "metadata/id3v1.h"
#include "testutil.h"
#include "undo/undolog.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ConfirmAll final : Preview {
    int shown = 0;
    void showPreview(QStringList& oldPaths, QStringList&, QList<bool>& keep) override
    {
        ++shown;
        keep = QList<bool>(oldPaths.size(), true);
    }
};

class AlbumTagsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testutil::windowSettingsFolder(); // the undo log goes there
        album = dir.filePath(QStringLiteral("rip"));
        ASSERT_TRUE(QDir().mkpath(album));
        const QByteArray audio = testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")));
        for (const char* n : {"1.mp3", "2.mp3"}) {
            job.selection << album + u'/' + QString::fromUtf8(n);
            testutil::writeAll(job.selection.last(), audio);
        }
        job.entry = QStringLiteral("DTITLE=Various / Hits\nDGENRE=Pop\nTTITLE0=Artist A / Song\nTTITLE1=Plain Title\nEXTD=\n");
        job.matchTitle = QStringLiteral("Various / Hits");
        job.category = QStringLiteral("misc");
        job.pattern = QStringLiteral("%N %S");
        job.fill = QStringLiteral(" ");
        job.writeTags = true;
    }
    AlbumNamingResult run()
    {
        UndoLog log;
        NullProgress progress;
        return runAlbumNaming(job, {options, log, preview, progress, nullptr});
    }
    Ttagrec tagOf(const QString& relative)
    {
        Ttagrec tag;
        EXPECT_TRUE(readTag(dir.filePath(relative), tag)) << relative.toStdString();
        return tag;
    }
    QTemporaryDir dir;
    QString album;
    AlbumNamingJob job;
    Options options;
    ConfirmAll preview;
};

TEST_F(AlbumTagsTest, CompilationTracksCarryTheirOwnArtists)
{
    job.compilation = true;
    job.genreText = QStringLiteral("POP"); // the tag panel's genre, any case
    job.year = QStringLiteral("19995");
    const AlbumNamingResult r = run();
    EXPECT_EQ(preview.shown, 1);
    EXPECT_TRUE(r.batch.errors.isEmpty()) << r.batch.errors.join(u'\n').toStdString();
    EXPECT_TRUE(r.tagErrors.isEmpty()) << r.tagErrors.join(u'\n').toStdString();
    const Ttagrec first = tagOf(QStringLiteral("Various - Hits/01 Artist A - Song.mp3"));
    EXPECT_EQ(first.artist, QStringLiteral("Artist A"));
    EXPECT_EQ(first.title, QStringLiteral("Song"));
    EXPECT_EQ(first.album, QStringLiteral("Various / Hits"));
    EXPECT_EQ(first.genre, 13);
    EXPECT_EQ(first.year, QStringLiteral("1999"));
    EXPECT_EQ(first.comment, QStringLiteral("Track 1"));
    // No "-" in the title: the disc artist stays.
    const Ttagrec second = tagOf(QStringLiteral("Various - Hits/02 Plain Title.mp3"));
    EXPECT_EQ(second.artist, QStringLiteral("Various"));
    EXPECT_EQ(second.title, QStringLiteral("Plain Title"));
    EXPECT_EQ(second.track, QStringLiteral("2"));
}

TEST_F(AlbumTagsTest, NormalAlbumWithoutGenreKeepsNone)
{
    job.genreText = QStringLiteral("no such genre");
    job.comment = QStringLiteral("ripped");
    job.renameFolder = false;
    run();
    const Ttagrec tag = tagOf(QStringLiteral("rip/01 Artist A - Song.mp3"));
    EXPECT_EQ(tag.artist, QStringLiteral("Various"));
    EXPECT_EQ(tag.album, QStringLiteral("Hits"));
    EXPECT_EQ(tag.title, QStringLiteral("Artist A - Song"));
    EXPECT_EQ(tag.comment, QStringLiteral("ripped"));
    EXPECT_EQ(tag.genre, kGenreUndefined); // stored as "no genre"
}

TEST_F(AlbumTagsTest, FailedTrackRenameStillGetsItsTagUnderTheOldName)
{
    // The second track's new name is taken: it keeps its name and still
    // receives its tag; the folder is renamed after it.
    testutil::writeAll(album + QStringLiteral("/02 Plain Title.mp3"), "taken");
    const AlbumNamingResult r = run();
    EXPECT_EQ(r.batch.errors.size(), 2);
    EXPECT_EQ(tagOf(QStringLiteral("Various - Hits/2.mp3")).title, QStringLiteral("Plain Title"));
    EXPECT_EQ(tagOf(QStringLiteral("Various - Hits/01 Artist A - Song.mp3")).title, QStringLiteral("Artist A - Song"));
}

} // namespace
