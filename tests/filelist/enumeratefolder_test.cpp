// The recursive walk behind "Rekursiv in Verzeichnisse".
#include "config/appfolder.h"
#include "filelist/enumeratefolder.h"
#include "ordinaryuser.h"
#include "platform/dirwalk.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The content doesn't matter, only the name. Callers pass paths such as A/B/x.mp3 whose folders
// don't exist yet, and rely on writeAll to create them.
void touch(const QString& path)
{
    testutil::writeAll(path, "x");
}

} // namespace

// Each folder is entered completely before the files beside it are listed: A/B, then A/B/x.mp3,
// then A/y.mp3. The starting folder itself is not in the result.
TEST(EnumerateFolder, SubfolderWithItsContentsComesBeforeTheFolderFiles)
{
    QTemporaryDir tmp;
    const QString a = withBackslash(tmp.path()) + QStringLiteral("A");
    touch(a + QStringLiteral("/B/x.mp3"));
    touch(a + QStringLiteral("/y.mp3"));
    const QString sep = QDir::separator();
    // The walk is given its start with a trailing separator, but folders in the result come
    // without one.
    EXPECT_EQ(enumerateFolder(withBackslash(a), FileMask(QStringLiteral("*.mp3"))),
              (QStringList{a + sep + QStringLiteral("B"), a + sep + QStringLiteral("B") + sep + QStringLiteral("x.mp3"),
                           a + sep + QStringLiteral("y.mp3")}));
}

// Expects folders whether or not they match the mask, and hidden files and folders like any
// others.
TEST(EnumerateFolder, OrderMaskAndHiddenEntries)
{
    QTemporaryDir tmp;
    const QString root = withBackslash(tmp.path());
    for (const char* name : {"b.MP3", "A.mp3", "c.mp3", ".hidden.mp3", "note.txt", "sub1/z.mp3", "sub1/deep/q.mp3",
                             "sub2/m.mp3", ".hiddendir/h.mp3"})
        touch(root + QString::fromLatin1(name));

    // Subfolders in the order the file system gives them.
    QStringList folders;
    // Reads just the top level. The file system's order can't be known beforehand, so the expected
    // list is built from what it reports here; the walk has to follow the same order.
    platform::readFolder(root, [&](const platform::DirEntry& e) {
        if (e.isDir)
            folders.append(e.name);
    });
    QStringList expected;
    for (const QString& f : folders) {
        expected << root + f;
        // Within sub1 the rule applies again: deep and its file come before z.mp3.
        if (f == QLatin1String("sub1")) {
            expected << root + QStringLiteral("sub1/deep") << root + QStringLiteral("sub1/deep/q.mp3")
                     << root + QStringLiteral("sub1/z.mp3");
        } else if (f == QLatin1String("sub2")) {
            expected << root + QStringLiteral("sub2/m.mp3");
        } else {
            // The one folder left is .hiddendir.
            expected << root + f + QStringLiteral("/h.mp3");
        }
    }
    // Files last, by name without regard to case; the mask ignores case too.
    expected << root + QStringLiteral(".hidden.mp3") << root + QStringLiteral("A.mp3") << root + QStringLiteral("b.MP3")
             << root + QStringLiteral("c.mp3");
    EXPECT_EQ(enumerateFolder(root, FileMask(QStringLiteral("*.mp3"))), expected);

    const QStringList all = enumerateFolder(root, FileMask(QStringLiteral("*.*")));
    EXPECT_TRUE(all.contains(root + QStringLiteral("note.txt")));
    // The expected list has 12 entries: 4 for sub1, 2 each for sub2 and .hiddendir, and 4 files at
    // the top. The wider mask adds note.txt and nothing else, which makes 13.
    EXPECT_EQ(all.size(), expected.size() + 1);
}

