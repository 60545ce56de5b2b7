// renameAndRecord: the move, its record, the collecting folder, never replacing.
#include "undofixture.h"

#include "undo/renameandrecord.h"
#include "undo/sanitize.h"

#include <cerrno>
#include <unistd.h>

using namespace undotest;

TEST(SanitizeFileName, ReplacesForbiddenCharactersOnly)
{
    // Eight characters turn into an underscore and a double quote turns into an apostrophe. Tabs,
    // other control characters and letters outside ASCII stay as they are, and an empty name stays
    // empty.
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a*b/c:d<e>f?g\\h|i", u"a_b_c_d_e_f_g_h_i"},
        {u"say \"hi\"", u"say 'hi'"},
        {u"tab\there\x01", u"tab\there\x01"},
        {u"Ä ö ß – ok.mp3", u"Ä ö ß – ok.mp3"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitizeFileName(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

class RenameAndRecord : public UndoFixture {};

TEST_F(RenameAndRecord, EqualPathsDoNothingEvenWithCollectingFolder)
{
    file(QStringLiteral("a.mp3"));
    folder(QStringLiteral("collect"));
    // The collecting folder is set up to take files too, so only the early return for equal paths
    // keeps a.mp3 in place. Neither the log nor the observer hears of the call.
    options.afterrename = true;
    options.afterrenamedir = p(QStringLiteral("collect"));
    options.afterrenameOnlydirs = false;
    RecordingObserver obs;
    EXPECT_EQ(renameAndRecord(p(QStringLiteral("a.mp3")), p(QStringLiteral("a.mp3")), options, log, &obs), 0);
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_FALSE(exists(QStringLiteral("collect/a.mp3")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_TRUE(obs.calls.isEmpty());
}

TEST_F(RenameAndRecord, CaseOnlyRenameHappensAndIsRecorded)
{
    file(QStringLiteral("song.mp3"), "data");
    RecordingObserver obs;
    ASSERT_EQ(renameAndRecord(p(QStringLiteral("song.mp3")), p(QStringLiteral("Song.mp3")), options, log, &obs), 0);
    // Lists the folder rather than asking for the file, because a volume that ignores case would
    // find it under the old spelling too.
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files), QStringList{QStringLiteral("Song.mp3")});
    // A record is two lines, the old path and then the new one.
    EXPECT_EQ(logLines(), (QStringList{p(QStringLiteral("song.mp3")), p(QStringLiteral("Song.mp3"))}));
    EXPECT_EQ(obs.calls, QStringList{QStringLiteral("renamed ") + p(QStringLiteral("song.mp3")) + QStringLiteral(" -> ")
                                     + p(QStringLiteral("Song.mp3"))});
}

TEST_F(RenameAndRecord, TwoSpellingsOfOneFileThatAreSeparateNamesStayApart)
{
    // Two hard links look like one file under two spellings, as on a volume
    // that ignores case; the detour must fail cleanly and leave both names.
    file(QStringLiteral("x.mp3"), "same");
    ASSERT_EQ(::link(QFile::encodeName(p(QStringLiteral("x.mp3"))).constData(),
                     QFile::encodeName(p(QStringLiteral("X.mp3"))).constData()), 0);
    // EEXIST rather than success: the system's rename call does nothing and reports success when
    // both names are links to the same file.
    EXPECT_EQ(renameAndRecord(p(QStringLiteral("x.mp3")), p(QStringLiteral("X.mp3")), options, log), EEXIST);
    QStringList names = QDir(tree.path()).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(dump(names), "X.mp3\nx.mp3");
    // Nothing was moved, so not even an empty log may stay behind.
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(RenameAndRecord, OntoExistingFileFailsAndKeepsBothFiles)
{
    // The length is given because the content holds a zero byte: 5 + 1 + 4 = 10. Without it the
    // array would end after "first".
    file(QStringLiteral("a.mp3"), QByteArray("first\0file", 10));
    file(QStringLiteral("b.mp3"), "second file");
    const int e = renameAndRecord(p(QStringLiteral("a.mp3")), p(QStringLiteral("b.mp3")), options, log);
    EXPECT_EQ(e, EEXIST);
    EXPECT_EQ(systemErrorText(e), QString::fromLocal8Bit(strerror(EEXIST)));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a.mp3"))), QByteArray("first\0file", 10));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("b.mp3"))), QByteArray("second file"));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
}

TEST_F(RenameAndRecord, FolderOntoExistingEmptyFolderFails)
{
    folder(QStringLiteral("A/inner"));
    folder(QStringLiteral("B"));
    // The plain POSIX rename would replace an empty folder, so refusing this one takes more than
    // passing on the system's answer.
    EXPECT_EQ(renameAndRecord(p(QStringLiteral("A")), p(QStringLiteral("B")), options, log), EEXIST);
    EXPECT_TRUE(exists(QStringLiteral("A/inner")));
}

TEST_F(RenameAndRecord, MissingFoldersAreCreatedAndMissingSourceFails)
{
    file(QStringLiteral("a.mp3"));
    ASSERT_EQ(renameAndRecord(p(QStringLiteral("a.mp3")), p(QStringLiteral("new/deep/a.mp3")), options, log), 0);
    EXPECT_TRUE(exists(QStringLiteral("new/deep/a.mp3")));
    // The target's parent folders are missing too, so this covers both the error code and what is
    // left on disk afterwards.
    EXPECT_EQ(renameAndRecord(p(QStringLiteral("gone.mp3")), p(QStringLiteral("made/for/g.mp3")), options, log), ENOENT);
    EXPECT_FALSE(exists(QStringLiteral("made"))) << "a failed rename leaves no folders behind";
    // Only the first, successful rename is recorded.
    EXPECT_EQ(logLines().size(), 2);
}

TEST_F(RenameAndRecord, CollectingFolder)
{
    // Folders are collected in both cases. The flag decides about files: true leaves the song
    // beside the collecting folder, false moves it inside.
    const struct {
        bool onlyDirs;
        bool collectFile;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onlyDirs);
        QTemporaryDir t;
        const QString root = t.path() + QLatin1Char('/');
        QDir().mkpath(root + QStringLiteral("Album"));
        QDir().mkpath(root + QStringLiteral("collect"));
        testutil::writeAll(root + QStringLiteral("song.mp3"), "s");
        // Fresh options and a fresh folder for each case, but the log is the fixture's and keeps
        // growing over both.
        Options o;
        o.afterrename = true;
        o.afterrenamedir = root + QStringLiteral("collect");
        o.afterrenameOnlydirs = c.onlyDirs;
        // A new path ending in a separator loses it before the move.
        ASSERT_EQ(renameAndRecord(root + QStringLiteral("Album"), root + QStringLiteral("Album 2002/"), o, log), 0);
        ASSERT_EQ(renameAndRecord(root + QStringLiteral("song.mp3"), root + QStringLiteral("Song.mp3"), o, log), 0);
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("collect/Album 2002")).isDir());
        EXPECT_EQ(QFileInfo::exists(root + QStringLiteral("collect/Song.mp3")), c.collectFile);
        EXPECT_EQ(QFileInfo::exists(root + QStringLiteral("Song.mp3")), !c.collectFile);
        // Two renames of two lines each make the last four lines this round's: old and new album,
        // then old and new song.
        const QStringList lines = logLines().mid(logLines().size() - 4);
        // The record holds the final place inside the collecting folder, not the new path that was
        // asked for, so undo finds the folder where it now lies.
        EXPECT_EQ(lines.at(1), root + QStringLiteral("collect/Album 2002"));
        EXPECT_EQ(lines.at(3), c.collectFile ? root + QStringLiteral("collect/Song.mp3") : root + QStringLiteral("Song.mp3"));
    }
}

// A rename no undo could find must not happen.
TEST_F(RenameAndRecord, UnwritableLogMeansNoRename)
{
    file(QStringLiteral("a.mp3"));
    UndoLog blocked(settings.path()); // a folder cannot be opened as the log
    // The outcome tells a log that could not be written apart from a failed move. The target lies
    // in a folder that does not exist, so a folder made too early would show up as sub.
    const RenameOutcome r = renameAndRecordOutcome(p(QStringLiteral("a.mp3")), p(QStringLiteral("sub/b.mp3")), options, blocked);
    EXPECT_NE(r.error, 0);
    EXPECT_TRUE(r.logFailed);
    EXPECT_TRUE(exists(QStringLiteral("a.mp3")));
    EXPECT_FALSE(exists(QStringLiteral("sub")));
    // The path handed over as the log is still a folder, so the failed attempt must not have
    // removed or replaced it.
    EXPECT_TRUE(QFileInfo(settings.path()).isDir());
}
