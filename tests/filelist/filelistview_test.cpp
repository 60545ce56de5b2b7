// The file list's icon and list views show every name whole, whatever the
// first entry's size.
#include "filelist/ui/filelistmodel.h"
#include "filelist/ui/filelistview.h"
#include "testutil.h"

#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Shows a folder of three files, one with a far longer name, in a real window and measures the
// cells the icon view lays out in each of its three styles. The styles are switched on one and the
// same view, so a cell size kept from the style before would show up as a failure. Each cell is
// compared with the text of its own row, so no cell passes on the strength of another.
TEST(FileListViewStyles, EveryNameShowsWholeInTheIconAndListViews)
{
    QTemporaryDir dir;
    const QStringList names{QStringLiteral("a.mp3"),
                            QStringLiteral("A&B - a much longer title that goes on and on (Remix).mp3"),
                            QStringLiteral("c.mp3")};
    for (const QString& n : names)
        testutil::writeAll(dir.filePath(n), "x");
    FileListView view;
    view.resize(760, 420);
    view.setDirectory(dir.path());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* icons = view.findChild<QListView*>(QStringLiteral("dateienliste_icons"));
    ASSERT_TRUE(icons);
    FileListModel* model = view.model();
    ASSERT_EQ(model->rowCount(), 3);

    for (const FileListView::ViewStyle style : {FileListView::List, FileListView::SmallIcons, FileListView::LargeIcons}) {
        view.setViewStyle(style);
        const QModelIndex last = model->index(2, FileListModel::NameColumn);
        // The layout may come later than the switch of style, so wait until the last row has a
        // rectangle before measuring.
        ASSERT_TRUE(QTest::qWaitFor([&] { return icons->visualRect(last).isValid(); }, 5000)) << int(style);
        int shortHeight = 0, longHeight = 0;
        for (int row = 0; row < 3; ++row) {
            const QModelIndex i = model->index(row, FileListModel::NameColumn);
            // The name is read from the model, so the test does not depend on the order in which
            // the rows are sorted.
            const QString text = model->data(i, Qt::DisplayRole).toString();
            const QRect cell = icons->visualRect(i);
            const int needed = icons->fontMetrics().horizontalAdvance(text);
            if (style == FileListView::LargeIcons) {
                // Large icons have a fixed cell width, so only the height can grow with the name.
                // "a.mp3" has 5 characters and sets shortHeight, the long title has more than 10
                // and sets longHeight.
                EXPECT_EQ(cell.width(), 96) << text.toStdString();
                (text.size() > 10 ? longHeight : shortHeight) = cell.height();
            } else {
                // Here the cell must hold the icon and the unwrapped text side by side.
                EXPECT_GE(cell.width(), needed + icons->iconSize().width()) << int(style) << " " << text.toStdString();
            }
        }
        // A difference of two text lines means the long title takes at least three lines where a
        // short name takes one.
        if (style == FileListView::LargeIcons) {
            // The long name wraps to several lines: its cell is higher.
            EXPECT_GE(longHeight, shortHeight + 2 * icons->fontMetrics().height());
        }
    }
}
