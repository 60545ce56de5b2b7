// The error and restore dialogs and the undo commands of the main window,
// offscreen.
#include "undofixture.h"

#include "undo/renameandrecord.h"
#include "undo/ui/fehlerdlg.h"
#include "undo/ui/undocommands.h"
#include "undo/ui/wiederherstellen.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace undotest;

// Drives the modal dialogs and the undo actions without a user: a zero timer queued beforehand
// does the clicking once the dialog's own event loop runs. The undo tests make a chain of one-file
// batches, f0 to f1 to f2 and so on, so the name left on disk tells how many batches have been
// taken back. Results come out through return values, callbacks and the log, which the dialogs and
// commands share with the fixture.
TEST(ErrorDialog, CountLineRowsColumnWidthsAndFold)
{
    Tfehler1 dlg;
    EXPECT_EQ(dlg.height(), Tfehler1::kFoldedHeight);
    const QString longPath = QStringLiteral("/music/") + QString(300, QLatin1Char('x')) + QStringLiteral(".mp3");
    // Starts at -1 so that a callback that did not run can't pass for a dialog with no rows.
    int rowsWhileShown = -1;
    QString countLine;
    // Must be queued before showRenameErrors, which blocks until the dialog closes. The rows are
    // read in here because they are gone once it has closed.
    QTimer::singleShot(0, &dlg, [&] {
        rowsWhileShown = dlg.ListView1->topLevelItemCount();
        countLine = dlg.Label1->text();
        dlg.SpeedButton2->click();
        dlg.SpeedButton1->click();
    });
    // The list is flat, path then message. Five strings make two pairs; the last path has no
    // message and gets no row, so the count line says 2.
    dlg.showRenameErrors({QStringLiteral("/a.mp3"), QStringLiteral("File exists"), longPath, QStringLiteral("Permission denied"),
                          QStringLiteral("/unpaired.mp3")});
    EXPECT_EQ(rowsWhileShown, 2);
    EXPECT_EQ(countLine.toStdString(), "2 Fehler beim Umbenennen!");
    EXPECT_EQ(dlg.ListView1->topLevelItemCount(), 0) << "rows go after closing";
    const int widened = QFontMetrics(dlg.ListView1->font()).horizontalAdvance(longPath) + 10;
    EXPECT_EQ(dlg.ListView1->columnWidth(0), widened);
    EXPECT_EQ(dlg.ListView1->columnWidth(1), 197);
    EXPECT_TRUE(dlg.unfolded());
    EXPECT_EQ(dlg.height(), Tfehler1::kUnfoldedHeight);
    EXPECT_EQ(dlg.SpeedButton2->text().toStdString(), "Details <<");

    // The next showing keeps the fold and the widths; an empty list shows nothing.
    bool shownAgain = false;
    // The second showing starts unfolded, as the first left it, so the same click on SpeedButton2
    // now folds it.
    QTimer::singleShot(0, &dlg, [&] {
        shownAgain = true;
        EXPECT_EQ(dlg.height(), Tfehler1::kUnfoldedHeight);
        dlg.SpeedButton2->click();
        dlg.accept();
    });
    dlg.showRenameErrors({QStringLiteral("/b.mp3"), QStringLiteral("No such file or directory")});
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(dlg.ListView1->columnWidth(0), widened);
    EXPECT_FALSE(dlg.unfolded());
    EXPECT_EQ(dlg.SpeedButton2->text().toStdString(), "Details >>");
    dlg.showRenameErrors({}); // returns at once: no timer would end a modal loop
}

class UndoDialogs : public UndoFixture {
protected:
    // n batches, each renaming f<i> to f<i+1>.
    void batches(int n)
    {
        // Only f<n> is left on disk afterwards. The loop index is the seconds of the batch time,
        // so the headers differ and n must stay at 60 or below for the time to be valid.
        file(QStringLiteral("f0"));
        for (int i = 0; i < n; ++i) {
            log.writeBatchHeader(withBackslash(tree.path()), QDateTime(QDate(2024, 1, 2), QTime(3, 4, i)));
            ASSERT_EQ(renameAndRecord(p(QStringLiteral("f%1").arg(i)), p(QStringLiteral("f%1").arg(i + 1)), options, log), 0);
        }
    }
    // Runs the restore dialog choosing line (or none with -1).
    int restore(Twieder_detail& dlg, int line)
    {
        // Queued first because zeigemich runs the dialog and returns only when it is closed; its
        // result is the number of batches undone.
        QTimer::singleShot(0, &dlg, [&dlg, line] {
            EXPECT_EQ(dlg.windowTitle().toStdString(), "Wiederherstellen");
            if (line >= 0)
                dlg.ListBox1->setCurrentRow(line);
            dlg.SpeedButton1->click();
            // If OK has left the dialog open, the second button must close it, or the modal loop
            // would not end and the test would hang.
            if (dlg.isVisible())
                dlg.SpeedButton2->click();
        });
        return dlg.zeigemich(log);
    }
};

TEST_F(UndoDialogs, RestoreDialogUndoesDownToTheChosenLine)
{
    batches(7);
    Twieder_detail dlg;
    EXPECT_EQ(restore(dlg, -1), 0) << "OK without a line does nothing";
    EXPECT_EQ(dlg.ListBox1->count(), 7);
    EXPECT_EQ(dlg.ListBox1->item(0)->text(), log.headers().at(0));
    EXPECT_EQ(restore(dlg, 0), 1);
    EXPECT_TRUE(exists(QStringLiteral("f6")));
    EXPECT_EQ(restore(dlg, 4), 5);
    EXPECT_TRUE(exists(QStringLiteral("f1")));
    EXPECT_EQ(log.headers().size(), 1);
}

