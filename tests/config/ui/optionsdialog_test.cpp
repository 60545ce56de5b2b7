/*
 * Drives a real options dialog through its widgets and click handlers and checks what comes out at
 * its edges: the settings file, the credential store, the desktop entries and the callbacks of its
 * host. A fixture supplies in-memory doubles and a temporary folder, and builds a dialog wired to
 * them. Most tests edit fields, then confirm or cancel, and read the file again to see what was
 * kept. Calling prepareShow starts a new round on the same dialog, so several rounds can follow
 * each other in one test. Settings needed during construction, such as the desktop state or an
 * existing file, have to be in place before the dialog is created.
 */
#include "config/optionsfile.h"
#include "config/ui/hotkeyedit.h"
#include "config/ui/options.h"
#include "config/credentialstore_double.h"
#include "desktopentries_double.h"
#include "testutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using testutil::operator""_t;
} // namespace

namespace {

// Holds all that a dialog reads from and reports to. The host carries pointers and callbacks into
// this object, so it must outlive the dialogs it creates; the tests declare it first, and the
// dialog is then destroyed before it.
struct DialogFixture {
    // Declared before the settings file, whose path is built from this folder during
    // initialisation.
    QTemporaryDir dir;
    SettingsFile file{dir.filePath(QStringLiteral("mp3quillbeck.ini"))};
    MemoryCredentialStore store;
    MemoryDesktopEntries desktop;
    Options applied;
    // Counts the calls, because the applied options alone can't tell "not applied" from "applied
    // with default values".
    int applyCount = 0;
    // Empty until the style callback runs, which keeps "never called" apart from "called with
    // false".
    std::optional<bool> style;
    Tname2tag presetsSeen;
    QStringList errors;
    // Handed to the dialog whenever it asks for a name; empty unless a test sets it.
    std::optional<QString> nameAnswer;
    bool withDesktop = true;
    QString firstPort;

    // Can be called more than once per fixture: later dialogs share the same file, store and
    // desktop, as a restarted program would. The value of withDesktop is read here, so changing it
    // afterwards has no effect on a dialog that already exists.
    std::unique_ptr<TForm2> create()
    {
        OptionsDialogHost h;
        h.settings = &file;
        h.credentials = &store;
        h.desktop = withDesktop ? &desktop : nullptr;
        h.uninstaller = dir.filePath(QStringLiteral("uninstall"));
        h.applyOptions = [this](const Options& o) {
            applied = o;
            ++applyCount;
        };
        h.applyStyle = [this](bool on) { style = on; };
        h.applyFirstServerPort = [this](const QString& port) { firstPort = port; };
        h.presetsChanged = [this](const Tname2tag& p) { presetsSeen = p; };
        h.askName = [this](const QString&) { return nameAnswer; };
        h.showError = [this](const QString& e) { errors << e; };
        return std::make_unique<TForm2>(h);
    }
    // Loads the file anew on each call, so it sees what was really written and not what the dialog
    // holds. The marker for a missing key differs from an empty value: a cleared field gives an
    // empty text, a key that was not written gives "<absent>".
    QString stored(const QString& key) const
    {
        return file.load().readString(QStringLiteral("options"), key, QStringLiteral("<absent>"));
    }
};

// Finds a widget by object name and type together, so a widget of another class under the right
// name counts as missing. A function that returns a value can't use an ASSERT macro; it records
// the failure and hands back null.
template <typename T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Goes through the button's own click, so the connection from the button to its handler is tested
// too. A disabled button would ignore it.
void click(QWidget& w, const char* name)
{
    if (auto* b = child<QAbstractButton>(w, name))
        b->click();
}

} // namespace

