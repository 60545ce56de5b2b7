/*
 * Runs the command-line program's language and favourites commands and checks what each run leaves
 * for the next. Every call is a new process, so a choice reaches the next one only through the
 * settings folder they share. The tests also read the ini file directly, to check what was stored
 * as well as what is printed. The steps build on each other, so their order matters.
 */
#include "config/favourites.h"
#include "config/inifile.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One object stands for one user's settings: run() puts its folder in front of the arguments, and
// the folder goes away with the object.
struct CliFolder {
    QTemporaryDir dir;
    testutil::CliResult run(const QStringList& args) const
    {
        return testutil::runCli(QStringList{QStringLiteral("--settings-dir"), dir.path()} + args);
    }
    QString ini() const { return dir.filePath(QStringLiteral("mp3quillbeck.ini")); }
};

} // namespace

TEST(CliLanguage, ListsTheShippedPackAndSetsOnlyValidOnes)
{
    CliFolder f;
    auto r = f.run({QStringLiteral("language"), QStringLiteral("list")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.startsWith("English\t")) << r.out.constData();

    EXPECT_EQ(f.run({QStringLiteral("language"), QStringLiteral("show")}).out, QByteArray("none\n"));
    // The name is given in lower case, yet the stored pack is English.qlp.
    r = f.run({QStringLiteral("language"), QStringLiteral("set"), QStringLiteral("english")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    r = f.run({QStringLiteral("language"), QStringLiteral("show")});
    EXPECT_TRUE(r.out.trimmed().endsWith("English.qlp")) << r.out.constData();

    // A file that is no version 2 pack, or nothing at all, is refused and changes nothing.
    const QString old = f.dir.filePath(QStringLiteral("old.qlp"));
    testutil::writeAll(old, "[FILEINFO]\r\nversion=1\r\n");
    for (const QString& pack : {old, f.dir.filePath(QStringLiteral("missing.qlp"))}) {
        r = f.run({QStringLiteral("language"), QStringLiteral("set"), pack});
        EXPECT_EQ(r.exitCode, 2) << pack.toStdString();
    }
    // The earlier choice has to survive both refusals.
    EXPECT_TRUE(f.run({QStringLiteral("language"), QStringLiteral("show")}).out.trimmed().endsWith("English.qlp"));

    ASSERT_EQ(f.run({QStringLiteral("language"), QStringLiteral("set"), QStringLiteral("none")}).exitCode, 0);
    EXPECT_EQ(f.run({QStringLiteral("language"), QStringLiteral("show")}).out, QByteArray("none\n"));
    // Choosing none still leaves the key in the file.
    EXPECT_TRUE(SettingsFile(f.ini()).load().hasKey(QStringLiteral("options"), QStringLiteral("sprachenfile_Caption")));
}

TEST(CliFavourites, AddListRemoveAndGoneFolders)
{
    CliFolder f;
    QTemporaryDir music;
    const QString gone = music.filePath(QStringLiteral("gone"));
    // The folder has to exist while it is added, since a path to nothing is refused with status 2
    // further down. It is removed only afterwards.
    QDir().mkpath(gone);
    ASSERT_EQ(f.run({QStringLiteral("favourites"), QStringLiteral("add"), QStringLiteral("Musik"), music.path()}).exitCode, 0);
    ASSERT_EQ(f.run({QStringLiteral("favourites"), QStringLiteral("add"), QStringLiteral("Alt"), gone,
                     QStringLiteral("--group"), QStringLiteral("My Music")})
                  .exitCode,
              0);
    QDir(gone).removeRecursively();

    auto r = f.run({QStringLiteral("favourites"), QStringLiteral("list")});
    // A favourite whose folder is gone is still listed and is no failure; the notice goes to
    // stderr, so stdout stays a plain list.
    EXPECT_EQ(r.exitCode, 0);
    // Both paths are filled in by one arg() call, so a "%2" within the first path would not be
    // replaced.
    EXPECT_EQ(r.out, QStringLiteral("Musik = %1\n[My Music]\n  Alt = %2\n").arg(music.path(), gone).toUtf8());
    EXPECT_TRUE(r.err.contains("no longer exists")) << r.err.constData();
    // The desktop program's menu reads the same section.
    const FavouriteTree tree = favourites::read(SettingsFile(f.ini()).load());
    // Two entries at the top level, the single favourite and the group; the check has to stop the
    // test before tree[1] is used.
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[1].children.front().path, gone);

    EXPECT_EQ(f.run({QStringLiteral("favourites"), QStringLiteral("add"), QStringLiteral("X"),
                     f.dir.filePath(QStringLiteral("none"))})
                  .exitCode,
              2);
    EXPECT_EQ(f.run({QStringLiteral("favourites"), QStringLiteral("remove"), QStringLiteral("Nobody")}).exitCode, 2);
    // Removing a group by its name takes the favourites in it along.
    ASSERT_EQ(f.run({QStringLiteral("favourites"), QStringLiteral("remove"), QStringLiteral("My Music")}).exitCode, 0);
    EXPECT_EQ(f.run({QStringLiteral("favourites"), QStringLiteral("list")}).out,
              QStringLiteral("Musik = %1\n").arg(music.path()).toUtf8());
}
