// A batch killed while it copies a file to a collecting folder on another
// volume leaves no partial file under the final name: undo finds the
// original whole, and the next batch clears the partial copy.
#include "clichild.h"

#include <QCryptographicHash>
#include <sys/stat.h>

using namespace undotest;

// Kills a batch while it moves a 256 MiB file into a collecting folder on another volume, then
// runs undo, then the same batch again. The three runs share one settings folder, so each starts
// from what the one before left on disk. A SHA-1 sum taken before the first run shows whether the
// song is whole in its old place after the kill and the undo, and in its new place at the end.
TEST_F(UndoFixture, KilledCopyToAnotherVolumeLeavesNoPartialFileUnderTheFinalName)
{
    QTemporaryDir collect(QStringLiteral("/dev/shm/quillbeck-collect-XXXXXX"));
    struct stat a {}, b {};
    // A move within one volume could be a plain rename with no copy to interrupt, so the device
    // numbers must differ.
    if (!collect.isValid() || ::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(tree.path()).constData(), &b) != 0
        || a.st_dev == b.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a volume of its own";
    for (const auto& [key, value] : {std::pair{"afterrename_Checked", "True"}, std::pair{"afterrename_onlydirs_Checked", "False"},
                                     std::pair{"afterrenamedir_Text", ""}}) {
        QProcess set;
        // The empty value in the table marks the key that gets the collecting folder's path.
        const QString v = *value ? QString::fromLatin1(value) : collect.path();
        ASSERT_EQ(runCli(set, settings.path(), {QStringLiteral("options"), QStringLiteral("set"), QLatin1String(key), v}), 0);
    }
    // The kill comes at the copy's first mebibyte of 256.
    const QString song = p(QStringLiteral("big_song.mp3"));
    {
        QFile f(song);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < 256; ++i) {
            // Each mebibyte holds its own byte value, 0 to 255, so a lost or swapped block changes
            // the hash.
            block.fill(char(i));
            ASSERT_EQ(f.write(block), block.size());
        }
    }
    const auto hashOf = [](const QString& path) {
        QFile f(path);
        QCryptographicHash h(QCryptographicHash::Sha1);
        return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
    };
    const QByteArray before = hashOf(song);
    const QStringList run{QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"),
                          QStringLiteral("--yes"), song};
    const QString final = collect.path() + QStringLiteral("/big song.mp3");
    const QString part = collect.path() + QStringLiteral("/.~big song.mp3.quillbeck-part");

    QProcess killed;
    ASSERT_TRUE(killAtByte(killed, settings.path(), run, 1 << 20)) << killed.readAllStandardError().constData();
    // A partial file of exactly 1048576 bytes shows that the run died in the copy; the checks
    // below mean something only then.
    ASSERT_EQ(QFileInfo(part).size(), 1 << 20) << "the kill came somewhere other than in the copy";
    EXPECT_FALSE(QFile::exists(final));
    EXPECT_EQ(hashOf(song), before);

    QProcess undo;
    EXPECT_EQ(runCli(undo, settings.path(), {QStringLiteral("undo")}), 0) << undo.readAllStandardError().constData();
    EXPECT_EQ(hashOf(song), before);

    QProcess again;
    // Same arguments as the killed run, with its partial file still lying there.
    EXPECT_EQ(runCli(again, settings.path(), run), 0) << again.readAllStandardError().constData();
    EXPECT_EQ(hashOf(final), before);
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_FALSE(QFile::exists(song));
}