TEST(OptionsDialog, EveryControlOfTheTabsExistsWithItsDefault)
{
    DialogFixture f;
    auto d = f.create();
    EXPECT_EQ(d->objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Ovel's Mp3 Quillbeck"));
    QStringList tabs;
    for (int i = 0; i < d->pages()->count(); ++i)
        tabs << d->pages()->tabText(i);
    // Compares the whole list, so the order of the tabs is fixed as well. The language test relies
    // on it when it picks the third tab by index 2.
    EXPECT_EQ(tabs, (QStringList{"Allgemeines"_t, "Tags"_t, "Sprachen"_t, "cddb/freedb"_t, "Undo"_t, "Dateinamen-Format"_t,
                                 "Shortcuts"_t, "Listen"_t}));
    const struct {
        const char* name;
        bool checked;
    } boxes[] = {
        {"showsplash", true}, {"achtungschreibschutz", false}, {"only_regged_files", false}, {"kontextmenu", false},
        {"CheckBox4", true}, {"CheckBox3", true}, {"showpreview", true}, {"CheckBox5", true},
        {"checkversion", false}, {"ifconnected", true}, {"afterrename", false}, {"afterrename_onlydirs", true},
        {"notshowfulltag", true}, {"lyrcstag", true}, {"JumpToNextFile", true}, {"use_freedb", true},
        {"httpcddb", false}, {"useproxy", false}, {"cddblog", false}, {"CheckBox1", true}, {"CheckBox2", false},
        {"spaceinfront", true},
    };
    // No settings file exists yet, so these are the states a first start shows.
    for (const auto& b : boxes) {
        if (auto* box = child<QCheckBox>(*d, b.name)) {
            EXPECT_EQ(box->isChecked(), b.checked) << b.name;
        }
    }
    EXPECT_EQ(child<QLineEdit>(*d, "anzahlundo")->text(), QStringLiteral("6"));
    EXPECT_EQ(child<QLineEdit>(*d, "anzahlundo")->maxLength(), 3);
    EXPECT_EQ(child<QLineEdit>(*d, "trenner")->text(), QStringLiteral("-"));
    EXPECT_EQ(child<QComboBox>(*d, "dateiformat")->currentText(), QStringLiteral("%N %S"));
    EXPECT_EQ(child<QComboBox>(*d, "dateiformat")->count(), 4);
    EXPECT_EQ(child<QComboBox>(*d, "zwischenraumwahl")->currentText(), QStringLiteral("Leerzeichen"));
    EXPECT_EQ(child<QLineEdit>(*d, "Edit4")->echoMode(), QLineEdit::Password);
    // The names are counted from 1, while the array of hot keys in the options starts at 0.
    for (int n = 1; n <= 9; ++n)
        EXPECT_NE(d->findChild<HotKeyEdit*>(QStringLiteral("HotKey%1").arg(n)), nullptr) << n;
    // Without focus of their own, these buttons leave it in the field being edited when they are
    // clicked.
    for (const char* b : {"SpeedButton1", "SpeedButton2"})
        EXPECT_EQ(child<QToolButton>(*d, b)->focusPolicy(), Qt::NoFocus) << b;
}

// Each dependent control follows its master, whichever way the master changes.
TEST(OptionsDialog, DependentFieldsFollowTheirBoxes)
{
    DialogFixture f;
    auto d = f.create();
    auto* http = child<QCheckBox>(*d, "httpcddb");
    auto* proxy = child<QCheckBox>(*d, "useproxy");
    // Counts the enabled widgets among the four fields and their four labels. The rows expect 0 or
    // 8, so a group that is switched only in part, say 5, fails.
    const auto proxyFieldsEnabled = [&] {
        int enabled = 0;
        for (const char* n : {"Edit1", "Edit2", "Edit3", "Edit4", "Label7", "Label8", "Label9", "Label10"})
            enabled += child<QWidget>(*d, n)->isEnabled();
        return enabled;
    };
    const struct {
        bool http, proxy;
        bool proxyBoxEnabled;
        int fieldsEnabled;
    } rows[] = {{false, false, false, 0}, {false, true, false, 0}, {true, false, true, 0}, {true, true, true, 8}};
    // The rows run one after the other on the same dialog. In the second one the proxy box is
    // checked while it is itself disabled, and the fields must stay off: they need both boxes.
    // From the second to the third row both boxes change at once in opposite directions.
    for (const auto& r : rows) {
        http->setChecked(r.http);
        proxy->setChecked(r.proxy);
        EXPECT_EQ(proxy->isEnabled(), r.proxyBoxEnabled) << r.http << r.proxy;
        EXPECT_EQ(proxyFieldsEnabled(), r.fieldsEnabled) << r.http << r.proxy;
    }
    // Both boxes start unchecked, so checking them first and clearing them afterwards makes each
    // pass a real change.
    for (bool on : {true, false}) {
        child<QCheckBox>(*d, "checkversion")->setChecked(on);
        EXPECT_EQ(child<QCheckBox>(*d, "ifconnected")->isEnabled(), on);
        child<QCheckBox>(*d, "afterrename")->setChecked(on);
        EXPECT_EQ(child<QCheckBox>(*d, "afterrename_onlydirs")->isEnabled(), on);
    }
}

TEST(OptionsDialog, OkStoresAndAppliesCancelRestoresTheStoredValues)
{
    DialogFixture f;
    auto d = f.create();
    d->prepareShow();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("+"));
    child<QCheckBox>(*d, "showsplash")->setChecked(false);
    // The stored number is the modifier plus the key code: 16384 for Ctrl and 0x74, which is 116,
    // for F5, together 16500. It goes to the file as decimal text.
    d->findChild<HotKeyEdit*>(QStringLiteral("HotKey3"))->setHotKey(16384 + 0x74); // Ctrl+F5
    click(*d, "SpeedButton1");
    EXPECT_EQ(f.stored(QStringLiteral("trenner_Text")), QStringLiteral("+"));
    EXPECT_EQ(f.stored(QStringLiteral("showsplash_Checked")), QStringLiteral("False"));
    EXPECT_EQ(f.stored(QStringLiteral("HotKey3_HotKey")), QStringLiteral("16500"));
    EXPECT_EQ(f.applied.trenner, QStringLiteral("+"));
    // HotKey3 is the third field and so has index 2.
    EXPECT_EQ(f.applied.hotKeys[2], 16500);
    EXPECT_EQ(f.style, std::optional<bool>(true));

    // The second round cancels. The file now holds "+", which differs both from the default "-"
    // and from the edit "#", so the text left in the field shows where it came from.
    d->prepareShow();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("#"));
    child<QCheckBox>(*d, "CheckBox1")->setChecked(false);
    click(*d, "SpeedButton2");
    EXPECT_EQ(child<QLineEdit>(*d, "trenner")->text(), QStringLiteral("+"));
    EXPECT_TRUE(child<QCheckBox>(*d, "CheckBox1")->isChecked());
    EXPECT_EQ(f.stored(QStringLiteral("trenner_Text")), QStringLiteral("+"));
    // Cancelling must not hand the edits to the program either.
    EXPECT_EQ(f.applied.trenner, QStringLiteral("+"));
}

