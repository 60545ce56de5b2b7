// Every dialog with an OK button: OK is its default button, Enter on the
// control that has the focus confirms, Escape cancels.
#include "undo/ui/fehlerdlg.h"
#include "undo/ui/preview.h"
#include "undo/ui/renamedlg.h"
#include "undo/ui/wiederherstellen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Opens a dialog modally, sends one key to a named child widget and checks how the dialog ended.
// The tests of modal dialogs loop over kPresses and hand pressWhileShowing a lambda that opens the
// dialog and blocks until it closes. The outcome is read where the dialog reports it: the result
// code, the returned optional or a click on the button. The last test opens nothing modally and
// sends Space straight to the list view.
struct Press {
    Qt::Key key;
    bool confirms;
};
const Press kPresses[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};

// Runs dlg modally, presses key on the control named focus, and tells how it ended.
int pressWhileShowing(QDialog& dlg, const char* focus, Qt::Key key, const std::function<void()>& start)
{
    // start() blocks in the dialog's event loop, so the press has to be queued first; the zero
    // timer fires once that loop runs.
    QTimer::singleShot(0, &dlg, [&dlg, focus, key] {
        QWidget* target = dlg.findChild<QWidget*>(QLatin1String(focus));
        ASSERT_NE(target, nullptr) << focus;
        target->setFocus();
        QTest::keyClick(target, key);
        // A key that does nothing would otherwise leave the modal loop running and hang the test;
        // -1 is neither Accepted nor Rejected, so it matches no expected result.
        if (dlg.isVisible())
            dlg.done(-1); // the key did nothing
    });
    start();
    return dlg.result();
}

TEST(DialogKeys, PreviewConfirmsWithEnterAndCancelsWithEscape)
{
    TrenameDlg renameDlg;
    Tpreview1 dlg{&renameDlg};
    dlg.setShowPreviewOption([] { return true; });
    EXPECT_TRUE(dlg.SpeedButton1->isDefault());
    for (const char* focus : {"ListView1", "CheckBox1"}) {
        for (const Press& p : kPresses) {
            // Fresh lists for each press, because a cancelled preview empties newPaths while a
            // confirmed one keeps both entries.
            QStringList oldPaths{QStringLiteral("/m/a_1.mp3"), QStringLiteral("/m/b_2.mp3")};
            QStringList newPaths{QStringLiteral("/m/a 1.mp3"), QStringLiteral("/m/b 2.mp3")};
            QList<bool> keep;
            const int result = pressWhileShowing(dlg, focus, p.key, [&] { dlg.showPreview(oldPaths, newPaths, keep); });
            SCOPED_TRACE(std::string(focus) + " key " + std::to_string(p.key));
            EXPECT_EQ(result, p.confirms ? QDialog::Accepted : QDialog::Rejected);
            EXPECT_EQ(newPaths.size(), p.confirms ? 2 : 0);
        }
    }
}

TEST(DialogKeys, RenameDialogConfirmsWithEnterAndCancelsWithEscape)
{
    TrenameDlg dlg;
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("OKBtn"))->isDefault());
    for (const Press& p : kPresses) {
        std::optional<QString> answer;
        pressWhileShowing(dlg, "Edit1", p.key, [&] { answer = dlg.ask(QStringLiteral("new.mp3")); });
        EXPECT_EQ(answer.has_value(), p.confirms) << p.key;
    }
}

TEST(DialogKeys, RestoreDialogConfirmsWithEnterAndCancelsWithEscape)
{
    Twieder_detail dlg;
    dlg.fill({QStringLiteral("[02.01.2403:04:00/m/]")});
    EXPECT_TRUE(dlg.SpeedButton1->isDefault());
    EXPECT_FALSE(dlg.SpeedButton2->isDefault());
    for (const Press& p : kPresses) {
        bool confirmed = false;
        QObject::connect(dlg.SpeedButton1, &QPushButton::clicked, &dlg, [&] { confirmed = true; });
        pressWhileShowing(dlg, "ListBox1", p.key, [&] { dlg.exec(); });
        EXPECT_EQ(confirmed, p.confirms) << p.key;
        // The lambda refers to this round's confirmed, but the dialog outlives it; left connected,
        // a click in the next round would write to a dead variable.
        QObject::disconnect(dlg.SpeedButton1, &QPushButton::clicked, &dlg, nullptr);
    }
}

TEST(DialogKeys, ErrorDialogClosesWithEnterAndEscape)
{
    Tfehler1 dlg;
    EXPECT_TRUE(dlg.SpeedButton1->isDefault());
    EXPECT_FALSE(dlg.SpeedButton2->isDefault());
    for (const Press& p : kPresses) {
        // Path and reason alternate in the list, so these two strings are one failure.
        const int result = pressWhileShowing(dlg, "ListView1", p.key, [&] {
            dlg.showRenameErrors({QStringLiteral("/m/a.mp3"), QStringLiteral("File exists")});
        });
        EXPECT_EQ(result, p.confirms ? QDialog::Accepted : QDialog::Rejected) << p.key;
    }
}

} // namespace

// Space ticks and unticks the highlighted rows, in either column.
TEST(DialogKeys, SpaceTicksThePreviewRow)
{
    TrenameDlg renameDlg;
    Tpreview1 dlg{&renameDlg};
    dlg.fillRows({QStringLiteral("/m/a_1.mp3"), QStringLiteral("/m/b_2.mp3")},
                 {QStringLiteral("/m/a 1.mp3"), QStringLiteral("/m/b 2.mp3")});
    // The second Space brings row 1 back to ticked, so column 1 starts from the same state as
    // column 0.
    for (const int column : {0, 1}) {
        dlg.ListView1->setCurrentIndex(dlg.model()->index(1, column));
        QTest::keyClick(dlg.ListView1, Qt::Key_Space);
        EXPECT_FALSE(dlg.model()->isTicked(1)) << column;
        EXPECT_TRUE(dlg.model()->isTicked(0));
        QTest::keyClick(dlg.ListView1, Qt::Key_Space);
        EXPECT_TRUE(dlg.model()->isTicked(1)) << column;
    }
}
