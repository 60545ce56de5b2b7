// The page "Ovel's Expression" against a stand-in for the main window: the
// live example, the command menu, ".oxn" presets, "Umbenennen" with undo, and
// hot key 7 shared with the page "Regular Expression".
#include "rename/ui/ovelexpressionpage.h"
#include "rename/ui/regexrenamepage.h"
#include "undo/undolog.h"

#include "pagefixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the page's controls by object name, as the tests type into them, click them and compare
// the example label. Renaming a control in the page breaks these lookups, not the build.
class OvelExpressionPageTest : public PageFixture<OvelExpressionPage> {
protected:
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    QString example() const { return control<QLabel>("Beispiel2")->text(); }
};

} // namespace

TEST_F(OvelExpressionPageTest, ExampleFollowsEachKeystrokeAndTheSelection)
{
    const QString a = file(QStringLiteral("01 - Artist - Title.mp3"));
    // The double has no list of its own, so a click is played in two steps: first the selection,
    // then the signal, so that the page finds the new entry when it reacts.
    host.selection = {a};
    emit host.pageSignals().entryClicked(a);
    // Real key events, one for each character, so the example is renewed while the pattern is
    // still incomplete.
    QTest::keyClicks(edit("von"), QStringLiteral("%n - %a - %t"));
    QTest::keyClicks(edit("nach"), QStringLiteral("%a - %t"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: Artist - Title.mp3"));
    QTest::keyClicks(edit("rename_actions"), QStringLiteral("gk(AA)"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: ARTIST - TITLE.MP3")); // "Ergebnis": the extension too

    // "Quelle": the actions run on the old name before the patterns.
    edit("rename_actions")->setText(QStringLiteral("s(Artist/Band)"));
    // The action turns the old name into "01 - Band - Title"; "%n - %a - %t" then reads "Band" as
    // %a, and "%a - %t" gives "Band - Title".
    control<QRadioButton>("quelle")->setChecked(true);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: Band - Title.mp3"));

    // The example of another entry, and no example of a hidden page.
    const QString b = file(QStringLiteral("02 - Artist - Other.mp3"));
    host.selection = {b};
    emit host.pageSignals().entryClicked(b);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: Band - Other.mp3"));
    // The first file is selected again while the page is hidden; an example that followed it would
    // end in "Title.mp3".
    page->hide();
    host.selection = {a};
    emit host.pageSignals().entryClicked(a);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: Band - Other.mp3"));
}

TEST_F(OvelExpressionPageTest, CommandMenuAppendsAndPutsTheCaretInTheParentheses)
{
    auto* line = edit("rename_actions");
    line->setText(QStringLiteral("short()"));
    auto* menu = page->findChild<QMenu*>(QStringLiteral("actionPopupMenu2"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 15);
    // Compares only the beginning of the menu text; trigger() does the same as a click on the
    // entry.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLatin1String("regexp(")))
            a->trigger();
    EXPECT_EQ(line->text(), QStringLiteral("short()regexp(/)"));
    // "short()" has 7 characters and "regexp(" another 7, so 14 is just behind the new opening
    // parenthesis, where the first argument is typed.
    EXPECT_EQ(line->cursorPosition(), 14);
}

TEST_F(OvelExpressionPageTest, PresetsLoadSaveAndList)
{
    const QString folder = tmp.filePath(QStringLiteral("presets"));
    QDir().mkpath(folder);
    // One line each for von, nach and the actions, in that order and with CRLF ends, which the
    // comparison of the saved file below relies on.
    testutil::writeAll(folder + QStringLiteral("/swap.oxn"), "%a_%b\r\n%b - %a\r\ngk(Aa)\r\n");
    testutil::writeAll(folder + QStringLiteral("/Only von.oxn"), "%x\r\n");
    testutil::writeAll(folder + QStringLiteral("/other.txt"), "x");
    page->setPresetFolder(folder);
    EXPECT_EQ(edit("presets_dir")->text(), folder);
    auto* list = control<QListWidget>("ListBox2");
    // The ".txt" file is left out, and the entries show their names without ".oxn".
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Only von"));
    // Emitting the signal stands for the mouse click that loads a preset.
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(edit("von")->text(), QStringLiteral("%a_%b"));
    EXPECT_EQ(edit("nach")->text(), QStringLiteral("%b - %a"));
    EXPECT_EQ(edit("rename_actions")->text(), QStringLiteral("gk(Aa)"));
    // A preset with one line sets only von.
    emit list->itemClicked(list->item(0));
    EXPECT_EQ(edit("von")->text(), QStringLiteral("%x"));
    EXPECT_EQ(edit("nach")->text(), QStringLiteral("%b - %a"));

    // Saved byte for byte, and the list shows the new preset.
    edit("von")->setText(QStringLiteral("%a_%b"));
    ASSERT_TRUE(page->savePreset(folder + QStringLiteral("/copy.oxn")));
    EXPECT_EQ(testutil::readAll(folder + QStringLiteral("/copy.oxn")),
              testutil::readAll(folder + QStringLiteral("/swap.oxn")));
    EXPECT_EQ(list->count(), 3);

    // A failed load shows one error and leaves the fields as they were.
    EXPECT_FALSE(page->loadPreset(folder + QStringLiteral("/missing.oxn")));
    EXPECT_EQ(host.recordingPrompt.errors.size(), 1);
    EXPECT_EQ(edit("von")->text(), QStringLiteral("%a_%b"));
}

TEST_F(OvelExpressionPageTest, UmbenennenRenamesThroughTheBatchRoad)
{
    const QString a = file(QStringLiteral("Artist_Title.mp3"));
    edit("von")->setText(QStringLiteral("%a_%b"));
    edit("nach")->setText(QStringLiteral("%b - %a"));
    // With no selection the page only reports that to the host, although both patterns are filled
    // in.
    control<QPushButton>("SpeedButton2")->click();
    EXPECT_EQ(host.nothingSelected, 1);

    host.selection = {a};
    // One pattern empty and no actions: nothing to do.
    edit("nach")->clear();
    control<QPushButton>("SpeedButton2")->click();
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(host.refreshes, 0);

    edit("nach")->setText(QStringLiteral("%b - %a"));
    // This log is not in the test's temporary folder and may already hold batches, so only the
    // difference counts.
    const qsizetype batchesBefore = UndoLog().batches().size();
    // The index starts at 0, so 6 is hot key 7. "Artist_Title" gives %a "Artist" and %b "Title",
    // hence "Title - Artist.mp3".
    host.hotKeys[6]();
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("Title - Artist.mp3"))));
    EXPECT_EQ(host.refreshes, 1);
    UndoLog log;
    EXPECT_EQ(log.batches().size(), batchesBefore + 1);
    // A new log object has to load the headers before it can undo the batch the page wrote.
    log.loadUndoHeaders();
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(QFileInfo::exists(a));
}

// Hot key 7 runs the command of the inner tab that shows, whichever page
// registered it last.
TEST(ExpressionHotKey, RunsTheCommandOfTheShowingInnerTab)
{
    testutil::windowSettingsFolder();
    QTemporaryDir tmp;
    PageHostDouble host;
    // Declared after the host on purpose to keep: addTab makes the tabs own both pages, and locals
    // are destroyed in reverse order, so the pages go while the host they refer to still exists.
    QTabWidget tabs;
    tabs.setObjectName(QStringLiteral("PageControlEx1"));
    auto* regexPage = new RegexRenamePage(host);
    auto* ovelPage = new OvelExpressionPage(host);
    tabs.addTab(regexPage, QStringLiteral("Regular Expression"));
    tabs.addTab(ovelPage, QStringLiteral("Ovel's Expression"));
    tabs.show();

    const QString a = tmp.filePath(QStringLiteral("a_b.mp3"));
    testutil::writeAll(a, "x");
    host.selection = {a};
    ovelPage->findChild<QLineEdit*>(QStringLiteral("rename_actions"))->setText(QStringLiteral("s(a/A)"));
    auto* regex = regexPage->findChild<QLineEdit*>(QStringLiteral("regex"));
    regex->setText(QStringLiteral("_"));
    // Only the list is run, not the pair in the fields, so the expression has to be added first.
    regexPage->addbuttonClick();

    tabs.setCurrentIndex(0);
    // The Ovel page was created last. If its command ran here, the file would become "A_b.mp3" and
    // not "ab.mp3".
    host.hotKeys[6]();
    const QString joined = tmp.filePath(QStringLiteral("ab.mp3"));
    EXPECT_TRUE(QFileInfo::exists(joined));

    // The first rename took the old path away, so the selection has to name the new file.
    host.selection = {joined};
    tabs.setCurrentIndex(1);
    host.hotKeys[6]();
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("Ab.mp3"))));
    // One refresh for each key press, so a press never ran the commands of both pages.
    EXPECT_EQ(host.refreshes, 2);
}