// Without a settings file Abbrechen falls back to the values in effect, not
// to the built-in defaults and not to the edits.
TEST(OptionsDialog, CancelWithoutSettingsFileKeepsTheValuesInEffect)
{
    DialogFixture f;
    auto d = f.create();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("#"));
    d->AbbrechenClick();
    EXPECT_EQ(child<QLineEdit>(*d, "trenner")->text(), QStringLiteral("-"));
}

// The close button of the window frame is not a cancel: the edits go to the file and to the
// program, as with OK.
TEST(OptionsDialog, ClosingByTheFrameKeepsAndStoresTheEdits)
{
    DialogFixture f;
    auto d = f.create();
    d->show();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("~"));
    d->close();
    EXPECT_EQ(f.stored(QStringLiteral("trenner_Text")), QStringLiteral("~"));
    EXPECT_EQ(f.applied.trenner, QStringLiteral("~"));
    EXPECT_EQ(f.style, std::nullopt); // the style is one of OK's own steps
}

// The password takes its own way: it is kept out of the settings file and found again by the next
// dialog.
TEST(OptionsDialog, PasswordGoesToTheCredentialStoreNeverToTheFile)
{
    DialogFixture f;
    auto d = f.create();
    child<QCheckBox>(*d, "httpcddb")->setChecked(true);
    child<QCheckBox>(*d, "useproxy")->setChecked(true);
    child<QLineEdit>(*d, "Edit4")->setText(QStringLiteral("geheim42"));
    d->OkClick();
    EXPECT_EQ(f.store.value, QStringLiteral("geheim42"));
    // Searches the raw bytes of the file, so the password would be found under whatever key it was
    // written. The next check covers the key it would have by the naming of the other fields.
    EXPECT_FALSE(testutil::readAll(f.file.path()).contains("geheim42"));
    EXPECT_EQ(f.stored(QStringLiteral("Edit4_Text")), QStringLiteral("<absent>"));

    // The file was just shown to lack the password, so a second dialog can have it only from the
    // store.
    auto again = f.create();
    EXPECT_EQ(child<QLineEdit>(*again, "Edit4")->text(), QStringLiteral("geheim42"));
}

