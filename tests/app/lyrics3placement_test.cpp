// The Lyrics3 editor opens beside the operation pane, on the screen and below
// the menu bar, also over a maximised main window.
#include "mainwindowfixture.h"
#include "metadata/editor/lyrics3editor.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

class Lyrics3Placement : public MainWindowFixture {};

TEST_F(Lyrics3Placement, OpensBesideThePaneNeverOverTheMenuBar)
{
    auto w = open(music);
    w->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized(); }, 5000));
    w->operationPages()->setCurrentWidget(w->tabSheet(QStringLiteral("TabSheet4")));
    auto* button = w->findChild<QPushButton*>(QStringLiteral("lyrics3button"));
    ASSERT_TRUE(button);
    button->click();
    TForm5* editor = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TForm5*>(top); e && e->isVisible())
            editor = e;
    ASSERT_TRUE(editor);
    const QRect screen = w->screen()->availableGeometry();
    const QRect pane(w->operationPages()->mapToGlobal(QPoint(0, 0)), w->operationPages()->size());
    const int menuBottom = w->menuBar()->mapToGlobal(QPoint(0, w->menuBar()->height())).y();
    const QRect at = editor->geometry();
    EXPECT_TRUE(screen.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    EXPECT_GE(at.top(), menuBottom);
    EXPECT_GE(at.top(), std::min(pane.top(), screen.bottom() - at.height()));

    // Closed and opened again, it stays where it was (the user may have moved it).
    editor->move(at.topLeft() + QPoint(-10, 5));
    const QPoint moved = editor->pos();
    button->click();
    button->click();
    EXPECT_EQ(editor->pos(), moved);
}