// Permissions don't stop the superuser from reading a folder, so the walk runs as an ordinary
// user. That user needs access to the temporary folder, which is created for its owner alone;
// hence the wider permissions on everything but the closed folder.
TEST(EnumerateFolder, UnreadableSubfolderContributesNothingAndTheWalkGoesOn)
{
    QTemporaryDir tmp;
    const QString root = withBackslash(tmp.path());
    touch(root + QStringLiteral("closed/secret.mp3"));
    touch(root + QStringLiteral("open/song.mp3"));
    touch(root + QStringLiteral("top.mp3"));
    // Traversable for the ordinary user, except the closed folder.
    for (const QString& dir : QStringList{tmp.path(), root + QStringLiteral("open")})
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                       | QFileDevice::ExeOther);
    for (const QString& file : QStringList{root + QStringLiteral("open/song.mp3"), root + QStringLiteral("top.mp3")})
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);
    // An empty set takes away every permission, those of the owner too.
    QFile::setPermissions(root + QStringLiteral("closed"), QFileDevice::Permissions());

    // Declared outside the block, so the result outlives the guard and is examined after the
    // switch of user has ended.
    QStringList result;
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        result = enumerateFolder(root, FileMask(QStringLiteral("*.mp3")));
    }
    // Opened again before the checks, so the temporary folder can be removed at the end even when
    // one of them fails.
    QFile::setPermissions(root + QStringLiteral("closed"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The name of the closed folder is listed, because its parent could be read; just its contents
    // are missing.
    EXPECT_TRUE(result.contains(root + QStringLiteral("closed")));
    EXPECT_FALSE(result.contains(root + QStringLiteral("closed/secret.mp3")));
    EXPECT_TRUE(result.contains(root + QStringLiteral("open/song.mp3")));
    EXPECT_EQ(result.last(), root + QStringLiteral("top.mp3"));
    // The four are closed, open, open/song.mp3 and top.mp3.
    EXPECT_EQ(result.size(), 4);
}

// A start that doesn't exist gives an empty list, the same as a folder with nothing in it.
TEST(EnumerateFolder, MissingFolderGivesNothing)
{
    QTemporaryDir tmp;
    EXPECT_TRUE(enumerateFolder(withBackslash(tmp.path()) + QStringLiteral("gone/"), FileMask()).isEmpty());
}

// Names are sorted without regard to case exactly as QString::compare sorts
// them, also where plain ASCII meets letters with accents, signs that fold
// to ASCII letters, and characters outside the Basic Multilingual Plane.
TEST(EnumerateFolder, SortsNamesAsQtComparesThemWithoutCase)
{
    QTemporaryDir tmp;
    const QString root = withBackslash(tmp.path());
    // The Kelvin sign U+212A folds to k, so its name compares as "kelvin.mp3" and belongs before
    // "kelvio.mp3". The long s U+017F folds to s, which makes that name equal to "ss.mp3"; those
    // two may come in either order.
    const QStringList names{QStringLiteral("a.mp3"),      QStringLiteral("B.mp3"),       QStringLiteral("_x.mp3"),
                            QStringLiteral("[y.mp3"),     QStringLiteral("Zz.mp3"),      QStringLiteral("ä.mp3"),
                            QStringLiteral("Äb.mp3"),     QStringLiteral("é.mp3"),       QStringLiteral("\u212Aelvin.mp3"),
                            QStringLiteral("kelvio.mp3"), QStringLiteral("\u017Fs.mp3"), QStringLiteral("ss.mp3"),
                            QStringLiteral("Ab\U0001D400.mp3"), QStringLiteral("ab\u00DF.mp3"), QStringLiteral("10.mp3"),
                            QStringLiteral("1.mp3"),      QStringLiteral("ABC.mp3"),     QStringLiteral("abd.mp3")};
    for (const QString& n : names)
        touch(root + n);
    const QStringList found = enumerateFolder(root, FileMask(QStringLiteral("*.mp3")));
    // Makes sure no name was lost, since a shorter list could still be in order.
    ASSERT_EQ(found.size(), names.size());
    // Compares each name with all that follow and not just with its neighbour, 153 pairs for 18
    // names, so the order is checked as a whole. The paths share the same beginning, and the names
    // alone decide.
    for (qsizetype i = 0; i < found.size(); ++i)
        for (qsizetype j = i + 1; j < found.size(); ++j)
            EXPECT_LE(found.at(i).compare(found.at(j), Qt::CaseInsensitive), 0)
                << found.at(i).toStdString() << " before " << found.at(j).toStdString();
}
