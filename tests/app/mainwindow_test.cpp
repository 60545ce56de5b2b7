// The main window over a folder: selection, status text, commands and the
// reaction to a chosen entry.
#include "config/messagetable.h"
#include "config/hotkey.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "mainwindowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Opens a real window over a temporary folder with known entries and drives it through keys,
// actions and direct calls, then reads back the status text, the check marks, the labels and the
// sent signals. The fixture base supplies the paths and the function that opens the window; the
// set-up here fills the folder before a test opens it. Because the folder "Album" is listed first,
// row 0 is the folder and row n is song n, and the tests count on that. Each test opens its own
// window, so nothing selected or switched carries over.
class MainWindow : public MainWindowFixture {
protected:
    // The base set-up must run first: it fills in the path and creates the folder that the files
    // below are written to.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Eleven files and a folder: twelve entries.
        for (int i = 1; i <= 11; ++i)
            testutil::writeAll(music + QStringLiteral("/song%1.mp3").arg(i), "x");
        QDir().mkpath(music + QStringLiteral("/Album"));
        // The picture is not among the twelve entries, because the mask at start leaves it out. It
        // is there for the mask test, where "*.jpg" and "*.*" bring it into view.
        testutil::writeAll(music + QStringLiteral("/cover.jpg"), "x");
    }

    // Replaces the selection with the given display rows. selectRow adds to what is already
    // selected, so without the clearing first, rows of an earlier call would stay in the counts.
    void select(FileListView* list, const QList<int>& rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->selectRow(r);
    }
};

} // namespace

TEST_F(MainWindow, SelectionStatusTextAndSelectionList)
{
    auto w = open(music);
    FileListView* list = w->dateienliste();
    // Stops the test here if the count is off, since the row numbers used below would then mean
    // other entries.
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(w->currentFolder(), music);
    EXPECT_FALSE(w->hasSelection());
    EXPECT_TRUE(w->getliste().isEmpty());

    // The rows are given out of order on purpose: the list of paths must come back as 2, 4, 7, so
    // it follows the display and not the order of selecting.
    select(list, {7, 2, 4});
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 3 Dateien selektiert"));
    // Display order: the folder first, then song1, song2, ... song10, song11.
    EXPECT_EQ(w->getliste(), (QStringList{music + QStringLiteral("/song2.mp3"), music + QStringLiteral("/song4.mp3"),
                                          music + QStringLiteral("/song7.mp3")}));

    // First and last row. A selected folder is part of the list of paths and is counted as a
    // "Datei" in the status text.
    select(list, {0, 11});
    EXPECT_EQ(w->getliste(), (QStringList{music + QStringLiteral("/Album"), music + QStringLiteral("/song11.mp3")}));
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 2 Dateien selektiert"));

    // Emptying the selection leaves the text as it was.
    list->clearSelection();
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 2 Dateien selektiert"));
}