// The folder is checked before anything is saved or applied. A refused OK therefore leaves no file
// behind and makes no call to the program, and the same dialog can be confirmed once the folder is
// corrected.
TEST(OptionsDialog, OkIsBlockedByAMissingTargetFolder)
{
    DialogFixture f;
    auto d = f.create();
    child<QCheckBox>(*d, "afterrename")->setChecked(true);
    // This folder is not created anywhere in the test.
    child<QLineEdit>(*d, "afterrenamedir")->setText(f.dir.filePath(QStringLiteral("gone")));
    d->OkClick();
    EXPECT_FALSE(QFileInfo::exists(f.file.path()));
    EXPECT_EQ(f.applyCount, 0);

    child<QLineEdit>(*d, "afterrenamedir")->setText(f.dir.path());
    d->OkClick();
    EXPECT_EQ(f.stored(QStringLiteral("afterrenamedir_Text")), f.dir.path());
}

TEST(OptionsDialog, ContextMenuBoxFollowsTheDesktopAndChangesOnlyOnOk)
{
    DialogFixture f;
    // Set before the dialog exists, because the first check expects the box to show it straight
    // away.
    f.desktop.openWith = true;
    auto d = f.create();
    auto* box = child<QCheckBox>(*d, "kontextmenu");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());

    // Clearing the box alone must not touch the desktop; the cancelled round proves that the entry
    // survives.
    box->setChecked(false);
    d->AbbrechenClick();
    EXPECT_TRUE(f.desktop.openWith);

    // Each round begins with prepareShow, and the box goes off and on again, so both removing and
    // adding the entry are covered.
    d->prepareShow();
    box->setChecked(false);
    d->OkClick();
    EXPECT_FALSE(f.desktop.openWith);
    d->prepareShow();
    box->setChecked(true);
    d->OkClick();
    EXPECT_TRUE(f.desktop.openWith);

    // From here on the desktop double reports a failure. The entry exists at this point, so
    // clearing the box asks for a change, and its error text must reach the user exactly once.
    f.desktop.failWith = QStringLiteral("Permission denied");
    d->prepareShow();
    box->setChecked(false);
    d->OkClick();
    EXPECT_EQ(f.errors, QStringList{QStringLiteral("Permission denied")});
}

// The file claims the box is checked, yet without desktop entries there is nothing it could
// switch. It shows unchecked and disabled, whatever was stored.
TEST(OptionsDialog, WithoutDesktopEntriesTheContextMenuBoxIsOff)
{
    DialogFixture f;
    testutil::writeAll(f.file.path(), "[options]\r\nkontextmenu_Checked=True\r\n");
    f.withDesktop = false;
    auto d = f.create();
    EXPECT_FALSE(child<QCheckBox>(*d, "kontextmenu")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*d, "kontextmenu")->isEnabled());
}

// Creating the dialog is enough to write the menu entry, so the dialogs are dropped at once. The
// first one finds no uninstaller and writes nothing; after the file appears, the second writes the
// entry once.
TEST(OptionsDialog, MenuEntryIsWrittenOnlyWhenTheUninstallerIsThere)
{
    DialogFixture f;
    f.create();
    EXPECT_EQ(f.desktop.menuEntryWrites, 0);
    testutil::writeAll(f.dir.filePath(QStringLiteral("uninstall")), "#!/bin/sh\n");
    f.create();
    EXPECT_EQ(f.desktop.menuEntryWrites, 1);
    EXPECT_TRUE(f.desktop.menuEntry);
}