TEST_F(UndoDialogs, UndoCommandsFollowTheLogAndTheMenuUndoesNewestFirst)
{
    QWidget window;
    Twieder_detail restoreDlg;
    QAction undo1(QStringLiteral("Rückgängig"));
    QAction toolButton3(QStringLiteral("Rückgängig"));
    QMenu undomenu1;
    UndoCommands commands(log, restoreDlg, &window);
    QString count = QStringLiteral("6");
    QStringList errors;
    int afterUndo = 0;
    // Captured by reference, so changing count further down is what the next fillMenu reads.
    commands.setCountSource([&] { return count; });
    commands.setErrorSink([&](const QString& e) { errors << e; });
    commands.setAfterUndo([&] { ++afterUndo; });
    commands.attach(&undo1, &toolButton3, &undomenu1);
    EXPECT_FALSE(undo1.isEnabled());
    EXPECT_FALSE(toolButton3.isEnabled());

    batches(10);
    // Nothing was called on commands since attach: writing batches to the log is enough to enable
    // both actions.
    EXPECT_TRUE(undo1.isEnabled() && toolButton3.isEnabled());
    commands.fillMenu();
    QList<QAction*> entries = undomenu1.actions();
    // Ten batches are in the log, but the count of 6 limits the menu to six entries, plus the last
    // one that offers the whole list.
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries.last()->text().toStdString(), "Alle Undo-Einträge anzeigen...");
    EXPECT_EQ(entries.at(0)->text(), withBackslash(tree.path()));
    // The newest batch was made with i = 9, hence second 09.
    EXPECT_EQ(entries.at(0)->statusTip().toStdString(), "Geändert am 02.01.24 um 03:04:09");

    entries.at(2)->trigger(); // the third entry: three batches
    EXPECT_TRUE(exists(QStringLiteral("f7")));
    // One call for the trigger, not one for each of its three batches.
    EXPECT_EQ(afterUndo, 1);
    commands.fillMenu();
    // Seven batches remain, still more than the count, so again six entries and the closing one.
    EXPECT_EQ(undomenu1.actions().size(), 7);

    // A count that is no integer empties the menu and is reported once, instead of leaving the old
    // entries to be clicked.
    count = QStringLiteral("x");
    commands.fillMenu();
    EXPECT_TRUE(undomenu1.actions().isEmpty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("'x' is not a valid integer value")});

    // Ten batches less the three undone from the menu. Each trigger takes one, so afterUndo ends
    // at 1 + 7 = 8, and the emptied log is removed from disk.
    for (int i = 0; i < 7; ++i)
        undo1.trigger();
    EXPECT_TRUE(exists(QStringLiteral("f0")));
    EXPECT_FALSE(QFileInfo::exists(log.path()));
    EXPECT_FALSE(undo1.isEnabled());
    EXPECT_FALSE(toolButton3.isEnabled());
    EXPECT_EQ(afterUndo, 8);
}

// The desktop's undo tells of what it could not do: a file that cannot be
// moved back, and a batch in the log that undo cannot trust.
TEST_F(UndoDialogs, UndoCommandsHandOnWhatCouldNotBeUndone)
{
    QWidget window;
    Twieder_detail restoreDlg;
    QAction undo1(QStringLiteral("Rückgängig"));
    UndoCommands commands(log, restoreDlg, &window);
    QList<QStringList> reported;
    commands.setFailureSink([&](const QStringList& failures) { reported << failures; });
    // The tool button and the menu are optional; the action works alone.
    commands.attach(&undo1, nullptr, nullptr);

    batches(2);
    // The old name is taken again, so f2 cannot go back to f1.
    file(QStringLiteral("f1"), "someone else's");
    undo1.trigger();
    ASSERT_EQ(reported.size(), 1);
    // A failure is a pair in a flat list, what failed and then the reason, so one failure gives
    // two strings.
    ASSERT_EQ(reported.at(0).size(), 2);
    EXPECT_EQ(reported.at(0).at(0), p(QStringLiteral("f2")));
    EXPECT_FALSE(reported.at(0).at(1).isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("f2")));
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("f1"))), QByteArray("someone else's"));

    reported.clear();
    const QString header = composeBatchHeader(withBackslash(tree.path()), QDateTime(QDate(2024, 1, 2), QTime(5, 6, 7)));
    // Relative paths are what makes this batch untrustworthy. The file is replaced behind the log
    // object's back, so loadUndoHeaders has to read it again before undo can see the batch.
    writeLog({header, QStringLiteral("relative/a"), QStringLiteral("relative/b")});
    log.loadUndoHeaders();
    undo1.trigger();
    ASSERT_EQ(reported.size(), 1);
    ASSERT_EQ(reported.at(0).size(), 2);
    // The whole batch is refused, so the header takes the place that a file path has in an
    // ordinary failure.
    EXPECT_EQ(reported.at(0).at(0), header);
    EXPECT_FALSE(reported.at(0).at(1).isEmpty());
    EXPECT_EQ(logLines().first(), header) << "a batch undo cannot trust stays in the log";
}