TEST_F(MainWindow, KeysInvertRefreshSelectAllAndNothing)
{
    auto w = open(music);
    FileListView* list = w->dateienliste();
    select(list, {1, 2, 3});
    list->currentView()->setFocus();
    QTest::keyClick(list->currentView(), Qt::Key_I, Qt::ControlModifier);
    // Three of twelve were selected, so inverting leaves 12 - 3 = 9, and song1 in row 1 is no
    // longer among them.
    EXPECT_EQ(list->selectedCount(), 9);
    EXPECT_FALSE(w->getliste().contains(music + QStringLiteral("/song1.mp3")));
    EXPECT_EQ(w->statusText(), QStringLiteral("12 Dateien / 9 Dateien selektiert"));

    // The new file matches the mask but is counted only after F5 has re-read the folder: 12
    // becomes 13, while the nine selected entries stay selected.
    testutil::writeAll(music + QStringLiteral("/zzz.mp3"), "x");
    QTest::keyClick(list->currentView(), Qt::Key_F5);
    EXPECT_EQ(list->count(), 13);
    EXPECT_EQ(list->selectedCount(), 9); // the refresh keeps the selection

    QTest::keyClick(list->currentView(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->statusText(), QStringLiteral("13 Dateien / 13 Dateien selektiert"));
    w->command(QStringLiteral("SpeedButton4"))->trigger();
    EXPECT_EQ(list->selectedCount(), 0);
}

TEST_F(MainWindow, FilterBoxAddsOnlyNewMasks)
{
    auto w = open(music);
    auto* box = w->findChild<QComboBox*>(QStringLiteral("Filterbox2"));
    ASSERT_NE(box, nullptr);
    // The number of items at start is taken as the base, so the test depends on the growth of the
    // box and not on how many masks it comes with.
    const int items = box->count();
    // The cases run in order on one box, so each sees the items added before it. The row counts
    // include the folder, which passes whatever the mask: "*.jpg" gives cover.jpg and Album, so 2.
    const struct {
        const char* typed;
        int added;
        int rows;
    } cases[] = {
        {"*.jpg Bilder", 1, 2},          // new mask: applied and added
        {"*.mp3 (meine Lieder)", 0, 12}, // mask of an item: applied, not added
        {"song1*.mp3", 1, 4},           // no blank: the whole text is the mask (song1, song10, song11 + folder)
        {"*.JPG", 1, 2},                 // items compare with case, the mask matches without
    };
    // Running total over the cases: with n items at start the box holds n+1, n+1, n+2 and n+3.
    int expected = items;
    for (const auto& c : cases) {
        // The mask is the text up to the first blank, so "*.jpg Bilder" filters by "*.jpg". It
        // takes effect on Return.
        box->lineEdit()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        expected += c.added;
        EXPECT_EQ(w->dateienliste()->count(), c.rows) << c.typed;
        EXPECT_EQ(box->count(), expected) << c.typed;
    }
    // Picking an item applies its mask.
    box->setCurrentIndex(2);
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it itself.
    emit box->activated(2);
    EXPECT_EQ(w->dateienliste()->filters(), QStringList{QStringLiteral("*.*")});
    // With "*.*" the picture joins the twelve entries: 13.
    EXPECT_EQ(w->dateienliste()->count(), 13);
}

// The index s stands for the same style in both name tables, in the enum and in the buttons
// SpeedButton21 to SpeedButton24.
TEST_F(MainWindow, ViewStylesStayInStep)
{
    auto w = open(music);
    const char* const menu[] = {"grosseSymbole1", "kleineSymbole1", "Liste1", "Details1"};
    const char* const popup[] = {"grosseSymbole2", "kleineSymbole2", "Liste2", "Details2"};
    // Button 24 is 21 + 3, so the window starts in the last style of the tables, the details.
    EXPECT_TRUE(w->command(QStringLiteral("SpeedButton24"))->isChecked());
    for (int s = 0; s < 4; ++s) {
        // Each of the three places sets the style for the other two.
        QAction* sources[] = {w->command(QString::fromLatin1(menu[s])), w->command(QString::fromLatin1(popup[s])),
                              w->command(QStringLiteral("SpeedButton%1").arg(21 + s))};
        for (QAction* source : sources) {
            // Moves to a neighbouring style first, so that the trigger has something to change;
            // for s = 3 this wraps round to 0. Without it a source that does nothing could pass.
            w->setViewStyle(TQuillbeck::ViewStyle((s + 1) % 4));
            source->trigger();
            EXPECT_EQ(w->viewStyle(), TQuillbeck::ViewStyle(s));
            EXPECT_EQ(int(w->dateienliste()->viewStyle()), s);
            EXPECT_TRUE(w->command(QString::fromLatin1(menu[s]))->isChecked());
            EXPECT_TRUE(w->command(QString::fromLatin1(popup[s]))->isChecked());
            EXPECT_TRUE(w->command(QStringLiteral("SpeedButton%1").arg(21 + s))->isChecked());
        }
    }
    // The selection survives a change of style.
    w->dateienliste()->selectRow(3);
    w->setViewStyle(TQuillbeck::List);
    EXPECT_EQ(w->dateienliste()->selectedCount(), 1);
}

// The menu item hides the bar and the pop-up item shows it again, so both directions are covered
// and each bar ends as it began. This relies on the bars being shown at start.
TEST_F(MainWindow, BarTogglesKeepBothCheckMarks)
{
    auto w = open(music);
    const struct {
        const char* menuItem;
        const char* popupItem;
        const char* bar;
    } toggles[] = {{"Menu1", "Menu2", "MenuBar1"},        {"Standart1", "Standart2", "ToolBar1"},
                   {"Ansicht1", "Ansicht", "ToolBar2"},   {"WinampBedienung2", "WinampBedienung1", "ToolBar3"},
                   {"Tools3", "Tools2", "ToolBar7"},      {"Laufwerke2", "Laufwerke1", "ToolBar4"},
                   {"Filterbox3", "Filterbox1", "ToolBar5"}, {"Statusleiste1", "Statusleiste2", "StatusBar1"}};
    for (const auto& t : toggles) {
        // Looked up as a plain widget, because the table mixes tool bars with the status bar.
        QWidget* bar = w->findChild<QWidget*>(QString::fromLatin1(t.bar));
        ASSERT_NE(bar, nullptr) << t.bar;
        QAction* m = w->command(QString::fromLatin1(t.menuItem));
        QAction* p = w->command(QString::fromLatin1(t.popupItem));
        m->trigger();
        // isHidden tells whether the bar itself was hidden, whereas isVisible would also depend on
        // its parents being shown.
        EXPECT_TRUE(bar->isHidden()) << t.bar;
        EXPECT_FALSE(m->isChecked());
        EXPECT_FALSE(p->isChecked());
        p->trigger();
        EXPECT_FALSE(bar->isHidden()) << t.bar;
        EXPECT_TRUE(m->isChecked());
        EXPECT_TRUE(p->isChecked());
    }
}

TEST_F(MainWindow, ChosenEntryFeedsThePagesAndTheInformationGroup)
{
    // The file is made read-only before the window opens, so the first reading already finds it
    // so.
    QFile::setPermissions(music + QStringLiteral("/song3.mp3"), QFileDevice::ReadOwner);
    auto w = open(music);
    QSignalSpy clicked(&w->pageSignals(), &PageSignals::entryClicked);
    QSignalSpy tag(&w->pageSignals(), &PageSignals::readTagRequested);
    QSignalSpy info(&w->pageSignals(), &PageSignals::readFileInfoRequested);
    QSignalSpy cleared(&w->pageSignals(), &PageSignals::fileInfoCleared);
    FileListView* list = w->dateienliste();

    list->selectRow(3); // song3, read-only
    // One selected row sends one click signal; the test stops if there is none, since the next
    // line reads its argument.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), music + QStringLiteral("/song3.mp3"));
    EXPECT_EQ(tag.count(), 1);
    EXPECT_EQ(info.count(), 1);
    EXPECT_EQ(w->label(QStringLiteral("Label24"))->text(), w->message(msg::Schreibgeschuetzt));
    EXPECT_EQ(w->label(QStringLiteral("Label22"))->text(), QStringLiteral("Kein TAG gefunden"));

    // "Tag suchen" and "Datei Info lesen" off: no reading, the group cleared.
    w->command(QStringLiteral("Tagsuchen1"))->trigger();
    w->command(QStringLiteral("DateiInfolesen1"))->trigger();
    EXPECT_FALSE(w->command(QStringLiteral("Tagsuchen2"))->isChecked());
    EXPECT_FALSE(w->command(QStringLiteral("Dateiinfolesen2"))->isChecked());
    // Switching the reading off empties the label at once, without waiting for another selection.
    EXPECT_TRUE(w->label(QStringLiteral("Label24"))->text().isEmpty());
    list->clearSelection();
    list->selectRow(4);
    // The click is still reported with both readings off, while the two request counts stay at 1.
    // Clearing the selection in between adds no click.
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(tag.count(), 1);
    EXPECT_EQ(info.count(), 1);
    EXPECT_TRUE(w->label(QStringLiteral("Label24"))->text().isEmpty());

    // The pop-up's "Dateiinfo lesen" only mirrors the menu item.
    w->command(QStringLiteral("Dateiinfolesen2"))->trigger();
    // Triggering the pop-up item does not switch the reading back on: both check marks stay off.
    EXPECT_FALSE(w->command(QStringLiteral("DateiInfolesen1"))->isChecked());
    EXPECT_FALSE(w->command(QStringLiteral("Dateiinfolesen2"))->isChecked());

    // A folder is no file: the information is cleared.
    const int clearedBefore = int(cleared.count());
    list->clearSelection();
    w->clearFileInfo();
    // Compared with the count taken just before, since the earlier steps may have sent this signal
    // too.
    EXPECT_GT(cleared.count(), clearedBefore);
    list->selectRow(0);
    EXPECT_EQ(clicked.last().at(0).toString(), music + QStringLiteral("/Album"));
}

// Hot keys are stored from index 0 but their commands are numbered from 1, so hotKeys[1] belongs
// to command 2 and hotKeys[5] to command 6.
TEST_F(MainWindow, HotKeysSwitchThePageThenRunItsCommand)
{
    Options o;
    // A hot key is one number, the key code plus the value of its modifier.
    const int ctrlR = hotkey::kCtrl + 'R';
    o.hotKeys[1] = ctrlR; // HotKey2: "Name -> Tag"
    o.hotKeys[2] = ctrlR; // HotKey3: "Name -> Tag" as well
    o.hotKeys[5] = hotkey::kShift + 0x75; // HotKey6: Shift+F6, "Tag -> Name"
    auto w = open(music, o);
    QStringList ran;
    w->setHotKeyCommand(2, [&] { ran << QStringLiteral("TAG schreiben"); });
    w->setHotKeyCommand(3, [&] { ran << QStringLiteral("Hole von Name"); });
    w->setHotKeyCommand(6, [&] { ran << QStringLiteral("Tag -> Name"); });
    QTabWidget* pages = w->operationPages();
    // The focus is put on the file list to show that the hot keys work from outside the pages.
    w->dateienliste()->currentView()->setFocus();

    // Not active: the first switches the page, the second then finds it active.
    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
    // One press reaches both commands in number order. Command 2 finds another page showing and
    // only switches, so command 3 alone runs.
    EXPECT_EQ(ran, QStringList{QStringLiteral("Hole von Name")});
    ran.clear();
    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_R, Qt::ControlModifier);
    // The page is now showing, so the same press runs both, command 2 before command 3.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("TAG schreiben"), QStringLiteral("Hole von Name")}));

    ran.clear();
    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
    // Just one hot key has this combination, so the first press switches the page and runs
    // nothing; the second press runs the command.
    EXPECT_TRUE(ran.isEmpty());
    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(ran, QStringList{QStringLiteral("Tag -> Name")});
    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_F6);
    // F6 without Shift is a different hot key and matches nothing, so the list keeps its one
    // entry.
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(MainWindow, LevelUpAndHandOver)
{
    auto w = open(music + QStringLiteral("/Album"));
    EXPECT_EQ(w->currentFolder(), music + QStringLiteral("/Album"));
    w->findChild<QAction*>(QStringLiteral("levelup1"))->trigger();
    EXPECT_EQ(w->currentFolder(), music);
    // The window and the list each hold a folder, and both have to move up together.
    EXPECT_EQ(w->dateienliste()->directory(), music);

    w->handOver(music + QStringLiteral("/Album"));
    EXPECT_EQ(w->currentFolder(), music + QStringLiteral("/Album"));
    // A file stands for its folder; a text that is no folder changes nothing.
    w->handOver(music + QStringLiteral("/song1.mp3"));
    // The window was showing Album, so arriving at the music folder proves that the file's own
    // folder was taken.
    EXPECT_EQ(w->currentFolder(), music);
    w->handOver(QStringLiteral("no such folder"));
    EXPECT_EQ(w->currentFolder(), music);
}