// Works on a list of presets in memory: the combo box chooses one, the fields show its patterns,
// and typing changes the chosen one. Starting from two presets, the test adds "Live", removes the
// second and edits the first, so "Normal Album" and "Live" are left.
TEST(OptionsDialog, AlbumPresetsAreEditedAndReachTheFileOnlyOnOk)
{
    DialogFixture f;
    auto d = f.create();
    auto* presets = child<QComboBox>(*d, "ComboBox1");
    ASSERT_EQ(presets->count(), 2);
    EXPECT_EQ(child<QLineEdit>(*d, "dir2name")->text(), QStringLiteral("%K-%A (%J)"));

    // A new preset keeps nine empty patterns until a field is edited.
    f.nameAnswer = QStringLiteral("Live");
    d->addPresetClick();
    EXPECT_EQ(presets->currentText(), QStringLiteral("Live"));
    EXPECT_EQ(child<QLineEdit>(*d, "dir2name")->text(), QStringLiteral("%K-%A (%J)"));
    // Removing the second leaves nothing chosen, and edits then change no preset.
    presets->setCurrentIndex(1);
    // Choosing a preset fills the fields from it, which shows that the second is the one about to
    // be removed.
    EXPECT_EQ(child<QLineEdit>(*d, "filename")->text(), QStringLiteral("%N %K-%S"));
    d->removePresetClick();
    EXPECT_EQ(presets->currentIndex(), -1);
    // Typed with key events and not set by setText, because only typing makes a line edit emit
    // textEdited. With nothing chosen, this letter must not end up in either of the remaining
    // presets.
    QTest::keyClicks(child<QLineEdit>(*d, "Edit6"), QStringLiteral("x"));
    presets->setCurrentIndex(0);
    QLineEdit* year = child<QLineEdit>(*d, "Edit10");
    // The field is emptied first, since typing would otherwise add to the pattern that choosing
    // the preset has put there.
    year->clear();
    QTest::keyClicks(year, QStringLiteral("%old"));
    // Adding, removing and editing have all happened by now, and still nothing was written.
    EXPECT_FALSE(QFileInfo::exists(f.file.path()));

    d->OkClick();
    const Tname2tag stored = name2tagstore::read(f.file.load());
    // Must hold before the two entries are indexed.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].name, QStringLiteral("Normal Album"));
    EXPECT_EQ(stored[0].tagyear, QStringLiteral("%old"));
    EXPECT_EQ(stored[0].tagtitel, QStringLiteral("%S"));
    // A record with just a name: comparing it as a whole shows that the added preset kept its
    // patterns empty, and that the letter typed without a choice did not land in it.
    Tname2tagrec live;
    live.name = QStringLiteral("Live");
    EXPECT_EQ(stored[1], live);
    // The callback receives the same list that went to the file.
    EXPECT_EQ(f.presetsSeen, stored);

    // The next showing reads them back; unsaved edits are gone.
    QTest::keyClicks(year, QStringLiteral("!"));
    d->prepareShow();
    EXPECT_EQ(year->text(), QStringLiteral("%old"));
    EXPECT_EQ(presets->count(), 2);
}

// Adding takes the text of the field and empties it, so the second call adds an empty entry.
// Removing works on the current row and does nothing without one.
TEST(OptionsDialog, TagCommentListAddsAndRemoves)
{
    DialogFixture f;
    auto d = f.create();
    auto* field = child<QLineEdit>(*d, "zufuegen");
    auto* list = child<QListWidget>(*d, "ListBox2");
    field->setText(QStringLiteral("Live"));
    d->HinzuClick();
    d->HinzuClick(); // an empty text is added too
    EXPECT_EQ(list->count(), 2);
    EXPECT_TRUE(field->text().isEmpty());
    d->EntfernenClick(); // nothing chosen
    EXPECT_EQ(list->count(), 2);
    list->setCurrentRow(0);
    d->EntfernenClick();
    ASSERT_EQ(list->count(), 1);
    // The filled entry was in row 0 and is gone; what remains is the empty one.
    EXPECT_EQ(list->item(0)->text(), QString());
    d->OkClick();
    // The list has a section of its own in the file, with the number of entries beside them. The
    // empty entry counts there too.
    EXPECT_EQ(f.file.load().readString(QStringLiteral("options.ListBox2_Items"), QStringLiteral("Count")), QStringLiteral("1"));
}

