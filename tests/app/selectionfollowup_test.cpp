// What the window does after the selection, the folder or the mask changed:
// the status counts, the group "Datei Info" and the live example; how names
// get edited in place; and where Tab goes.
#include "config/messagetable.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "mainwindowfixture.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>

namespace {

class SelectionFollowUp : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Eleven songs and a folder "Album" with ten more: twelve entries.
        for (int i = 1; i <= 11; ++i)
            testutil::writeAll(music + QStringLiteral("/song%1.mp3").arg(i), "x");
        testutil::writeAll(music + QStringLiteral("/cover.jpg"), "x");
        album = music + QStringLiteral("/Album");
        QDir().mkpath(album);
        for (int i = 1; i <= 10; ++i)
            testutil::writeAll(album + QStringLiteral("/track%1.mp3").arg(i), "x");
        testutil::writeAll(album + QStringLiteral("/folder.jpg"), "x");
    }

    QRect rectOf(FileListView* list, const QString& name)
    {
        const int row = list->model()->rowOfName(name);
        EXPECT_GE(row, 0) << name.toStdString();
        return list->currentView()->visualRect(list->model()->index(row, 0));
    }
    void click(FileListView* list, const QString& name, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(list->currentView()->viewport(), Qt::LeftButton, mods, rectOf(list, name).center());
    }
    // The entry the group "Datei Info" and the example speak of ("" when cleared).
    std::string shown(TQuillbeck& w)
    {
        const QString example = w.findChild<QLabel*>(QStringLiteral("beispiel1"))->text();
        return example.mid(w.message(msg::Beispiel).size()).toStdString();
    }
    // Whether the list comes to show the folder within a few seconds.
    ::testing::AssertionResult showsFolder(FileListView* list, const QString& folder)
    {
        if (QTest::qWaitFor([&] { return list->directory() == folder; }, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows " << list->directory().toStdString() << ", not "
                                             << folder.toStdString();
    }
    void typeMask(TQuillbeck& w, const char* text)
    {
        auto* box = w.findChild<QComboBox*>(QStringLiteral("Filterbox2"));
        box->lineEdit()->setText(QString::fromLatin1(text));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    QString album;
};

// Any in-place editor open on the view.
bool editorOpen(QAbstractItemView* view)
{
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return true;
    return false;
}

// A click on a selected row that would edit it starts a timer of the view
// for the double-click time (a second click makes it a double click); an
// editor can come only from such a timer still to fire.
bool editPending(QAbstractItemView* view)
{
    const int doubleClick = QApplication::doubleClickInterval();
    for (QObject* o : {static_cast<QObject*>(view), static_cast<QObject*>(view->viewport())})
        for (const QAbstractEventDispatcher::TimerInfo& t : QAbstractEventDispatcher::instance()->registeredTimers(o))
            if (t.interval == doubleClick)
                return true;
    return false;
}

TEST_F(SelectionFollowUp, ClicksNeverEditANameOnlyTheRenameCommandDoes)
{
    auto w = open(music);
    FileListView* list = w->dateienliste();
    QAbstractItemView* view = list->currentView();
    // Checked as soon as the click is handled: no editor, and none on its way.
    const auto settled = [] { return testutil::postedEventsHandled(); };

    click(list, QStringLiteral("song3.mp3"));
    click(list, QStringLiteral("song3.mp3")); // on the selected row
    ASSERT_TRUE(settled());
    EXPECT_FALSE(editPending(view));
    EXPECT_FALSE(list->isEditing());
    click(list, QStringLiteral("song6.mp3"), Qt::ShiftModifier);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(editPending(view)) << "shift-click";
    EXPECT_FALSE(list->isEditing()) << "shift-click";
    EXPECT_FALSE(editorOpen(view));
    EXPECT_EQ(list->selectedCount(), 4);
    click(list, QStringLiteral("song4.mp3"), Qt::ControlModifier);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(editPending(view)) << "ctrl-click";
    EXPECT_FALSE(list->isEditing()) << "ctrl-click";

    // F2 on the list and the menu item edit the first selected entry.
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(list->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(list->isEditing());
    w->command(QStringLiteral("Umbenennen1"))->trigger();
    EXPECT_TRUE(list->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // The tree: a click on the chosen folder only chooses it; F2 edits.
    ShellTree* tree = w->shellTree();
    const QRect folderRect = tree->visualRect(tree->currentIndex());
    tree->setFocus();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, folderRect.center());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, folderRect.center());
    ASSERT_TRUE(testutil::postedEventsHandled());
    EXPECT_FALSE(editPending(tree));
    EXPECT_FALSE(editorOpen(tree));
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_TRUE(editorOpen(tree));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(SelectionFollowUp, CountsFollowFolderMaskAndSelection)
{
    auto w = open(music);
    FileListView* list = w->dateienliste();
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 0 Dateien selektiert"));
    click(list, QStringLiteral("song2.mp3"));
    click(list, QStringLiteral("song4.mp3"), Qt::ShiftModifier);
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 3 Dateien selektiert"));

    // Into the subfolder with a double click. QTest sends a widget only the
    // double-click event; the press and release before it come first, as
    // from the window system, or the view sees no double click on an entry.
    click(list, QStringLiteral("Album"));
    QTest::mouseDClick(list->currentView()->viewport(), Qt::LeftButton, {}, rectOf(list, QStringLiteral("Album")).center());
    ASSERT_TRUE(showsFolder(list, album));
    EXPECT_EQ(w->statusText(), QStringLiteral("10 Dateien / 0 Dateien selektiert"));

    typeMask(*w, "*.* (Alles)");
    EXPECT_EQ(w->statusText(), QStringLiteral("11 Dateien / 0 Dateien selektiert"));
    QTest::keyClick(list->currentView(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->statusText(), QStringLiteral("11 Dateien / 11 Dateien selektiert"));
    click(list, QStringLiteral("track5.mp3"));
    EXPECT_EQ(w->statusText(), QStringLiteral("11 Dateien / 1 Dateien selektiert"));

    // A file appearing on disk counts once the list has re-read its folder.
    testutil::writeAll(album + QStringLiteral("/new.mp3"), "x");
    QTest::keyClick(list->currentView(), Qt::Key_F5);
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 1 Dateien selektiert"));

    w->findChild<QAction*>(QStringLiteral("levelup1"))->trigger();
    ASSERT_TRUE(showsFolder(list, music));
    EXPECT_EQ(w->statusText(), QStringLiteral("13 Dateien / 0 Dateien selektiert"));
}

TEST_F(SelectionFollowUp, InformationAndExampleFollowEveryKindOfSelectionChange)
{
    QFile::setPermissions(music + QStringLiteral("/song3.mp3"), QFileDevice::ReadOwner);
    auto w = open(music);
    FileListView* list = w->dateienliste();
    QAbstractItemView* view = list->currentView();
    QLabel* readOnly = w->label(QStringLiteral("Label24"));
    QSignalSpy info(&w->pageSignals(), &PageSignals::readFileInfoRequested);
    const auto lastInfo = [&] { return info.isEmpty() ? std::string() : info.last().at(0).toString().toStdString(); };
    const auto path = [this](const char* name) -> QString { return music + QLatin1Char('/') + QString::fromLatin1(name); };

    click(list, QStringLiteral("song3.mp3"));
    EXPECT_EQ(shown(*w), "song3.mp3");
    EXPECT_EQ(lastInfo(), path("song3.mp3").toStdString());
    EXPECT_EQ(readOnly->text(), w->message(msg::Schreibgeschuetzt));

    // A range that leaves song3 out shows its clicked end.
    click(list, QStringLiteral("song5.mp3"));
    click(list, QStringLiteral("song7.mp3"), Qt::ShiftModifier);
    EXPECT_FALSE(w->getliste().contains(path("song3.mp3")));
    EXPECT_EQ(shown(*w), "song7.mp3");
    EXPECT_EQ(lastInfo(), path("song7.mp3").toStdString());
    EXPECT_TRUE(readOnly->text().isEmpty());

    // Ctrl-click adds song3, and takes it away again: a selected entry shows.
    click(list, QStringLiteral("song3.mp3"), Qt::ControlModifier);
    EXPECT_EQ(shown(*w), "song3.mp3");
    click(list, QStringLiteral("song3.mp3"), Qt::ControlModifier);
    EXPECT_EQ(shown(*w), "song5.mp3");
    EXPECT_EQ(lastInfo(), path("song5.mp3").toStdString());
    EXPECT_TRUE(readOnly->text().isEmpty());

    // Select all keeps the entry in view; invert empties: everything cleared.
    click(list, QStringLiteral("song6.mp3"));
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shown(*w), "song6.mp3");
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(list->selectedCount(), 0);
    EXPECT_EQ(shown(*w), "");
    EXPECT_TRUE(w->label(QStringLiteral("sizelabel"))->text().isEmpty());
    EXPECT_EQ(w->label(QStringLiteral("Label22"))->text(), w->message(msg::KeinTagGefunden));

    // Invert from a partial selection shows an entry that is now selected.
    click(list, QStringLiteral("song6.mp3"));
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(list->selectedCount(), 11);
    EXPECT_EQ(shown(*w), "Album"); // the first entry that became selected

    // A refresh reads the selected entry again: the read-only mark stays.
    click(list, QStringLiteral("song3.mp3"));
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(shown(*w), "song3.mp3");
    EXPECT_EQ(readOnly->text(), w->message(msg::Schreibgeschuetzt));
    // ... and lets go of it when it is gone.
    QFile::setPermissions(path("song3.mp3"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::remove(path("song3.mp3")));
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(list->selectedCount(), 0);
    EXPECT_EQ(shown(*w), "");
    EXPECT_TRUE(readOnly->text().isEmpty());

    // A new mask empties the selection and so the group.
    click(list, QStringLiteral("song4.mp3"));
    EXPECT_EQ(shown(*w), "song4.mp3");
    typeMask(*w, "*.jpg");
    EXPECT_EQ(list->selectedCount(), 0);
    EXPECT_EQ(shown(*w), "");

    // Another folder too.
    typeMask(*w, "*.mp3 (Mp3's)");
    click(list, QStringLiteral("song4.mp3"));
    EXPECT_EQ(shown(*w), "song4.mp3");
    ASSERT_TRUE(w->showFolder(album));
    ASSERT_TRUE(showsFolder(list, album));
    EXPECT_EQ(shown(*w), "");
    click(list, QStringLiteral("track2.mp3"));
    EXPECT_EQ(lastInfo(), QString(album + QStringLiteral("/track2.mp3")).toStdString());
}

TEST_F(SelectionFollowUp, TabFollowsTreeMaskListAndThePageRowByRow)
{
    auto w = open(music);
    const QStringList expected{
        QStringLiteral("ShellTree1"),    QStringLiteral("Filterbox2"),     QStringLiteral("dateienliste_details"),
        // the rename actions, row by row across both columns
        QStringLiteral("entfernen"),     QStringLiteral("wasentfernen"),   QStringLiteral("inwasandern"),
        QStringLiteral("kuerzen"),       QStringLiteral("loeschen"),       QStringLiteral("first_every"),
        QStringLiteral("wasloeschen"),   QStringLiteral("durchloeschen"),  QStringLiteral("cutspaces"),
        QStringLiteral("entklammern"),   QStringLiteral("wasentklammern"), QStringLiteral("woentklammern"),
        QStringLiteral("zweistellig"),   QStringLiteral("insertspace"),    QStringLiteral("wasinsertspace"),
        QStringLiteral("tauschen"),      QStringLiteral("zeichenloeschen"), QStringLiteral("woloeschen"),
        QStringLiteral("anzahlzeichen"), QStringLiteral("wasmachen"),      QStringLiteral("addieren"),
        QStringLiteral("increment"),     QStringLiteral("teileleer"),      QStringLiteral("wasteileleer"),
        QStringLiteral("groupname"),     QStringLiteral("gkschreibung"),   QStringLiteral("wiegross"),
        QStringLiteral("Ok"),            QStringLiteral("rekursiv"),
    };
    w->shellTree()->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "after " << visited.join(QLatin1Char(' ')).toStdString();
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
}

TEST_F(SelectionFollowUp, TheWindowFitsASmallScreenAroundTheFixedPane)
{
    auto w = open(music);
    // The operation pane keeps its fixed size; the rest gives way.
    EXPECT_EQ(w->operationPages()->size(), QSize(590, 204));
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("Panel2"))->height(), 206);
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    EXPECT_LE(least.width(), 800);
    EXPECT_LE(least.height(), 600);

    // Long texts in the status bar do not push the window wider.
    w->showStatusText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(w->minimumSizeHint().expandedTo(w->minimumSize()).width(), least.width());

    // Shrunk to it, each choice box of the rename actions is as wide as its
    // longest item needs.
    w->resize(least);
    ASSERT_TRUE(testutil::postedEventsHandled()); // the layout is redone from a posted request
    for (QComboBox* box : w->tabSheet(QStringLiteral("TabSheet3"))->findChildren<QComboBox*>())
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
}

} // namespace
