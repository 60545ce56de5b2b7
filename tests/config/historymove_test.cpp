// The history an installed program kept in its config folder moves to its
// state folder once, never over a file already there, and never while a
// batch holds the undo log.
#include "config/historymove.h"
#include "testutil.h"
#include "undo/undolog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives a test an old folder with one file per history name, each holding its own name so that a
// mix-up shows. The new folder is not created here; a test that needs it makes it first.
struct HistoryPlaces {
    // Has to stay above from and to: members are initialised in the order of declaration, and both
    // call dir.path().
    QTemporaryDir dir;
    QString from = dir.path() + QStringLiteral("/config/mp3quillbeck");
    QString to = dir.path() + QStringLiteral("/state/mp3quillbeck");

    HistoryPlaces()
    {
        QDir().mkpath(from);
        for (const QString& name : historyFileNames())
            testutil::writeAll(from + u'/' + name, "old " + name.toUtf8() + "\r\n");
    }
    QStringList namesIn(const QString& folder) const
    {
        // Hidden files are listed too, so a leftover hidden lock would show. Sorting by name lets
        // the result be compared with a fixed list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

TEST(HistoryMove, TheOldHistoryMovesOnceAndEachMoveIsSaid)
{
    HistoryPlaces places;
    const QStringList lines = moveHistory(places.from, places.to);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    for (const QString& name : historyFileNames()) {
        // The arg overload with several strings fills all places in one pass, so %3 can stand
        // twice and a percent sign in a path is not taken for a place.
        EXPECT_TRUE(lines.contains(QStringLiteral("Moved %1/%3 to %2/%3.").arg(places.from, places.to, name)))
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(testutil::readAll(places.to + u'/' + name), "old " + name.toUtf8() + "\r\n");
    }
    // The locks taken for the move are gone with it.
    EXPECT_EQ(places.namesIn(places.from), QStringList());
    // '-' sorts before '.', which puts mp3quillbeck.log last.
    EXPECT_EQ(places.namesIn(places.to), (QStringList{QStringLiteral("mp3quillbeck-folders.log"),
                                                      QStringLiteral("mp3quillbeck-tags.log"),
                                                      QStringLiteral("mp3quillbeck.log")}));
    // With the old folder empty, a second call moves nothing and says nothing.
    EXPECT_EQ(moveHistory(places.from, places.to), QStringList());
}

TEST(HistoryMove, AFileAlreadyInTheStateFolderIsNeverReplaced)
{
    HistoryPlaces places;
    QDir().mkpath(places.to);
    testutil::writeAll(places.to + QStringLiteral("/mp3quillbeck-tags.log"), "newer\r\n");
    const QStringList lines = moveHistory(places.from, places.to);
    // Still one line per name, but the one for the tags log says that it stays.
    EXPECT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.contains(QStringLiteral("%1/mp3quillbeck-tags.log stays where it is: %2/mp3quillbeck-tags.log "
                                              "already exists.")
                                   .arg(places.from, places.to)))
        << lines.join(u'\n').toStdString();
    // Neither copy may change: the newer one is kept and the old one is not deleted.
    EXPECT_EQ(testutil::readAll(places.to + QStringLiteral("/mp3quillbeck-tags.log")), "newer\r\n");
    EXPECT_EQ(testutil::readAll(places.from + QStringLiteral("/mp3quillbeck-tags.log")), "old mp3quillbeck-tags.log\r\n");
    EXPECT_TRUE(QFileInfo::exists(places.to + QStringLiteral("/mp3quillbeck.log")));
}

// A batch of a running copy holds the log in either place: nothing moves
// until it lets go.
TEST(HistoryMove, AHeldUndoLogPutsTheMoveOff)
{
    // The hold is tried in the old folder and in the new one, since either has to stop the move.
    for (const bool heldInOldPlace : {true, false}) {
        HistoryPlaces places;
        QDir().mkpath(places.to);
        const QString held = (heldInOldPlace ? places.from : places.to) + QStringLiteral("/mp3quillbeck.log");
        {
            UndoLog log(held);
            // hold returns an error text; an empty one means that the log is held.
            ASSERT_EQ(log.hold(), QString());
            const QStringList lines = moveHistory(places.from, places.to);
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().contains(QStringLiteral("in use by a running copy"))) << lines.first().toStdString();
            // The filter picks the folders and tags logs and passes over mp3quillbeck.log, which
            // is the held file itself when the hold is in the new folder.
            EXPECT_EQ(places.namesIn(places.to).filter(QStringLiteral("quillbeck-")), QStringList()) << heldInOldPlace;
            log.release();
        }
        // Putting the move off loses nothing: after the release the same call deals with all three
        // files.
        EXPECT_EQ(moveHistory(places.from, places.to).size(), 3) << heldInOldPlace;
        EXPECT_EQ(places.namesIn(places.from), QStringList()) << heldInOldPlace;
    }
}
