// The page "List-Style" in the real window: while it shows, operations take
// every entry whether selected or not, and the entries follow the renames.
#include "mainwindowfixture.h"

#include "config/options.h"
#include "filelist/ui/mylistview.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Drives the real main window through its list page: fills the list, renames, undoes and restarts.
// The list's entries are paths, so after each rename or undo both the files on disk and the
// entries are compared. The second test closes one window and opens another on the same settings
// to check a toolbar.
class ListStyleWindow : public MainWindowFixture {};

} // namespace

TEST_F(ListStyleWindow, WithNothingSelectedARenameWorksOnEveryEntryAndTheEntriesFollow)
{
    QStringList files;
    // Each file lies in a folder of its own, so the rename has to work across folders. The folder
    // is created before the file is written into it.
    for (const char* rel : {"/cd_1/01_eins.mp3", "/cd_2/02_zwei.mp3", "/cd_3/03_drei.mp3"}) {
        QDir().mkpath(QFileInfo(music + QString::fromUtf8(rel)).absolutePath());
        testutil::writeAll(music + QString::fromUtf8(rel), "x");
        files << music + QString::fromUtf8(rel);
    }
    Options o;
    // Without the preview the click on Ok renames at once.
    o.showpreview = false;
    auto w = open(music, o);
    auto* list = w->findChild<Tmylistview*>(QStringLiteral("mylistview1"));
    ASSERT_TRUE(list);
    list->addEntries(files);
    w->findChild<QTabWidget*>(QStringLiteral("PageControl2"))->setCurrentIndex(1);
    ASSERT_FALSE(w->isExplorerStyle());
    EXPECT_TRUE(w->statusText().isEmpty()) << "the Explorer list's counts are not this page's";
    EXPECT_EQ(list->selectedCount(), 0);
    // Nothing is selected, yet operations must find something to work on; getliste() then gives
    // all entries in list order.
    EXPECT_TRUE(w->hasSelection());
    EXPECT_EQ(w->getliste(), files);

    w->operationPages()->setCurrentWidget(w->findChild<QWidget*>(QStringLiteral("TabSheet3")));
    w->findChild<QCheckBox*>(QStringLiteral("entfernen"))->setChecked(true); // underscores to spaces
    w->findChild<QPushButton*>(QStringLiteral("Ok"))->click();

    const QStringList renamed{music + QStringLiteral("/cd_1/01 eins.mp3"), music + QStringLiteral("/cd_2/02 zwei.mp3"),
                              music + QStringLiteral("/cd_3/03 drei.mp3")};
    for (const QString& f : renamed)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    // "01_eins.mp3" became "01 eins.mp3", and the entry must name the new file at the same
    // position.
    EXPECT_EQ(list->allEntries(), renamed);

    // An undo from the other page brings the entries back with the files.
    w->findChild<QTabWidget*>(QStringLiteral("PageControl2"))->setCurrentIndex(0);
    EXPECT_TRUE(w->statusText().contains(QStringLiteral("Dateien selektiert"))) << w->statusText().toStdString();
    w->command(QStringLiteral("Undo1"))->trigger();
    for (const QString& f : files)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    // The list is updated although its page is not the one showing.
    EXPECT_EQ(list->allEntries(), files);
}

TEST_F(ListStyleWindow, TheLoadbarKeepsItsVisibilityAcrossARestart)
{
    {
        auto w = open(music);
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("ToolBar6"));
        ASSERT_TRUE(bar);
        // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also
        // depend on its window being shown.
        EXPECT_FALSE(bar->isHidden());
        bar->hide();
        w->close();
    }
    auto w = open(music);
    EXPECT_TRUE(w->findChild<QToolBar*>(QStringLiteral("ToolBar6"))->isHidden());
}