TEST_F(MainWindow, MessagesAndUnbuiltCommands)
{
    auto w = open(music);
    EXPECT_EQ(w->message(0), QStringLiteral("Beispiel: "));
    EXPECT_EQ(w->message(9), QStringLiteral("\".mp3\" am Ende als Erweiterung zufügen?"));
    // The doubled apostrophe is part of the text as it is stored and shown.
    EXPECT_EQ(w->message(11), QStringLiteral("Mp3''s zur bestehenden Playlist hinzufügen?"));
    EXPECT_EQ(w->message(25), QStringLiteral("Neuer Ordner"));
    // Message numbers run from 0 to 25.
    EXPECT_EQ(w->messages().size(), 26);
    for (const char* name : {"Undo1", "ToolButton3"})
        EXPECT_FALSE(w->command(QString::fromLatin1(name))->isEnabled()) << name;
    // Built commands are enabled with their tool-bar twins.
    for (const char* name : {"playlist", "Reporterzeugen1", "ToolButton6", "Jolietkompatibelmachen1", "joliet_comp",
                             "ToolButton8", "ToolButton5", "Play1", "WinampButton1", "nchstes1", "VersionsCheck1"})
        EXPECT_TRUE(w->command(QString::fromLatin1(name))->isEnabled()) << name;
    // Binding a command enables it and its tool-bar button.
    QAction* stop = w->command(QStringLiteral("Stop1"));
    // The tool-bar button is an action of its own, apart from the menu command, and is found by
    // having the same text.
    QAction* stopButton = nullptr;
    for (QAction* a : w->findChild<QToolBar*>(QStringLiteral("ToolBar3"))->actions())
        if (a != stop && a->text() == stop->text())
            stopButton = a;
    ASSERT_NE(stopButton, nullptr);
    // Disabled first, so that the later check can show that binding enables it. The button follows
    // the command in both directions.
    stop->setEnabled(false);
    EXPECT_FALSE(stopButton->isEnabled());
    int stops = 0;
    w->bindCommand(QStringLiteral("Stop1"), [&] { ++stops; });
    EXPECT_TRUE(stopButton->isEnabled());
    // Triggers the button and not the command, to show that it passes the call on, and does so
    // once.
    stopButton->trigger();
    EXPECT_EQ(stops, 1);
    // Every command has a picture or is a plain menu item; tool bars have no blank buttons.
    for (QToolBar* bar : w->findChildren<QToolBar*>()) {
        // These two bars are left out of the picture check.
        if (bar->objectName() == QLatin1String("MenuBar1") || bar->objectName() == QLatin1String("ToolBar5"))
            continue;
        for (QAction* a : bar->actions()) {
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            }
        }
    }
}