// Three words of the box stand for a single character each; "-" and the empty text are taken as
// they are.
TEST(OptionsDialog, FillTextFollowsTheChoiceBox)
{
    DialogFixture f;
    auto d = f.create();
    auto* box = child<QComboBox>(*d, "zwischenraumwahl");
    const struct {
        const char* text;
        const char* fill;
    } rows[] = {{"Leerzeichen", " "}, {"Unterstriche", "_"}, {"Punkte", "."}, {"-", "-"}, {"", ""}};
    for (const auto& r : rows) {
        box->setCurrentText(QString::fromUtf8(r.text));
        EXPECT_EQ(d->fillText(), QString::fromUtf8(r.fill)) << r.text;
    }
    // A translated item still means its built-in fill, and is stored as its
    // built-in word, so the choice survives a change of language.
    box->setItemText(1, QStringLiteral("Underscores"));
    box->setCurrentIndex(1);
    EXPECT_EQ(d->fillText(), QStringLiteral("_"));
    EXPECT_EQ(d->options().zwischenraumwahl, QStringLiteral("Unterstriche"));
    // The options are taken while the second item is chosen, then the box is moved away. Otherwise
    // the last check would pass even if setOptions did nothing.
    Options o = d->options();
    box->setCurrentIndex(0);
    d->setOptions(o);
    EXPECT_EQ(box->currentText(), QStringLiteral("Underscores"));
}

// The value adds 8192 for Shift, 16384 for Ctrl and 32768 for Alt to the key code, so Shift+Alt+A
// gives 8192 + 32768 + 65 = 41025. All rows use the same field and build on each other: the bare
// Shift must leave the value of the row before it, and Backspace then clears it to 0.
TEST(OptionsDialog, HotKeyEditTakesAPressedShortcut)
{
    HotKeyEdit e;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int value;
    } rows[] = {
        {Qt::Key_F5, Qt::ControlModifier, 16384 + 0x74},
        {Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier, 8192 + 32768 + 0x41},
        {Qt::Key_Shift, Qt::ShiftModifier, 8192 + 32768 + 0x41}, // a bare modifier changes nothing
        {Qt::Key_Backspace, Qt::NoModifier, 0},
    };
    for (const auto& r : rows) {
        QTest::keyClick(&e, Qt::Key(r.key), r.mods);
        EXPECT_EQ(e.hotKey(), r.value) << r.key;
    }
    e.setHotKey(0x7FFFFFFF); // not a stored form: none
    EXPECT_EQ(e.hotKey(), 0);
    EXPECT_TRUE(e.text().isEmpty());
}

// A failed save must not close the dialog, or the edits would be lost with it.
TEST(OptionsDialog, UnwritableSettingsFileKeepsTheDialogOpen)
{
    DialogFixture f;
    // Replaced before the dialog is created. The folders on this path don't exist, which makes
    // writing fail even for a user whom file permissions don't stop.
    f.file = SettingsFile(f.dir.filePath(QStringLiteral("no/such/folder/mp3quillbeck.ini")));
    auto d = f.create();
    d->show();
    d->OkClick();
    EXPECT_TRUE(d->isVisible());
    // The list must not be empty when its first entry is read.
    ASSERT_FALSE(f.errors.isEmpty());
    EXPECT_TRUE(f.errors.front().startsWith(QStringLiteral("Unable to write to")));
    // Hides the window and does not close it, since closing stores the edits and would run into
    // the same error again.
    d->hide();
}

