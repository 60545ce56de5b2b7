// The page "Regular Expression" against a stand-in for the main window: the
// live example on each keystroke and on the selection, the list with its
// buttons and ".rex" files, "Ausführen" with undo.
#include "rename/ui/regexrenamepage.h"
#include "undo/undolog.h"

#include "pagefixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class RegexRenamePageTest : public PageFixture<RegexRenamePage> {
protected:
    QLineEdit* regex() const { return control<QLineEdit>("regex"); }
    QLineEdit* regmatch() const { return control<QLineEdit>("regmatch"); }
    QListWidget* list() const { return control<QListWidget>("ListBox1"); }
    QString example() const { return control<QLabel>("Label33")->text(); }
    QString invalid() const { return control<QLabel>("Label34")->text(); }
    void add(const QString& expression, const QString& replacement)
    {
        regex()->setText(expression);
        regmatch()->setText(replacement);
        control<QPushButton>("addbutton")->click();
    }
};

} // namespace

TEST_F(RegexRenamePageTest, ExampleFollowsEachKeystrokeAndTheSelection)
{
    EXPECT_EQ(invalid(), QStringLiteral("No valid expression")); // the empty expression
    QTest::keyClicks(regex(), QStringLiteral("^[0-9]+ "));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: artist - song.mp3"));
    EXPECT_EQ(invalid(), QString());
    QTest::keyClicks(regmatch(), QStringLiteral("$1"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: $1artist - song.mp3")); // taken literally

    // A half-typed group is no expression: the example keeps its last text.
    regex()->setText(QStringLiteral("("));
    EXPECT_EQ(invalid(), QStringLiteral("No valid expression"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: $1artist - song.mp3"));

    // The selected entry's name instead of the sample; the extension stays.
    regmatch()->clear();
    regex()->setText(QStringLiteral("_"));
    const QString a = file(QStringLiteral("my_song.mp3"));
    host.selection = {a};
    emit host.pageSignals().entryClicked(a);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: mysong.mp3"));
    // A stem that comes out empty shows no extension either.
    regex()->setText(QStringLiteral(".+"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: "));

    // A hidden page does not follow the selection.
    page->hide();
    regex()->setText(QStringLiteral("s"));
    const QString b = file(QStringLiteral("other.txt"));
    host.selection = {b};
    emit host.pageSignals().entryClicked(b);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: my_ong.mp3"));
}

TEST_F(RegexRenamePageTest, AddRemoveAndTheListInTheExample)
{
    // The entry added last runs first: 'b' is not there yet when it runs.
    add(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(regex()->text(), QString());
    EXPECT_EQ(regmatch()->text(), QString());
    add(QStringLiteral("b"), QStringLiteral("c"));
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("a => b"));
    regex()->setText(QStringLiteral("^"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 01 brtist - song.mp3"));

    // An invalid expression is added too, and spoils the whole list.
    add(QStringLiteral("("), QStringLiteral("x"));
    regex()->setText(QStringLiteral("^"));
    EXPECT_EQ(invalid(), QStringLiteral("No valid expression"));

    auto* remove = page->findChild<QAction*>(QStringLiteral("entfernen1"));
    ASSERT_NE(remove, nullptr);
    list()->clearSelection();
    list()->setCurrentItem(nullptr);
    remove->trigger(); // nothing selected: nothing happens
    EXPECT_EQ(list()->count(), 3);
    list()->setCurrentRow(2);
    remove->trigger();
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(invalid(), QString());
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 01 brtist - song.mp3"));

    // The snippet menu appends to the expression.
    regex()->setText(QStringLiteral("x"));
    auto* rules = page->findChild<QMenu*>(QStringLiteral("ruleslist"));
    ASSERT_NE(rules, nullptr);
    for (QAction* a : rules->actions())
        if (a->text().startsWith(QLatin1String("Numeric")) || a->text().startsWith(QLatin1String("1 or more")))
            a->trigger();
    EXPECT_EQ(regex()->text(), QStringLiteral("x+[0-9]"));
}

TEST_F(RegexRenamePageTest, RexFilesLoadAppendAndSaveByteForByte)
{
    const QString rex = tmp.filePath(QStringLiteral("list.rex"));
    const QByteArray bytes("_ => \r\n^[0-9]+ => #\r\n\r\n");
    testutil::writeAll(rex, bytes);
    add(QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_TRUE(page->loadExpressions(rex));
    EXPECT_EQ(page->entries(), (QStringList{QStringLiteral("x => y"), QStringLiteral("_ => "),
                                            QStringLiteral("^[0-9]+ => #"), QString()}));
    // The empty line came along and is no entry: the example says so.
    regex()->setText(QStringLiteral("^"));
    EXPECT_EQ(invalid(), QStringLiteral("No valid expression"));

    delete list()->item(0);
    const QString copy = tmp.filePath(QStringLiteral("copy.rex"));
    ASSERT_TRUE(page->saveExpressions(copy));
    EXPECT_EQ(testutil::readAll(copy), bytes);

    EXPECT_FALSE(page->loadExpressions(tmp.filePath(QStringLiteral("missing.rex"))));
    EXPECT_EQ(host.recordingPrompt.errors.size(), 1);
    EXPECT_EQ(list()->count(), 3);
}

TEST_F(RegexRenamePageTest, AusfuehrenRenamesTheSelectionThroughTheBatchRoad)
{
    const QString a = file(QStringLiteral("01_one.mp3"));
    const QString b = file(QStringLiteral("02_two.mp3"));
    add(QStringLiteral("_"), QStringLiteral(" "));
    control<QPushButton>("Button12")->click();
    EXPECT_EQ(host.nothingSelected, 1);

    host.selection = {a, b};
    // The pair still in the fields is not applied, only the list.
    regex()->setText(QStringLiteral("one"));
    regmatch()->setText(QStringLiteral("ONE"));
    const qsizetype batchesBefore = UndoLog().batches().size();
    host.hotKeys[6](); // hot key 7 runs "Ausführen" of the page shown on its own
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("01 one.mp3"))));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("02 two.mp3"))));
    EXPECT_EQ(host.refreshes, 1);
    UndoLog log;
    EXPECT_EQ(log.batches().size(), batchesBefore + 1);
    log.loadUndoHeaders();
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));

    // A list that does not compile renames nothing and says why.
    add(QStringLiteral("("), QString());
    control<QPushButton>("Button12")->click();
    EXPECT_TRUE(QFileInfo::exists(a));
    ASSERT_EQ(host.recordingPrompt.errors.size(), 1);
    EXPECT_TRUE(host.recordingPrompt.errors.first().contains(QLatin1String("'('")));
}

TEST_F(RegexRenamePageTest, SlashInANewNameFailsThatEntryOnly)
{
    const QString a = file(QStringLiteral("a_b.mp3"));
    const QString c = file(QStringLiteral("c.mp3"));
    add(QStringLiteral("_"), QStringLiteral("/"));
    host.selection = {a, c};
    QString shown;
    // The error list is a modal dialog: read and close it once it shows.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            for (const QTreeWidget* t : dialog->findChildren<QTreeWidget*>())
                for (int i = 0; i < t->topLevelItemCount(); ++i)
                    for (int c = 0; c < t->columnCount(); ++c)
                        shown += t->topLevelItem(i)->text(c) + QLatin1Char('\n');
            dialog->reject();
        }
    });
    page->Button12Click();
    EXPECT_TRUE(QFileInfo::exists(a)); // not moved into a folder "a"
    EXPECT_TRUE(QFileInfo::exists(c));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("a"))));
    EXPECT_TRUE(shown.contains(QLatin1String("a_b.mp3"))) << qPrintable(shown);
}
