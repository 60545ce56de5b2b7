// The progress bar of a batch sits in the status bar without making it
// taller: the panes above must not jump while a batch runs.
#include "app/statusprogress.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(StatusProgress, TheStatusBarKeepsItsHeightWhileABarShows)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("pane")));
    window.resize(640, 400);
    StatusProgress progress(window.statusBar());
    window.statusBar()->showMessage(QStringLiteral("9 Dateien / 3 Dateien selektiert"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int before = window.statusBar()->height();
    const int paneBefore = window.centralWidget()->height();

    progress.start(100);
    progress.step(50);
    auto* bar = window.statusBar()->findChild<QProgressBar*>(QStringLiteral("batchProgress"));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
    EXPECT_EQ(window.statusBar()->height(), before);
    EXPECT_EQ(window.centralWidget()->height(), paneBefore);
    EXPECT_GE(bar->height(), bar->sizeHint().height() - 2); // not squeezed flat
    progress.finish();
}
