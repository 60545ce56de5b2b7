// "Löschen" in the window: entries of the file list and the folder of the
// tree go to the desktop's trash on real files, after a confirmation.
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "mainwindowfixture.h"
#include "xdghome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace {

// Answers every message box that comes up with the button, keeping its text.
class BoxAnswers {
public:
    // A box run with exec() blocks the test in a nested event loop, so the answer has to come from
    // a timer, which that loop still serves. Create the object before the action that opens the
    // box; leaving its scope stops the timer.
    explicit BoxAnswers(QMessageBox::StandardButton button)
    {
        timer_.callOnTimeout([this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No box is up yet, or another modal widget is: the next tick looks again.
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            // A box without the wanted button, such as a plain message, is closed through OK so
            // that the test does not hang. Its text is kept too, so checks on texts notice it.
            QAbstractButton* b = box->button(button);
            (b ? b : box->button(QMessageBox::Ok))->click();
        });
        timer_.start(10);
    }
    QStringList texts;

private:
    QTimer timer_;
};

class DeleteToTrash : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base goes first, as the lines below build on music.
        MainWindowFixture::SetUp();
        // Each file holds its own relative name as content, so a file found in the trash shows
        // which one it was.
        for (const char* name : {"a song.mp3", "b.mp3", "c.mp3", "Album/track.mp3"})
            testutil::writeAll(music + QLatin1Char('/') + QString::fromUtf8(name), name);
        album = music + QStringLiteral("/Album");
    }
    QString trash(const char* rel) const { return home.dataHome() + QStringLiteral("/Trash/") + QString::fromUtf8(rel); }
    QStringList inMusic() const { return QDir(music).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }
    // The trash's record of where an entry came from, percent-encoded as
    // the desktop reads it.
    QByteArray trashedFrom(const QString& path) const
    {
        // Stops in front of the date, which differs with each run, so callers compare with
        // startsWith. Slashes stay as they are, while a space is encoded: "/a song.mp3" becomes
        // "/a%20song.mp3".
        return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(path, "/") + "\nDeletionDate=";
    }
    // Opens the context menu at a point of a view and chooses "Löschen" as a
    // user would: the menu closes, then the command runs.
    void deleteFromMenuAt(QWidget* viewport, const QPoint& at)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = nullptr;
        // The menu may come up only after sendEvent has returned, hence the wait of up to 5
        // seconds. A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
        QAction* command = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Löschen"))
                command = a;
        ASSERT_NE(command, nullptr);
        // Return triggers the active action, so the command has to be made active first.
        menu->setActiveAction(command);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    XdgHome home;
    QString album;
};

TEST_F(DeleteToTrash, FileListEntriesGoToTheTrashOnlyWhenConfirmed)
{
    auto w = open(music);
    FileListView* list = w->dateienliste();
    const QString song = music + QStringLiteral("/a song.mp3");
    list->selectRow(list->model()->rowOfName(QStringLiteral("a song.mp3")));
    {
        // Lives only for this block, so that its No cannot answer the boxes of the next one.
        BoxAnswers no(QMessageBox::No);
        QTest::keyClick(list->currentView(), Qt::Key_Delete);
        // Compared without waiting: the box has to be opened and answered within the key press.
        EXPECT_EQ(no.texts, QStringList{QStringLiteral("Soll \"a song.mp3\" in den Papierkorb verschoben werden?")});
    }
    EXPECT_TRUE(QFile::exists(song));
    // After a No not even the trash's "files" folder has been created.
    EXPECT_FALSE(QFile::exists(trash("files")));

    {
        BoxAnswers yes(QMessageBox::Yes);
        QTest::keyClick(list->currentView(), Qt::Key_Delete);
        // Exactly one box, the question: a message about a failure would make it two.
        EXPECT_EQ(yes.texts.size(), 1);
    }
    EXPECT_EQ(inMusic(), (QStringList{QStringLiteral("Album"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}));
    // A negative row means that the model has no entry of that name.
    EXPECT_LT(list->model()->rowOfName(QStringLiteral("a song.mp3")), 0) << "the list shows what is left";
    EXPECT_EQ(testutil::readAll(trash("files/a song.mp3")), "a song.mp3");
    EXPECT_TRUE(testutil::readAll(trash("info/a song.mp3.trashinfo")).startsWith(trashedFrom(song)))
        << testutil::readAll(trash("info/a song.mp3.trashinfo")).constData();

    // Two at once, from the entry's context menu.
    list->clearSelection();
    // The second selectRow adds to the first, so both entries are selected; the question below
    // counts 2.
    list->selectRow(list->model()->rowOfName(QStringLiteral("b.mp3")));
    list->selectRow(list->model()->rowOfName(QStringLiteral("c.mp3")));
    {
        BoxAnswers yes(QMessageBox::Yes);
        // The row is looked up anew, since removing "a song.mp3" moved the entries behind it.
        const QModelIndex c = list->model()->index(list->model()->rowOfName(QStringLiteral("c.mp3")), 0);
        // The click hits only c.mp3, yet the command has to take the whole selection, b.mp3
        // included.
        deleteFromMenuAt(list->currentView()->viewport(), list->currentView()->visualRect(c).center());
        EXPECT_EQ(yes.texts,
                  QStringList{QStringLiteral("Sollen diese 2 Elemente in den Papierkorb verschoben werden?")});
    }
    EXPECT_EQ(inMusic(), QStringList{QStringLiteral("Album")});
    for (const char* name : {"b.mp3", "c.mp3"}) {
        EXPECT_EQ(testutil::readAll(trash("files/") + QString::fromUtf8(name)), name);
        EXPECT_TRUE(testutil::readAll(trash("info/") + QString::fromUtf8(name) + QStringLiteral(".trashinfo"))
                        .startsWith(trashedFrom(music + QLatin1Char('/') + QString::fromUtf8(name))));
    }
}

TEST_F(DeleteToTrash, TheTreesFolderGoesToTheTrashAndTheWindowMovesUp)
{
    auto w = open(album);
    ShellTree* tree = w->shellTree();
    // cleanPath drops a trailing slash, which album does not have.
    ASSERT_EQ(QDir::cleanPath(tree->currentFolder()), album);
    {
        BoxAnswers no(QMessageBox::No);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Delete);
        EXPECT_EQ(no.texts, QStringList{QStringLiteral("Soll \"Album\" in den Papierkorb verschoben werden?")});
    }
    EXPECT_TRUE(QFile::exists(album + QStringLiteral("/track.mp3")));

    {
        BoxAnswers yes(QMessageBox::Yes);
        // The current item is the folder the window was opened on, so the menu is opened over
        // "Album".
        deleteFromMenuAt(tree->viewport(), tree->visualRect(tree->currentIndex()).center());
        EXPECT_EQ(yes.texts.size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(album));
    // The folder moves as a whole: its track lies below it in the trash, and the record checked
    // next is the folder's own.
    EXPECT_EQ(testutil::readAll(trash("files/Album/track.mp3")), "Album/track.mp3");
    EXPECT_TRUE(testutil::readAll(trash("info/Album.trashinfo")).startsWith(trashedFrom(album)));
    // With its folder gone, the file list has to show the parent, whose other entries are
    // untouched.
    EXPECT_EQ(QDir::cleanPath(w->dateienliste()->directory()), music);
    EXPECT_EQ(inMusic(), (QStringList{QStringLiteral("a song.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")}));
}

} // namespace
