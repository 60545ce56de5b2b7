// New folders, paste and the clipboard formats of the file list: nothing is
// ever replaced.
#include "config/appfolder.h"
#include "filelist/fileoperations.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

// Runs the folder, paste and clipboard functions on temporary folders and on hand-written
// clipboard data, and checks the outcome on disk or byte by byte. Creating and pasting share one
// rule: a taken name gets a number from 2 upwards, and what held the name stays as it was. The
// clipboard tests go both ways, from paths to the formats other programs read and from those
// formats back to paths and the cut flag. Failures come back as values, an empty path with an
// error text or a list with an entry for the refused source.
TEST(NewFolder, TakenNamesGetTheNextNumber)
{
    QTemporaryDir tmp;
    const QString root = withBackslash(tmp.path());
    const QString base = QStringLiteral("Neuer Ordner");
    QString error;
    EXPECT_EQ(createNewFolder(tmp.path(), base, &error), root + base);
    // The first folder carries no number, so the second one starts at 2.
    EXPECT_EQ(createNewFolder(tmp.path(), base, &error), root + base + QStringLiteral(" (2)"));
    // A file holding the next name counts as taken as well.
    testutil::writeAll(root + base + QStringLiteral(" (3)"), "f");
    EXPECT_EQ(createNewFolder(tmp.path(), base, &error), root + base + QStringLiteral(" (4)"));
    EXPECT_TRUE(QFileInfo(root + base + QStringLiteral(" (4)")).isDir());
    EXPECT_TRUE(QFileInfo(root + base + QStringLiteral(" (3)")).isFile());
}