// Builds its own host, because the fixture's does not set the language callbacks. The variables
// they capture by reference are declared before the dialog and so outlive it.
TEST(OptionsDialog, LanguageTabListsPacksAndChoosesOne)
{
    DialogFixture f;
    testutil::writeAll(f.dir.filePath(QStringLiteral("English.qlp")), "[FILEINFO]\r\nversion=2\r\n");
    // A file with another ending in the same folder, which must not be listed.
    testutil::writeAll(f.dir.filePath(QStringLiteral("notes.txt")), "");
    QStringList chosen;
    int none = 0;
    QString fileAnswer;
    OptionsDialogHost h;
    h.settings = &f.file;
    h.credentials = &f.store;
    h.languageFolders = {f.dir.path()};
    // Adds the route to each path, so one list of texts shows both which pack was chosen and
    // whether it came from the list or from the file dialog.
    h.languageChosen = [&](const QString& path, bool byList) { chosen << path + (byList ? QStringLiteral(" list") : QStringLiteral(" file")); };
    h.chooseLanguageFile = [&] { return fileAnswer; };
    h.noLanguage = [&] { ++none; };
    TForm2 d(h);
    auto* label = child<QLabel>(d, "sprachenfile");
    auto* list = child<QListWidget>(d, "ListBox1");
    auto* fill = child<QComboBox>(d, "zwischenraumwahl");

    d.pages()->setCurrentIndex(2); // showing the tab fills the list
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("English"));
    // Moved away from the first item, so that the index 0 expected after choosing a language shows
    // a reset.
    fill->setCurrentIndex(2);
    d.languageListClick(0);
    const QString english = f.dir.filePath(QStringLiteral("English.qlp"));
    EXPECT_EQ(label->text(), english);
    EXPECT_EQ(chosen, QStringList{english + QStringLiteral(" list")});
    EXPECT_EQ(fill->currentIndex(), 0);

    d.languageFileClick(); // cancelled: nothing changes
    EXPECT_EQ(label->text(), english);
    EXPECT_EQ(chosen.size(), 1);
    // No such file is made: the dialog passes the path on and shows it without needing it to
    // exist.
    fileAnswer = QStringLiteral("/packs/other.qlp");
    d.languageFileClick();
    EXPECT_EQ(label->text(), fileAnswer);
    EXPECT_EQ(chosen.last(), fileAnswer + QStringLiteral(" file"));

    d.noLanguageClick();
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(none, 1);
    d.OkClick();
    // The key is there with an empty value; had it been left out, the marker for a missing key
    // would come back.
    EXPECT_EQ(f.stored(QStringLiteral("sprachenfile_Caption")), QString());
}

// The port typed beside "1. Server" reaches the run on OK, and is not stored.
TEST(OptionsDialog, FirstServerPortReachesTheRunOnOkAndIsNotStored)
{
    DialogFixture f;
    auto d = f.create();
    // Server and port are separate fields; the port goes to the program through its own callback.
    child<QComboBox>(*d, "server1")->setCurrentText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(*d, "cddbport")->setText(QStringLiteral("18888"));
    d->OkClick();
    EXPECT_EQ(f.firstPort, QStringLiteral("18888"));
    // Looks through the whole file, so the port is not found under another key either, nor
    // attached to the server.
    EXPECT_FALSE(testutil::readAll(f.file.path()).contains("18888"));
}

// Enter in a field confirms, as OK does; Escape cancels. A hot key field
// keeps Enter for itself.
TEST(OptionsDialog, EnterConfirmsFromAFieldEscapeCancels)
{
    // One dialog goes through three rounds, and the separator in the file shows how each ended:
    // "+" is stored by Enter, "#" is dropped by Escape.
    DialogFixture f;
    auto d = f.create();
    d->prepareShow();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("+"));
    QTest::keyClick(child<QLineEdit>(*d, "trenner"), Qt::Key_Return);
    EXPECT_EQ(f.stored(QStringLiteral("trenner_Text")), QStringLiteral("+"));

    d->prepareShow();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("#"));
    QTest::keyClick(child<QLineEdit>(*d, "trenner"), Qt::Key_Escape);
    EXPECT_EQ(f.stored(QStringLiteral("trenner_Text")), QStringLiteral("+"));

    d->prepareShow();
    child<QLineEdit>(*d, "trenner")->setText(QStringLiteral("="));
    // If Enter reached the dialog from here, it would confirm and "=" would be in the file.
    QTest::keyClick(d->findChild<HotKeyEdit*>(QStringLiteral("HotKey1")), Qt::Key_Return);
    EXPECT_EQ(f.stored(QStringLiteral("trenner_Text")), QStringLiteral("+")) << "the hot key field took the key";
}
