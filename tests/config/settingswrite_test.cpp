// Saving the settings on a full disk keeps the old file and says so.
#include "../undo/clichild.h"
#include "config/inifile.h"

using namespace undotest;

TEST(SettingsWrite, FullDiskKeepsTheOldFileAndFails)
{
    QTemporaryDir settings;
    QProcess first;
    ASSERT_EQ(runCli(first, settings.path(), {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text"), QStringLiteral("~")}), 0)
        << first.readAllStandardError().constData();
    const QString ini = settings.path() + QStringLiteral("/mp3quillbeck.ini");
    const QByteArray before = testutil::readAll(ini);
    // Guards the comparison below: a missing or empty file read twice would be equal as well.
    ASSERT_GT(before.size(), 200);

    QProcess full;
    const int status = runCli(full, settings.path(), {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text"), QStringLiteral("+")}, 100);
    EXPECT_EQ(status, 1) << full.readAllStandardError().constData();
    EXPECT_EQ(testutil::readAll(ini), before);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up here.
    EXPECT_EQ(QDir(settings.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mp3quillbeck.ini")});
}

TEST(SettingsWrite, ReplacedFileKeepsItsMode)
{
    QTemporaryDir settings;
    QProcess first;
    ASSERT_EQ(runCli(first, settings.path(), {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text"), QStringLiteral("~")}), 0);
    const QString ini = settings.path() + QStringLiteral("/mp3quillbeck.ini");
    // Narrower than the usual mode of a new file, so a replacement that did not take over the old
    // mode would be noticed.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(ini, mode));
    QProcess second;
    ASSERT_EQ(runCli(second, settings.path(), {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text"), QStringLiteral("+")}), 0);
    // On Unix, QFile::permissions also reports the rights of the current user as ReadUser and
    // WriteUser. They are not part of the mode set above and have to be masked out before
    // comparing.
    EXPECT_EQ(QFile::permissions(ini) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
    // Without this check, a second run that never replaced the file would pass as well.
    EXPECT_TRUE(testutil::readAll(ini).contains("trenner_Text=+"));
}

// Each process reads the whole file, changes one key and writes it back.
TEST(SettingsWrite, ChangesFromManyProcessesAtOnceAreAllKept)
{
    QTemporaryDir settings;
    constexpr int kProcesses = 6;
    QProcess runs[kProcesses];
    // Each run sets a key of its own: i = 0 writes HotKey1_HotKey=100 and i = 5 writes
    // HotKey6_HotKey=105. All are started before the first is waited for, so that they can
    // overlap. If two could read the same old file, the later writer would drop the key of the
    // earlier one.
    for (int i = 0; i < kProcesses; ++i)
        startCli(runs[i], settings.path(), {QStringLiteral("options"), QStringLiteral("set"),
                                            QStringLiteral("HotKey%1_HotKey").arg(i + 1), QString::number(100 + i)});
    for (QProcess& p : runs) {
        p.waitForFinished(120000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
    const QByteArray ini = testutil::readAll(settings.path() + QStringLiteral("/mp3quillbeck.ini"));
    for (int i = 0; i < kProcesses; ++i)
        EXPECT_TRUE(ini.contains(QStringLiteral("HotKey%1_HotKey=%2").arg(i + 1).arg(100 + i).toUtf8())) << i + 1;
}

// A settings file far larger than ours ever are (one huge line): every
// command reads no more than the bound, and nothing overwrites the file.
TEST(SettingsWrite, AHugeSettingsFileIsReadNoFurtherAndKept)
{
    QTemporaryDir settings;
    const QString ini = settings.path() + QStringLiteral("/mp3quillbeck.ini");
    QByteArray huge = "[options]\r\ntrenner_Text=";
    // With the 24 bytes in front, the file is kMaxBytes + 34 bytes long, and the value has no line
    // end.
    huge += QByteArray(SettingsFile::kMaxBytes + 10, 'x');
    testutil::writeAll(ini, huge);
    QProcess show;
    // Showing the options must still succeed with such a file; only the change below is refused.
    EXPECT_EQ(runCli(show, settings.path(), {QStringLiteral("options")}), 0) << show.readAllStandardError().constData();
    QProcess set;
    // Writing back what was read would cut the file at the bound, so the command has to fail
    // instead.
    EXPECT_EQ(runCli(set, settings.path(), {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text"), QStringLiteral("+")}), 1);
    EXPECT_TRUE(set.readAllStandardError().contains("larger than"));
    EXPECT_EQ(QFileInfo(ini).size(), huge.size());
}

// A lyrics file that never ends (a device) is read only as far as a Lyrics3
// field can hold; the write says the text was cut.
TEST(SettingsWrite, LyricsFromADeviceAreReadNoFurtherThanAFieldHolds)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/zero")))
        GTEST_SKIP() << "no /dev/zero";
    QTemporaryDir settings;
    const QString song = settings.path() + QStringLiteral("/song.mp3");
    testutil::writeAll(song, QByteArray(1000, 'a'));
    QProcess write;
    const int status = runCli(write, settings.path(),
                              {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--yes"), QStringLiteral("--lyrics-file"),
                               QStringLiteral("/dev/zero"), song});
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(write.readAllStandardError().contains("lyrics"));
    // A Lyrics3 v2 field gives its size in five digits and so holds at most 99999 bytes. The limit
    // of 200000 leaves room for the rest of the tag.
    EXPECT_LT(QFileInfo(song).size(), 1000 + 200000);
}