// The proc file system lets nobody create folders, not even root, so this fails whatever user runs
// the test.
TEST(NewFolder, UnwritableFolderReportsAnError)
{
    QString error;
    EXPECT_TRUE(createNewFolder(QStringLiteral("/proc/self"), QStringLiteral("x"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(Paste, CopiesNeverReplaceAndCutMoves)
{
    QTemporaryDir tmp;
    // The expected paths are plain concatenations, so withBackslash has to leave a separator at
    // the end of the folder.
    const QString src = withBackslash(tmp.path()) + QStringLiteral("src/");
    const QString dst = withBackslash(tmp.path()) + QStringLiteral("dst");
    testutil::writeAll(src + QStringLiteral("song.mp3"), "new");
    testutil::writeAll(src + QStringLiteral("album/track.mp3"), "t");
    // The same name with other bytes: "old" and "new" tell afterwards which file ended up under
    // which name.
    testutil::writeAll(dst + QStringLiteral("/song.mp3"), "old");

    // An empty result means that no source failed. The number goes before the extension, giving
    // "song (2).mp3", while the folder finds its name free and keeps it.
    EXPECT_TRUE(pasteInto(dst, {{src + QStringLiteral("song.mp3"), src + QStringLiteral("album")}, false}).isEmpty());
    EXPECT_EQ(testutil::readAll(dst + QStringLiteral("/song.mp3")), "old");
    EXPECT_EQ(testutil::readAll(dst + QStringLiteral("/song (2).mp3")), "new");
    EXPECT_EQ(testutil::readAll(dst + QStringLiteral("/album/track.mp3")), "t");
    EXPECT_TRUE(QFileInfo::exists(src + QStringLiteral("song.mp3")));

    // The copy above left an "album" in the target, so the moved folder becomes "album (2)" and is
    // not merged into it.
    EXPECT_TRUE(pasteInto(dst, {{src + QStringLiteral("album")}, true}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(src + QStringLiteral("album")));
    EXPECT_EQ(testutil::readAll(dst + QStringLiteral("/album (2)/track.mp3")), "t");
}

TEST(Paste, FolderIntoItselfAndMissingSourcesAreRefused)
{
    QTemporaryDir tmp;
    const QString a = withBackslash(tmp.path()) + QStringLiteral("a");
    testutil::writeAll(a + QStringLiteral("/inner/f.mp3"), "f");
    // The target lies inside the source, so a recursive copy would keep finding its own output.
    EXPECT_EQ(pasteInto(a + QStringLiteral("/inner"), {{a}, false}).size(), 1);
    EXPECT_EQ(pasteInto(a, {{a + QStringLiteral("/nothing.mp3")}, false}).size(), 1);
    // Neither refusal may leave anything behind: a half-made copy of the folder would show up next
    // to f.mp3.
    EXPECT_EQ(QDir(a + QStringLiteral("/inner")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("f.mp3")});
}

// The bytes file managers put on the clipboard and expect from it:
// text/uri-list by RFC 2483 (percent-encoded URIs, each line ending in CRLF)
// and GNOME's list (the verb, then one URI a line).
TEST(Clipboard, FileManagersGetTheirOwnBytes)
{
    // Both names need escaping: the space becomes %20, "ä" its two UTF-8 bytes %C3%A4, and the
    // percent sign %25. A bare percent sign would be read as the start of an escape on the way
    // back.
    const QStringList paths{QStringLiteral("/music/a b.mp3"), QString::fromUtf8("/music/ä%.mp3")};
    const QByteArray uris = "file:///music/a%20b.mp3\r\nfile:///music/%C3%A4%25.mp3\r\n";
    const struct {
        bool cut;
        QByteArray gnome;
        QByteArray kde;
    } cases[] = {
        {false, "copy\nfile:///music/a%20b.mp3\nfile:///music/%C3%A4%25.mp3", "0"},
        {true, "cut\nfile:///music/a%20b.mp3\nfile:///music/%C3%A4%25.mp3", "1"},
    };
    for (const auto& c : cases) {
        // The caller owns the returned object, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(clipboardData(paths, c.cut));
        EXPECT_EQ(data->data(QStringLiteral("text/uri-list")), uris);
        EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")), c.gnome);
        EXPECT_EQ(data->data(QStringLiteral("application/x-kde-cutselection")), c.kde);

        // What a file manager offers, written by hand, reads back the same.
        QMimeData fromNautilus;
        // The added line end must not read back as a third, empty path. The list from
        // clipboardData has none after its last URI.
        fromNautilus.setData(QStringLiteral("x-special/gnome-copied-files"), c.gnome + "\n");
        const ClipboardFiles gnome = clipboardFiles(&fromNautilus);
        EXPECT_EQ(gnome.paths, paths);
        EXPECT_EQ(gnome.cut, c.cut);
        QMimeData fromDolphin;
        fromDolphin.setData(QStringLiteral("text/uri-list"), uris);
        // A plain URI list has no place for the verb, so whether the files were cut comes from
        // this second format.
        fromDolphin.setData(QStringLiteral("application/x-kde-cutselection"), c.kde);
        const ClipboardFiles kde = clipboardFiles(&fromDolphin);
        EXPECT_EQ(kde.paths, paths);
        EXPECT_EQ(kde.cut, c.cut);
    }
}

TEST(Clipboard, FormatsOfFileManagersRoundTrip)
{
    const QStringList paths{QStringLiteral("/music/a b.mp3"), QStringLiteral("/music/ä.mp3")};
    for (bool cut : {false, true}) {
        std::unique_ptr<QMimeData> data(clipboardData(paths, cut));
        const ClipboardFiles back = clipboardFiles(data.get());
        EXPECT_EQ(back.paths, paths);
        EXPECT_EQ(back.cut, cut);

        // A file manager that offers only its own list.
        QMimeData gnomeOnly;
        // Without a URI list both the paths and the cut flag have to come from this one format,
        // the flag from its first line.
        gnomeOnly.setData(QStringLiteral("x-special/gnome-copied-files"),
                          data->data(QStringLiteral("x-special/gnome-copied-files")));
        const ClipboardFiles fromGnome = clipboardFiles(&gnomeOnly);
        EXPECT_EQ(fromGnome.paths, paths);
        EXPECT_EQ(fromGnome.cut, cut);
    }
    QMimeData web;
    // A web address names no local file, so it yields no paths, just as a missing clipboard object
    // does.
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.mp3"))});
    EXPECT_TRUE(clipboardFiles(&web).paths.isEmpty());
    EXPECT_TRUE(clipboardFiles(nullptr).paths.isEmpty());
}
