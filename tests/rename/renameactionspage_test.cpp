// The page "Umbennen Aktionen" in the main window: its controls, the live
// example, the key filter, "Ausführen" with its error boxes, the hot key and
// the persisted controls.
#include "app/renamer.h"
#include "config/appfolder.h"
#include "filelist/ui/filelistview.h"
#include "rename/ui/renameactionspage.h"
#include "testutil.h"
#include "undo/ui/preview.h"
#include "undo/undolog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// GoogleTest builds a new fixture for each test, so folders, options and files never carry over
// from one test to the next.
class RenameActionsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = tmp.path() + QStringLiteral("/settings");
        music = tmp.path() + QStringLiteral("/music");
        // The folder must be set before a window is opened, because the window's ini file is
        // expected below it. The test of the persisted controls reads it there.
        setAppFolder(settings);
        QDir().mkpath(settings);
        QDir().mkpath(music);
        // With the preview off, a click on "Ok" runs through without waiting for a confirmation.
        // The test that wants the preview turns it on in the open window.
        options.showpreview = false;
    }

    // The caller owns the window, and page points into it, so page and control() may be used only
    // while the returned pointer lives. Files and options are prepared before the call, since the
    // window takes both when it starts.
    std::unique_ptr<TQuillbeck> open()
    {
        auto w = std::make_unique<TQuillbeck>(options);
        w->restoreForm();
        w->setStartArgument(music);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        page = w->findChild<RenameActionsPage*>();
        // ASSERT_TRUE cannot stand here: it returns without a value, and this method has to return
        // the window.
        EXPECT_TRUE(page);
        EXPECT_EQ(w->operationPages()->currentWidget(), w->tabSheet(QStringLiteral("TabSheet3")));
        return w;
    }

    void file(const QString& name) const { testutil::writeAll(music + QLatin1Char('/') + name, "x"); }
    bool exists(const QString& name) const { return QFileInfo::exists(music + QLatin1Char('/') + name); }
    // Searches by object name and type together. A wrong name or a widget of another class gives a
    // null pointer, which is why the tables below check the result before using it.
    template <class T> T* control(const char* name) const { return page->findChild<T*>(QLatin1String(name)); }
    QString example() const { return page->beispiel1()->text(); }

    // Runs action while a message box is expected; returns the box's text.
    QString messageBoxDuring(const std::function<void()>& action)
    {
        // Stays empty when no box appears, so comparing the result with the expected message also
        // fails if the action ran without one.
        QString text;
        QTimer poll;
        poll.setInterval(10);
        // A modal box holds up action() until it is closed, so the code behind the call cannot
        // close it. The timer still fires in the box's own event loop and does it from there. It
        // has to be started before action().
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (box && box->isVisible()) {
                    // The text is read before done(), while the box is certain to exist still.
                    text = box->text();
                    box->done(QMessageBox::Ok);
                    // One box is served per call. An action that shows a second box would wait for
                    // somebody to close it.
                    poll.stop();
                }
            }
        });
        poll.start();
        action();
        return text;
    }

    // The directory is deleted with the fixture. A test's window is a local variable of the test
    // body and is gone by then.
    QTemporaryDir tmp;
    QString settings;
    QString music;
    // Handed to the window in open(). A later change here does not reach a window that is already
    // open; that needs setOptions().
    Options options;
    // Set by open() and replaced by the next open(). It does not own the page.
    RenameActionsPage* page = nullptr;
};

} // namespace

