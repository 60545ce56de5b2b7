// The preview dialog offscreen: what it hands back, its caption, status text,
// ticking commands, folder display and the editing of a new name.
#include "undo/namecollisions.h"
#include "undo/ui/preview.h"
#include "undo/ui/renamedlg.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// As std::string a failed comparison prints readable text.
std::string str(const QString& s)
{
    return s.toStdString();
}

// One path per line in a failure message. An empty list and a list holding one empty string give
// the same text here.
std::string str(const QStringList& l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// showPreview changes these in place. Afterwards the two path lists hold the ticked rows only,
// while keep has one flag per row that was shown, so their lengths can differ.
struct Lists {
    QStringList oldPaths, newPaths;
    QList<bool> keep;
};

// Numbers start at 1, so row 0 is 1_old.mp3. The paths are plain text and need no files on disk.
Lists makeLists(int n)
{
    Lists l;
    for (int i = 1; i <= n; ++i) {
        l.oldPaths << QStringLiteral("/music/album/%1_old.mp3").arg(i);
        l.newPaths << QStringLiteral("/music/album/%1 new.mp3").arg(i);
    }
    return l;
}

class PreviewDialog : public ::testing::Test {
protected:
    // Declared before dlg, which takes its address on construction; this order also lets it
    // outlive dlg.
    TrenameDlg renameDlg;
    Tpreview1 dlg{&renameDlg};
    // The dialog asks through a lambda that reads this member, so a test can switch it after SetUp
    // and the next showPreview sees the new value.
    bool option = true;

    void SetUp() override
    {
        dlg.setShowPreviewOption([this] { return option; });
        dlg.setListFolder([] { return QStringLiteral("/music"); });
    }
    // Runs the dialog on l; act runs while it is showing and ends it.
    void run(Lists& l, const std::function<void()>& act)
    {
        // showPreview blocks until the dialog closes, so act is queued first and runs inside the
        // dialog's event loop. act has to end with a click that closes the dialog, or the test
        // hangs. With the preview switched off there is no such loop, and showPreview is then
        // called directly.
        QTimer::singleShot(0, &dlg, act);
        dlg.showPreview(l.oldPaths, l.newPaths, l.keep);
    }
    void highlight(QList<int> rows)
    {
        // Select adds to what is already highlighted, so the old highlight has to go first.
        // Highlighting a row does not tick it.
        dlg.ListView1->clearSelection();
        for (int r : rows)
            dlg.ListView1->selectionModel()->select(dlg.model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void tick(int row, bool on)
    {
        dlg.model()->setData(dlg.model()->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Edits the first highlighted row's new name through the rename dialog.
    void edit(const QString& text)
    {
        // The rename dialog blocks as well, so its answer is queued before umbenennen opens it. A
        // row must be highlighted: without one no dialog opens and the queued answer would run at
        // some later point.
        QTimer::singleShot(0, &renameDlg, [this, text] {
            renameDlg.Edit1->setText(text);
            renameDlg.accept();
        });
        dlg.umbenennen();
    }
};

TEST_F(PreviewDialog, UntickingTheSecondOfFiveKeepsFour)
{
    Lists l = makeLists(5);
    const Lists before = l;
    run(l, [&] {
        tick(1, false);
        dlg.SpeedButton1->click();
    });
    // Five flags for five rows, but four paths: entry 2 of the shortened lists is the former row
    // 3.
    EXPECT_EQ(l.keep, (QList<bool>{true, false, true, true, true}));
    EXPECT_EQ(str(l.oldPaths), str({before.oldPaths[0], before.oldPaths[2], before.oldPaths[3], before.oldPaths[4]}));
    EXPECT_EQ(str(l.newPaths), str({before.newPaths[0], before.newPaths[2], before.newPaths[3], before.newPaths[4]}));
    EXPECT_EQ(dlg.model()->rowCount(), 0) << "rows are removed after each showing";
}

TEST_F(PreviewDialog, CancelEmptiesTheListsEvenAfterEditing)
{
    Lists l = makeLists(3);
    run(l, [&] {
        highlight({0});
        edit(QStringLiteral("changed.mp3"));
        dlg.SpeedButton2->click();
    });
    EXPECT_TRUE(l.oldPaths.isEmpty());
    EXPECT_TRUE(l.newPaths.isEmpty());
    // Cancelling gives one false per row. That differs from a switched-off preview, which leaves
    // keep empty.
    EXPECT_EQ(l.keep, (QList<bool>{false, false, false}));
}

TEST_F(PreviewDialog, SwitchedOffItPassesTheListsUnchangedWithoutFlags)
{
    option = false;
    Lists l = makeLists(4);
    const Lists before = l;
    // A leftover flag from an earlier call must be cleared, or the caller would take it for a
    // choice made in the dialog.
    l.keep = {true};
    dlg.showPreview(l.oldPaths, l.newPaths, l.keep);
    EXPECT_EQ(str(l.oldPaths), str(before.oldPaths));
    EXPECT_EQ(str(l.newPaths), str(before.newPaths));
    EXPECT_TRUE(l.keep.isEmpty());
}

TEST_F(PreviewDialog, CaptionFollowsTheTicks)
{
    Lists l = makeLists(7);
    QStringList captions;
    // Captions are collected while the dialog shows, because its rows are gone once showPreview
    // returns.
    run(l, [&] {
        captions << dlg.windowTitle();
        tick(2, false);
        tick(5, false);
        captions << dlg.windowTitle();
        dlg.SpeedButton4->click(); // nichts wählen
        captions << dlg.windowTitle();
        dlg.SpeedButton3->click(); // alles wählen
        captions << dlg.windowTitle();
        dlg.SpeedButton2->click();
    });
    EXPECT_EQ(str(captions), str({QStringLiteral("Vorschau - alles gewählt"), QStringLiteral("Vorschau - 2  nicht gewählt"),
                                     QStringLiteral("Vorschau - NICHTS gewählt"), QStringLiteral("Vorschau - alles gewählt")}));
}

TEST_F(PreviewDialog, TickingCommandsAndStatusText)
{
    Lists l = makeLists(4);
    // Row 2 gets a folder of its own, so the status text reveals which of the highlighted rows it
    // is taken from.
    l.oldPaths[2] = QStringLiteral("/other/place/3_old.mp3");
    QString statusBefore, statusHighlighted, statusCleared;
    QList<bool> afterNicht, afterInvertSelected, afterInvertAll, afterDoubleClick;
    auto ticks = [&] {
        QList<bool> t;
        for (int i = 0; i < dlg.model()->rowCount(); ++i)
            t << dlg.model()->isTicked(i);
        return t;
    };
    run(l, [&] {
        statusBefore = dlg.statusText();
        highlight({2, 3});
        statusHighlighted = dlg.statusText();
        // Works on the highlighted rows 2 and 3 only; the other two keep their ticks.
        dlg.nichtWaehlen();
        afterNicht = ticks();
        highlight({0, 3});
        // Flips rows 0 and 3, turning {true, true, false, false} into {false, true, false, true}.
        dlg.invertieren();
        afterInvertSelected = ticks();
        dlg.ListView1->clearSelection();
        statusCleared = dlg.statusText();
        // With nothing highlighted the command applies to the whole list, so all four ticks flip.
        dlg.invertieren();
        afterInvertAll = ticks();
        highlight({1, 2});
        // The signal names row 2, but the handler goes by the highlight, whose first row is 1. Row
        // 1 flips and row 2 keeps its tick.
        emit dlg.ListView1->doubleClicked(dlg.model()->index(2, 0));
        afterDoubleClick = ticks();
        dlg.SpeedButton1->click();
    });
    EXPECT_EQ(statusBefore, QString());
    EXPECT_EQ(str(statusHighlighted), "/other/place/...");
    EXPECT_EQ(statusCleared, QString());
    EXPECT_EQ(afterNicht, (QList<bool>{true, true, false, false}));
    EXPECT_EQ(afterInvertSelected, (QList<bool>{false, true, false, true}));
    EXPECT_EQ(afterInvertAll, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(afterDoubleClick, (QList<bool>{true, true, true, false})) << "flips the first highlighted row";
    EXPECT_EQ(l.keep, afterDoubleClick);
}

TEST_F(PreviewDialog, FolderDisplayAndEditingANewName)
{
    Lists l = makeLists(3);
    QStringList shown;
    run(l, [&] {
        shown << dlg.model()->shownText(0, 0) + QLatin1Char('|') + dlg.model()->shownText(0, 1);
        EXPECT_FALSE(dlg.CheckBox2->isEnabled());
        // Names only: the edited name stays in its folder.
        highlight({0});
        edit(QStringLiteral("first.mp3"));
        // Switches from bare names to full paths, which also makes the second box available.
        dlg.CheckBox1->click();
        EXPECT_TRUE(dlg.CheckBox2->isEnabled());
        shown << dlg.model()->shownText(0, 0) + QLatin1Char('|') + dlg.model()->shownText(0, 1);
        // Full paths: what is typed is the whole new path.
        highlight({1});
        edit(QStringLiteral("/elsewhere/second.mp3"));
        // Cuts the list folder /music off the front, so /music/album/first.mp3 shows as
        // /album/first.mp3.
        dlg.CheckBox2->click();
        shown << dlg.model()->shownText(0, 0) + QLatin1Char('|') + dlg.model()->shownText(0, 1);
        // Relative to the file list's folder.
        highlight({2});
        // In this display the typed text is put behind the list folder: /music plus
        // /album/sub/third.mp3.
        edit(QStringLiteral("/album/sub/third.mp3"));
        dlg.CheckBox1->click();
        EXPECT_FALSE(dlg.CheckBox2->isEnabled());
        // Back to bare names, a row moved to another folder shows its name only, while its full
        // path is kept for the result.
        shown << dlg.model()->shownText(1, 1);
        dlg.SpeedButton1->click();
    });
    EXPECT_EQ(str(shown), str({QStringLiteral("1_old.mp3|1 new.mp3"),
                                  QStringLiteral("/music/album/1_old.mp3|/music/album/first.mp3"),
                                  QStringLiteral("/album/1_old.mp3|/album/first.mp3"), QStringLiteral("second.mp3")}));
    EXPECT_EQ(str(l.newPaths), str({QStringLiteral("/music/album/first.mp3"), QStringLiteral("/elsewhere/second.mp3"),
                                       QStringLiteral("/music/album/sub/third.mp3")}));
    EXPECT_FALSE(dlg.CheckBox1->isChecked() && dlg.CheckBox2->isChecked());
}

TEST_F(PreviewDialog, KeyboardTicksWithSpaceAndEditsWithF2)
{
    Lists l = makeLists(3);
    run(l, [&] {
        dlg.ListView1->setFocus();
        // Sets the current row as well as the highlight, so both point at row 1 when the keys
        // arrive.
        dlg.ListView1->setCurrentIndex(dlg.model()->index(1, 0));
        highlight({1});
        QTest::keyClick(dlg.ListView1, Qt::Key_Space);
        // Has to be queued before F2, because keyClick returns only after the rename dialog has
        // closed.
        QTimer::singleShot(0, &renameDlg, [this] {
            renameDlg.Edit1->setText(QStringLiteral("typed.mp3"));
            renameDlg.accept();
        });
        QTest::keyClick(dlg.ListView1, Qt::Key_F2);
        dlg.SpeedButton1->click();
    });
    EXPECT_EQ(l.keep, (QList<bool>{true, false, true}));
    // Space unticked row 1 in the first run, so its edited name never reached the result. A second
    // run leaves the tick in place to read that name.
    l = makeLists(3);
    run(l, [&] {
        highlight({1});
        QTimer::singleShot(0, &renameDlg, [this] {
            renameDlg.Edit1->setText(QStringLiteral("typed.mp3"));
            renameDlg.accept();
        });
        QTest::keyClick(dlg.ListView1, Qt::Key_F2);
        dlg.SpeedButton1->click();
    });
    // value() gives an empty string if the list is too short, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(str(l.newPaths.value(1)), "/music/album/typed.mp3");
}

TEST_F(PreviewDialog, EditWithoutHighlightOrCancelledChangesNothing)
{
    Lists l = makeLists(2);
    const Lists before = l;
    run(l, [&] {
        dlg.ListView1->clearSelection();
        // No answer is queued here, so an opened dialog would block the test for good.
        dlg.umbenennen(); // nothing highlighted: no dialog
        highlight({1});
        QTimer::singleShot(0, &renameDlg, [this] {
            renameDlg.Edit1->setText(QStringLiteral("ignored"));
            // The text is changed before the dialog is rejected, so the check shows that typed
            // text is dropped on cancel.
            renameDlg.reject();
        });
        dlg.umbenennen();
        dlg.SpeedButton1->click();
    });
    EXPECT_EQ(str(l.newPaths), str(before.newPaths));
}

TEST_F(PreviewDialog, AnEmptyListShowsAllSelected)
{
    Lists l;
    QString caption;
    run(l, [&] {
        caption = dlg.windowTitle();
        dlg.SpeedButton1->click();
    });
    // No row is ticked here, but none is unticked either, and the caption goes by the latter.
    EXPECT_EQ(str(caption), "Vorschau - alles gewählt");
    EXPECT_TRUE(l.keep.isEmpty());
}

} // namespace

// Entries the batch holds back (no tag values, a name too long) come
// unticked and marked with the reason; an edit to a name that fits, and a
// tick, lets them through.
TEST_F(PreviewDialog, HeldBackRowsStartUntickedWithTheirReason)
{
    Lists l = makeLists(3);
    // The name is 304 characters long, beyond the 255 bytes usual for a file name on Linux.
    l.newPaths[2] = QStringLiteral("/music/album/") + QString(300, u'x') + QStringLiteral(".mp3");
    // One entry per row, where an empty string lets the row through. The reasons must be set
    // before the dialog is shown, since they decide its first ticks.
    dlg.setHeldBack({QString(), QStringLiteral("no tag values for this pattern"), nameTooLongReason(l.newPaths[2])});
    QString tip;
    bool labelShown = false;
    run(l, [&] {
        EXPECT_TRUE(dlg.model()->isTicked(0));
        EXPECT_FALSE(dlg.model()->isTicked(1));
        EXPECT_FALSE(dlg.model()->isTicked(2));
        tip = dlg.model()->data(dlg.model()->index(1, 1), Qt::ToolTipRole).toString();
        // The label counts both held-back rows. It is read while the dialog is open.
        labelShown = dlg.collisionLabel()->isVisibleTo(&dlg) && dlg.collisionLabel()->text().contains(u'2');
        highlight({2});
        edit(QStringLiteral("short.mp3"));
        // Row 2 started unticked, so the test ticks it after the edit. Row 1 stays held back and
        // is missing from the result.
        tick(2, true);
        dlg.SpeedButton1->click();
    });
    dlg.setHeldBack({});
    EXPECT_TRUE(tip.contains(QStringLiteral("no tag values for this pattern"))) << str(tip);
    EXPECT_TRUE(labelShown);
    EXPECT_EQ(l.keep, (QList<bool>{true, false, true}));
    EXPECT_EQ(str(l.newPaths), str({QStringLiteral("/music/album/1 new.mp3"), QStringLiteral("/music/album/short.mp3")}));
}
