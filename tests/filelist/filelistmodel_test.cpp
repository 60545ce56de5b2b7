// The file list's entries: mask, folders, order, marking of long names,
// in-place rename, and the level-up path of the drive bar.
#include "config/appfolder.h"
#include "filelist/ui/drivebar.h"
#include "filelist/ui/filelistmodel.h"
#include "testutil.h"

#include <QColor>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lists the names in row order, so one comparison checks content and sorting together.
QStringList names(const FileListModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.fileName(r);
    return out;
}

// A temporary folder filled with small files, removed again with this object. An entry like
// "zdir/x" is there for the sake of its folder.
struct Folder {
    QTemporaryDir tmp;
    // Must stay below tmp, whose path it uses while the members are initialised.
    QString root = withBackslash(tmp.path());
    explicit Folder(const QStringList& files)
    {
        for (const QString& f : files)
            testutil::writeAll(root + f, "x");
    }
};

} // namespace

// The default mask leaves out cover.jpg but not the hidden file. Natural order compares digits as
// numbers, which puts track10 after Track2.
TEST(FileListModel, MaskFoldersAndOrder)
{
    Folder f({QStringLiteral("track10.mp3"), QStringLiteral("Track2.MP3"), QStringLiteral("track1.mp3"),
              QStringLiteral(".hidden.mp3"), QStringLiteral("cover.jpg"), QStringLiteral("zdir/x"),
              QStringLiteral("Adir/y")});
    FileListModel m;
    m.setDirectory(f.tmp.path());
    // Folders first, then names in natural order without regard to case.
    EXPECT_EQ(names(m), (QStringList{QStringLiteral("Adir"), QStringLiteral("zdir"), QStringLiteral(".hidden.mp3"),
                                     QStringLiteral("track1.mp3"), QStringLiteral("Track2.MP3"),
                                     QStringLiteral("track10.mp3")}));
    EXPECT_TRUE(m.isFolder(0));
    // Rows count folders too: two of them and the hidden file come before track1.mp3 in row 3.
    EXPECT_EQ(m.filePath(3), f.root + QStringLiteral("track1.mp3"));

    // Each setting takes effect on the folder already loaded. Without the 2 folders 4 of the 6
    // rows remain, and the mask for everything brings in cover.jpg as the fifth.
    m.setShowFolders(false);
    EXPECT_EQ(m.rowCount(), 4);
    m.setMask(FileMask(QStringLiteral("*.*")));
    EXPECT_EQ(m.rowCount(), 5);
    // The question mark stands for one character and the brackets for one out of a set, so
    // cover.jpg fits.
    m.setMask(FileMask(QStringLiteral("c?ver.[jp]pg")));
    EXPECT_EQ(names(m), QStringList{QStringLiteral("cover.jpg")});
}

TEST(FileListModel, NamesLongerThan64CharactersAreMarked)
{
    // The extension counts towards the length: 60 + 4 gives 64, which is still allowed, and 61 + 4
    // gives 65.
    const QString name64 = QString(60, QLatin1Char('a')) + QStringLiteral(".mp3");
    const QString name65 = QString(61, QLatin1Char('b')) + QStringLiteral(".mp3");
    Folder f({name64, name65});
    FileListModel m;
    m.setDirectory(f.tmp.path());
    m.setLongNameColor(QColor(255, 0, 0));
    const int r64 = m.rowOfName(name64), r65 = m.rowOfName(name65);
    EXPECT_FALSE(m.data(m.index(r64, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m.data(m.index(r65, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // An invalid colour switches the marking off.
    m.setLongNameColor(QColor());
    EXPECT_FALSE(m.data(m.index(r65, 0), Qt::ForegroundRole).isValid());
}

TEST(FileListModel, DetailColumns)
{
    Folder f({QStringLiteral("a.mp3")});
    // Writes over the file's single byte, and has to come before the file is made read-only. Sizes
    // are rounded up to whole KB, so 1025 bytes show as 2 KB.
    testutil::writeAll(f.root + QStringLiteral("a.mp3"), QByteArray(1025, 'x'));
    // Without write permission the attribute column shows R.
    QFile::setPermissions(f.root + QStringLiteral("a.mp3"), QFileDevice::ReadOwner);
    FileListModel m;
    m.setDirectory(f.tmp.path());
    QStringList headers;
    for (int c = 0; c < m.columnCount(); ++c)
        headers << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Typ"),
                                    QStringLiteral("Geändert am"), QStringLiteral("Attribute")}));
    EXPECT_EQ(m.data(m.index(0, FileListModel::SizeColumn), Qt::DisplayRole).toString(), QStringLiteral("2 KB"));
    EXPECT_EQ(m.data(m.index(0, FileListModel::AttributesColumn), Qt::DisplayRole).toString(), QStringLiteral("R"));
    // Zero stays 0 KB, while a single byte already counts as 1. For 2,000,000 bytes the division
    // by 1024 gives about 1953.1, rounded up to 1954 and written with a dot between the thousands.
    for (auto [bytes, text] : {std::pair{0, "0 KB"}, std::pair{1, "1 KB"}, std::pair{1024, "1 KB"},
                               std::pair{2'000'000, "1.954 KB"}})
        EXPECT_EQ(abbreviatedSize(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(FileListModel, RenameInPlaceNeverReplacesAndKeepsTheListSorted)
{
    Folder f({QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
    // Gives the target a content of its own, so replacing it would be noticed.
    testutil::writeAll(f.root + QStringLiteral("b.mp3"), "keep me");
    FileListModel m;
    m.setDirectory(f.tmp.path());
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable)); // no rename function yet
    // QFile::rename refuses a target that exists and returns false. The reason goes back through
    // the error parameter.
    m.setRenameFunction([](const QString& from, const QString& to, QString* error) {
        QFile file(from);
        if (file.rename(to))
            return true;
        *error = file.errorString();
        return false;
    });
    // Set up before the attempt, since a spy records just the signals sent after its creation.
    QSignalSpy failed(&m, &FileListModel::renameFailed);
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("b.mp3"), Qt::EditRole));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(testutil::readAll(f.root + QStringLiteral("b.mp3")), "keep me");
    // A name with a separator would move the file to another folder, so it is refused.
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("sub/x.mp3"), Qt::EditRole));

    QSignalSpy renamed(&m, &FileListModel::renamed);
    EXPECT_TRUE(m.setData(m.index(0, 0), QStringLiteral("c.mp3"), Qt::EditRole));
    ASSERT_EQ(renamed.count(), 1);
    // The second argument of the signal is the full new path.
    EXPECT_EQ(renamed.at(0).at(1).toString(), f.root + QStringLiteral("c.mp3"));
    m.sort(0, Qt::AscendingOrder);
    // The file in the first row became c.mp3 and now belongs behind b.mp3.
    EXPECT_EQ(names(m), (QStringList{QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}));
}

// The result keeps its trailing slash. One at the end of the input makes no difference, so
// "/music/album" and "/music/album/" both give "/music/", and the root gives itself.
TEST(LevelUp, RemovesTheLastComponentAndStopsAtTheRoot)
{
    const struct {
        const char* path;
        const char* up;
    } cases[] = {{"/music/album", "/music/"}, {"/music", "/"}, {"/", "/"}, {"/music/album/", "/music/"}};
    for (const auto& c : cases)
        EXPECT_EQ(levelUpPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.up)) << c.path;
}