TEST_F(RenameActionsPageTest, ControlsCaptionsItemsDefaultsAndLimits)
{
    auto w = open();
    // An empty caption is expected as such: the box must exist and carry no text. The loop also
    // requires that no action is switched on at the start.
    const struct {
        const char* name;
        const char* caption;
    } boxes[] = {
        {"entfernen", ""}, {"kuerzen", "bis zur Nummer kürzen"}, {"entklammern", "\"entklammer\""},
        {"cutspaces", "kürze mehr als ein Leerzeichen"}, {"zweistellig", "Nummer vorne 2-stellig machen"},
        {"insertspace", "vor Grossbuchstaben"}, {"loeschen", ""}, {"zeichenloeschen", "Bei Zeichen"},
        {"tauschen", "Künstler<->Titel tauschen"}, {"addieren", "Bei Nummer"}, {"gkschreibung", "Gross/Kleinschreibung:"},
        {"teileleer", "Zwischen \"Teilen\""}, {"groupname", "Groupname entfernen (z.B.: *-NBD.mp3)"},
    };
    for (const auto& b : boxes) {
        auto* box = control<QCheckBox>(b.name);
        ASSERT_TRUE(box) << b.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_FALSE(box->isChecked()) << b.name;
    }
    EXPECT_EQ(control<QCheckBox>("cutspaces")->toolTip(), QStringLiteral("Alle doppelten Leerzeichen werden gelöscht"));
    EXPECT_EQ(control<QCheckBox>("teileleer")->toolTip(), QStringLiteral("zwischen Nummer, Song, Artist gewähltes einfügen"));

    const struct {
        const char* name;
        // The items are written as one string joined by "|", in their order in the box. The order
        // matters because some boxes are persisted by index. The blank behind "Erstes" is part of
        // the item.
        const char* items;
        bool editable;
    } choices[] = {
        {"wasentfernen", "Unterstriche|Punkte", true},
        {"inwasandern", "Leerzeichen|nichts", true},
        {"wasentklammern", "Nummern|Namen (Alles)", false},
        {"woentklammern", "wenn vorne|überall", false},
        {"wasinsertspace", "Leerzeichen|Punkte", true},
        {"first_every", "Erstes |Jedes", false},
        {"wasmachen", "löschen|einfügen", false},
        {"wiegross", "Anfang des \"Satzes\" gross|jedes Wort gross|alles gross|alles klein", false},
        {"wasteileleer", "Leerzeichen|Punkte", true},
    };
    for (const auto& c : choices) {
        auto* box = control<QComboBox>(c.name);
        ASSERT_TRUE(box) << c.name;
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items.join(QLatin1Char('|')), QString::fromUtf8(c.items)) << c.name;
        EXPECT_EQ(box->isEditable(), c.editable) << c.name;
        EXPECT_EQ(box->currentIndex(), 0) << c.name;
    }

    const struct {
        const char* name;
        const char* text;
        // 32767 is the default of QLineEdit, so those two fields have no limit of their own. The
        // number fields are cut to 7 or 10 characters.
        int maxLength;
    } edits[] = {
        {"wasloeschen", "", 32767}, {"durchloeschen", "", 32767}, {"woloeschen", "1", 7},
        {"anzahlzeichen", "1", 7}, {"increment", "1", 10},
    };
    for (const auto& e : edits) {
        auto* edit = control<QLineEdit>(e.name);
        ASSERT_TRUE(edit) << e.name;
        EXPECT_EQ(edit->text(), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(edit->maxLength(), e.maxLength) << e.name;
    }
    EXPECT_EQ(control<QPushButton>("Ok")->text(), QStringLiteral("Ausführen"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: "));
    // Everything fits the fixed operation pane.
    QWidget* sheet = w->tabSheet(QStringLiteral("TabSheet3"));
    // geometry() is given in the coordinates of the page's parent and rect() in those of the
    // sheet, so the comparison relies on the page lying directly in the sheet.
    EXPECT_TRUE(sheet->rect().contains(page->geometry()));
    // A page smaller than its minimum size hint would squeeze or clip its controls, even if it lay
    // completely inside the sheet.
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
    EXPECT_GE(page->width(), page->minimumSizeHint().width());
}

TEST_F(RenameActionsPageTest, LiveExampleFollowsSelectionAndEveryChange)
{
    file(QStringLiteral("01_rock_&_roll.mp3"));
    file(QStringLiteral("02_blue_suede.mp3"));
    auto w = open();
    FileListView* list = w->dateienliste();
    ASSERT_EQ(list->count(), 2);

    control<QCheckBox>("entfernen")->setChecked(true);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: ")); // nothing selected yet: the text stays
    list->selectRow(0);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 01 rock & roll.mp3"));
    // File names may contain "&" or "<", and a label that guessed at rich text could show them as
    // markup.
    EXPECT_EQ(page->beispiel1()->textFormat(), Qt::PlainText);

    // Typing into an editable fill box: any other text is itself.
    QLineEdit* what = control<QComboBox>("wasentfernen")->lineEdit();
    // The typed character has to replace the whole entry. Without the selection it would be added
    // to "Unterstriche" and give a different text to search for.
    what->selectAll();
    QTest::keyClicks(what, QStringLiteral("&"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 01_rock_ _roll.mp3"));
    // Back to underscores, which the examples below build on.
    control<QComboBox>("wasentfernen")->setCurrentIndex(0);

    // selectRow() adds to the selection, as the run with rows 0 and 2 further down shows. Clearing
    // first leaves row 1 as the only selected file.
    list->clearSelection();
    list->selectRow(1);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 02 blue suede.mp3"));

    // Each keystroke counts.
    control<QCheckBox>("loeschen")->setChecked(true);
    // The actions build on each other: "02_blue_suede" first becomes "02 blue suede", then "bl" is
    // taken out, which leaves "02 ue suede".
    QTest::keyClicks(control<QLineEdit>("wasloeschen"), QStringLiteral("bl"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 02 ue suede.mp3"));
    QTest::keyClicks(control<QLineEdit>("durchloeschen"), QStringLiteral("gl"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 02 glue suede.mp3"));
    control<QComboBox>("inwasandern")->setCurrentIndex(1); // "nichts"
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 02gluesuede.mp3"));

    // A computed name is shown as it would be written.
    control<QLineEdit>("durchloeschen")->setText(QStringLiteral("g:"));
    // The name would be "02g:uesuede.mp3". The colon is shown as "_", so the example matches the
    // name the batch would give the file.
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 02g_uesuede.mp3"));

    // A half-typed number is told in the label, without a box.
    control<QCheckBox>("zeichenloeschen")->setChecked(true);
    // A single "-" is a normal state on the way to a negative number, so the live example must not
    // interrupt the typing with a message box.
    control<QLineEdit>("woloeschen")->setText(QStringLiteral("-"));
    EXPECT_EQ(example(), QStringLiteral("'-' is not a valid integer value"));
    // setText() leaves the cursor at the end, so the key makes "-3" out of "-". That is a valid
    // number, and the example returns.
    QTest::keyClick(control<QLineEdit>("woloeschen"), Qt::Key_3);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 02g_uesuede.mp3")); // "-3": nothing to delete
}

TEST_F(RenameActionsPageTest, NumberFieldsTakeOnlySignsAndDigits)
{
    auto w = open();
    for (const char* name : {"woloeschen", "anzahlzeichen", "increment"}) {
        auto* edit = control<QLineEdit>(name);
        edit->setFocus();
        // The fields start with "1". With the cursor behind it, the typed "a2 -x+.9" loses the
        // letters, the blank and the point, and "2-+9" is appended to give "12-+9". The filter
        // looks at single characters, not at whether the result is a number.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("a2 -x+.9"));
        EXPECT_EQ(edit->text(), QStringLiteral("12-+9")) << name;
        // Backspace is a character key too and is discarded; Delete edits.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("12-+9")) << name;
        // Delete removes the character behind the cursor, so the cursor goes to the front and the
        // "1" disappears.
        edit->home(false);
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(edit->text(), QStringLiteral("2-+9")) << name;
    }
    // Other fields are not filtered.
    QTest::keyClicks(control<QLineEdit>("wasloeschen"), QStringLiteral("ab"));
    EXPECT_EQ(control<QLineEdit>("wasloeschen")->text(), QStringLiteral("ab"));
}

TEST_F(RenameActionsPageTest, AusfuehrenRenamesAndUndoGivesTheNamesBack)
{
    file(QStringLiteral("01_one.mp3"));
    file(QStringLiteral("02_two.mp3"));
    file(QStringLiteral("03_three.mp3"));
    auto w = open();
    FileListView* list = w->dateienliste();
    ASSERT_EQ(list->count(), 3);

    // No action: the first box; no selection: the second. Nothing changes.
    EXPECT_EQ(messageBoxDuring([&] { control<QPushButton>("Ok")->click(); }),
              QStringLiteral("Keine Aktionen gewählt - NIX ZU TUN :("));
    // At the first click neither an action nor a file was chosen, and the box spoke of the
    // actions. They are therefore checked before the selection, and only now does the second
    // message come up.
    control<QCheckBox>("entfernen")->setChecked(true);
    EXPECT_EQ(messageBoxDuring([&] { control<QPushButton>("Ok")->click(); }),
              QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :("));

    // A lone "-" stops before any rename; nothing is logged.
    list->selectRow(0);
    // Row 1 is left out on purpose: "02_two.mp3" must keep its name in the run below.
    list->selectRow(2);
    control<QCheckBox>("zeichenloeschen")->setChecked(true);
    control<QLineEdit>("woloeschen")->setText(QStringLiteral("-"));
    EXPECT_EQ(messageBoxDuring([&] { control<QPushButton>("Ok")->click(); }),
              QStringLiteral("'-' is not a valid integer value"));
    EXPECT_TRUE(exists(QStringLiteral("01_one.mp3")));
    // The log file must not even be created, since a batch without renames would leave an entry
    // with nothing to undo.
    EXPECT_FALSE(QFileInfo::exists(UndoLog::defaultPath()));
    // The "-" is still in the field. It does no harm once its action is off, and the next run goes
    // through.
    control<QCheckBox>("zeichenloeschen")->setChecked(false);

    // With the preview on, the pairs are shown and confirmed there.
    Options withPreview = w->options();
    // The options are taken from the window, changed and set again, so the other values stay as
    // they are.
    withPreview.showpreview = true;
    w->setOptions(withPreview);
    QStringList previewed;
    QTimer poll;
    poll.setInterval(10);
    // The checks behind click() expect the renames to be finished, so the preview has to be
    // confirmed while click() is still running. As with the message boxes, a timer started
    // beforehand does this.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = w->findChild<Tpreview1*>();
        if (preview && preview->isVisible()) {
            for (int r = 0; r < preview->model()->rowCount(); ++r)
                previewed << preview->model()->shownText(r, 0) + QStringLiteral(" -> ") + preview->model()->shownText(r, 1);
            // Stopped before the click, so that no further tick can collect the rows a second time
            // while the renames run.
            poll.stop();
            preview->SpeedButton1->click();
        }
    });
    poll.start();
    control<QPushButton>("Ok")->click();
    EXPECT_EQ(previewed, (QStringList{QStringLiteral("01_one.mp3 -> 01 one.mp3"), QStringLiteral("03_three.mp3 -> 03 three.mp3")}));
    EXPECT_TRUE(exists(QStringLiteral("01 one.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("02_two.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("03 three.mp3")));
    QAction* undo1 = w->command(QStringLiteral("Undo1"));
    ASSERT_TRUE(undo1->isEnabled());
    undo1->trigger();
    EXPECT_TRUE(exists(QStringLiteral("01_one.mp3")));
    EXPECT_TRUE(exists(QStringLiteral("03_three.mp3")));
    // The run was the only batch in the log. Once it is undone, the command has nothing left to
    // offer.
    EXPECT_FALSE(undo1->isEnabled());
}

TEST_F(RenameActionsPageTest, HotKeyRunsTheActionsWhenThePageIsShowing)
{
    file(QStringLiteral("01_one.mp3"));
    // Modifiers and key are added up in one number, here 0x4000 + 0x2000 + 0x78 = 0x6078. It has
    // to be set before open(), which hands the options to the window.
    options.hotKeys[0] = 16384 + 8192 + 0x78; // Ctrl+Shift+F9
    auto w = open();
    control<QCheckBox>("entfernen")->setChecked(true);
    w->dateienliste()->selectRow(0);

    // Another page goes to the front, so the first press has something to switch. The keys are
    // sent to the file list, which shows that the hot key works without the focus on the page.
    w->operationPages()->setCurrentWidget(w->tabSheet(QStringLiteral("TabSheet4")));
    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->operationPages()->currentWidget(), w->tabSheet(QStringLiteral("TabSheet3")));
    EXPECT_TRUE(exists(QStringLiteral("01_one.mp3"))); // the first press only shows the page

    QTest::keyClick(w->dateienliste()->currentView(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(exists(QStringLiteral("01 one.mp3")));
}

TEST_F(RenameActionsPageTest, PersistedControlsComeBackAfterARestart)
{
    {
        // The inner block destroys the first window before the second one is opened, so the values
        // can come back only through the file that saveparam() writes.
        auto w = open();
        control<QCheckBox>("entfernen")->setChecked(true);
        control<QCheckBox>("groupname")->setChecked(true);
        control<QComboBox>("wasentfernen")->setCurrentText(QStringLiteral("Punkte"));
        control<QLineEdit>("wasloeschen")->setText(QStringLiteral("feat."));
        control<QComboBox>("wiegross")->setCurrentIndex(2);
        control<QComboBox>("wasentklammern")->setCurrentIndex(1);
        control<QComboBox>("first_every")->setCurrentIndex(1);
        control<QLineEdit>("woloeschen")->setText(QStringLiteral("5")); // not among the persisted keys
        w->saveparam();
    }
    // Reading the file itself pins down the key names, which a mere round trip would not notice.
    // Check boxes use "_Checked", the texts "_Text", and the boxes with a fixed list ".itemindex".
    const QString ini = QString::fromUtf8(testutil::readAll(settings + QStringLiteral("/mp3quillbeck.ini")));
    for (const char* line : {"entfernen_Checked=True", "groupname_Checked=True", "wasentfernen_Text=Punkte",
                             "wasloeschen_Text=feat.", "wiegross.itemindex=2", "wasentklammern.itemindex=1",
                             "first_every.itemindex=1"})
        EXPECT_TRUE(ini.contains(QString::fromUtf8(line))) << line;

    // From here on page and control() refer to the second window.
    auto w = open();
    EXPECT_TRUE(control<QCheckBox>("entfernen")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("groupname")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("kuerzen")->isChecked());
    EXPECT_EQ(control<QComboBox>("wasentfernen")->currentText(), QStringLiteral("Punkte"));
    EXPECT_EQ(control<QLineEdit>("wasloeschen")->text(), QStringLiteral("feat."));
    EXPECT_EQ(control<QComboBox>("wiegross")->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>("wasentklammern")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("first_every")->currentIndex(), 1);
    EXPECT_EQ(control<QLineEdit>("woloeschen")->text(), QStringLiteral("1"));
    // The box keeps the word "Punkte", while the settings for the engine carry the character it
    // stands for.
    EXPECT_EQ(page->settings().wasentfernen, QStringLiteral("."));
}
