// The undo commands in the main window: Undo1 and ToolButton3 enabled with
// the log, the drop-down filled from the header list, the log read at start
// and deleted at exit as the options say.
#include "undofixture.h"

#include "app/renamer.h"
#include "undo/ui/fehlerdlg.h"
#include "undo/ui/undoservices.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QLabel>

using namespace undotest;

namespace {

// The window keeps its settings and undo log in appFolder(); one folder for
// the whole test program, emptied before each test.
QString windowFolder()
{
    return testutil::windowSettingsFolder();
}

} // namespace

class MainWindowUndo : public UndoFixture {
protected:
    void SetUp() override
    {
        QDir(windowFolder()).removeRecursively();
        QDir().mkpath(windowFolder());
        // Other window tests point the program's folder elsewhere.
        setAppFolder(windowFolder());
        options.showpreview = false;
    }
    QString windowLog() const { return UndoLog::defaultPath(); }
    QAction* undo1(TQuillbeck& w) const { return w.command(QStringLiteral("Undo1")); }
    QAction* toolButton3(TQuillbeck& w) const { return w.findChild<QAction*>(QStringLiteral("ToolButton3")); }
};

TEST_F(MainWindowUndo, BatchEnablesUndoAndUndoingTheLastDisablesIt)
{
    TQuillbeck w(options);
    ASSERT_TRUE(toolButton3(w));
    EXPECT_FALSE(undo1(w)->isEnabled());
    EXPECT_FALSE(toolButton3(w)->isEnabled());
    EXPECT_EQ(undo1(w)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));

    file(QStringLiteral("a_1.mp3"));
    NullProgress progress;
    const BatchResult r = runRenameBatch({p(QStringLiteral("a_1.mp3"))}, {p(QStringLiteral("a 1.mp3"))},
                                         w.undo().environment(progress));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(windowLog()));
    EXPECT_TRUE(undo1(w)->isEnabled());
    EXPECT_TRUE(toolButton3(w)->isEnabled());

    auto* menu = w.findChild<QMenu*>(QStringLiteral("undomenu1"));
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), withBackslash(tree.path()));

    toolButton3(w)->trigger();
    EXPECT_TRUE(exists(QStringLiteral("a_1.mp3")));
    EXPECT_FALSE(QFileInfo::exists(windowLog()));
    EXPECT_FALSE(undo1(w)->isEnabled());
    EXPECT_FALSE(toolButton3(w)->isEnabled());
}

TEST_F(MainWindowUndo, HeaderListReadAtStartAndLogDeletedAtExitAsTheOptionsSay)
{
    const QStringList log{QStringLiteral("[01.01.2401:01:01/a/]"), QStringLiteral("[01.01.2401:01:02/b/]")};
    for (bool read : {true, false}) {
        testutil::writeAll(windowLog(), log.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        options.undoReadAtStart = read;
        options.undoDeleteAtExit = !read;
        {
            TQuillbeck w(options);
            EXPECT_EQ(w.undo().log().headers().size(), read ? 2 : 0);
            EXPECT_EQ(undo1(w)->isEnabled(), read);
            w.close();
        }
        EXPECT_EQ(QFileInfo::exists(windowLog()), read) << "deleted at exit only when asked";
    }
}

// Ctrl+Z undoes as Alt+Backspace does, and the status bar says what a batch
// and an undo did.
TEST_F(MainWindowUndo, CtrlZUndoesAndTheStatusBarTells)
{
    TQuillbeck w(options);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    file(QStringLiteral("a_1.mp3"));
    file(QStringLiteral("b_2.mp3"));
    NullProgress progress;
    const BatchResult r = runRenameBatch({p(QStringLiteral("a_1.mp3")), p(QStringLiteral("b_2.mp3"))},
                                         {p(QStringLiteral("a 1.mp3")), p(QStringLiteral("b 2.mp3"))},
                                         w.undo().environment(progress));
    w.undo().showRenameErrors(r.errors);
    EXPECT_EQ(w.statusText(), QStringLiteral("2 Einträge umbenannt"));
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(exists(QStringLiteral("a_1.mp3")) && exists(QStringLiteral("b_2.mp3")));
    EXPECT_EQ(w.statusText(), QStringLiteral("Rückgängig gemacht: 2 Einträge zurückbenannt"));
}

// An undo that cannot move a file back says so as an undo's error, with the
// whole reason in reach.
TEST_F(MainWindowUndo, AnUndosFailuresAreTitledAsSuch)
{
    TQuillbeck w(options);
    file(QStringLiteral("a_1.mp3"));
    NullProgress progress;
    runRenameBatch({p(QStringLiteral("a_1.mp3"))}, {p(QStringLiteral("a 1.mp3"))}, w.undo().environment(progress));
    file(QStringLiteral("a_1.mp3"), "made meanwhile"); // the old name is taken again
    QString countLine, reasonTip;
    QTimer::singleShot(0, &w, [&] {
        Tfehler1& errors = w.undo().errorDialog();
        countLine = errors.Label1->text();
        if (errors.ListView1->topLevelItemCount() > 0)
            reasonTip = errors.ListView1->topLevelItem(0)->toolTip(1);
        errors.close();
    });
    undo1(w)->trigger();
    EXPECT_EQ(countLine, QStringLiteral("1 Fehler beim Rückgängigmachen!"));
    EXPECT_FALSE(reasonTip.isEmpty());
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a_1.mp3"))), QByteArray("made meanwhile"));
}
