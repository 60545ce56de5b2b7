// The list of the page "List-Style": drops and playlists, the commands of its
// pop-up menu and keys, rename in place, and entries that follow renames.
#include "filelist/ui/liststylepage.h"
#include "filelist/ui/mylistview.h"

#include "../pagehostdouble.h"
#include "../testutil.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class ListStyle : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Tmylistview list;

    QString p(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }
    // Creates the file and returns its full path, ready to be used as an entry.
    QString file(const QString& rel, const QByteArray& data = "x") const
    {
        testutil::writeAll(p(rel), data);
        return p(rel);
    }
    // Makes the selection exactly these rows by clearing the old one first. The rows must exist,
    // since each is looked up without a check.
    void select(const QList<int>& rows)
    {
        list.clearSelection();
        for (int r : rows)
            list.topLevelItem(r)->setSelected(true);
    }
    // Goes through the rows from the top, so the result is ascending whatever the order of
    // selecting was.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->isSelected())
                rows << i;
        return rows;
    }
    // Finds a pop-up item by its exact visible text, so a changed label fails the test here.
    QAction* item(const char* text)
    {
        for (QAction* a : list.popupMenu()->actions())
            if (a->text() == QLatin1String(text))
                return a;
        ADD_FAILURE() << "no pop-up item " << text;
        return nullptr;
    }
};

// Numbered from 0: names(2) gives /m/0.mp3 and /m/1.mp3. Repeated calls give equal lists, which
// lets tests use them as expected values.
QStringList names(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("/m/%1.mp3").arg(i);
    return l;
}

} // namespace

TEST_F(ListStyle, OnlyTheExactLowerCaseExtensionExpandsADroppedPlaylist)
{
    const QString a = file(QStringLiteral("a.mp3"));
    const QString b = file(QStringLiteral("sub/b.mp3"));
    const QByteArray lines = "#EXTM3U\r\na.mp3\r\n\r\nmissing.mp3\r\n" + b.toUtf8() + "\r\n";
    const QString lower = file(QStringLiteral("list.m3u"), lines);
    const QString upper = file(QStringLiteral("LIST.M3U"), lines);
    const QString other = file(QStringLiteral("notes.txt"));

    // The text file stays an entry, list.m3u turns into a and b with its missing line dropped,
    // LIST.M3U stays an entry itself, gone.m3u does not exist and vanishes, and the last a is
    // added although the list already has it.
    list.addDropped({other, lower, upper, p(QStringLiteral("gone.m3u")), a});
    EXPECT_EQ(list.allEntries(), (QStringList{other, a, b, upper, a}));
}

TEST_F(ListStyle, ADropFromTheFileManagerAddsItsPathsAndTheSameFileTwiceGivesTwoEntries)
{
    const QString a = file(QStringLiteral("a.mp3"));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(a)});
    list.show();
    // Item views take their drag events on the viewport, so both events go there and not to the
    // list. The drag must be accepted first, or a real drop would never arrive.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
    EXPECT_EQ(list.allEntries(), (QStringList{a, a}));
    // The events only point to the data and do not own it, so it has to outlive both.
    delete data;
}

TEST_F(ListStyle, MovesUpAndDownTheFirstSelectedEntryButNotPastTheEnds)
{
    const QStringList start = names(4);
    struct Case {
        const char* what;
        QList<int> selected;
        bool up;
        QList<int> order;       // of the starting entries afterwards
        QList<int> selectedAfter;
    };
    // In the last case rows 3 and 1 are selected in that order. Row 1 is the topmost and moves to
    // 0, giving 1, 0, 2, 3, while row 3 stays selected in place.
    const Case cases[] = {
        {"up on the first does nothing", {0}, true, {0, 1, 2, 3}, {0}},
        {"down on the last does nothing", {3}, false, {0, 1, 2, 3}, {3}},
        {"up moves one place", {2}, true, {0, 2, 1, 3}, {1}},
        {"down moves one place", {1}, false, {0, 2, 1, 3}, {2}},
        {"the first selected moves, the others stay selected", {3, 1}, true, {1, 0, 2, 3}, {0, 3}},
    };
    for (const Case& c : cases) {
        list.clear();
        list.addEntries(start);
        select(c.selected);
        // The spy starts after the selection was set up, so it records only what the move itself
        // emits.
        QSignalSpy described(&list, &Tmylistview::selectItem);
        c.up ? list.moveUp() : list.moveDown();
        QStringList expected;
        for (int i : c.order)
            expected << start.at(i);
        EXPECT_EQ(list.allEntries(), expected) << c.what;
        EXPECT_EQ(selectedRows(), c.selectedAfter) << c.what;
        // File info and example follow the moved entry, not its neighbour.
        if (c.order != QList<int>{0, 1, 2, 3}) {
            ASSERT_FALSE(described.isEmpty()) << c.what;
            // The last signal counts, as a move may change the selection on the way. The moved
            // entry is the one with the smallest selected row: for {3, 1} that is entry 1.
            EXPECT_EQ(described.last().at(0).toString(), start.at(*std::min_element(c.selected.begin(), c.selected.end())))
                << c.what;
        }
    }
}

TEST_F(ListStyle, KeysWorkWhileTheListHasTheFocus)
{
    list.addEntries(names(3));
    list.show();
    list.setFocus();
    select({1});
    QTest::keyClick(&list, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(list.allEntries(), (QStringList{names(3).at(1), names(3).at(0), names(3).at(2)}));
    // No new selection is needed: it went up with the entry, so this moves the same entry back
    // down.
    QTest::keyClick(&list, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(list.allEntries(), names(3));
    select({0, 2});
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.allEntries(), QStringList{names(3).at(1)});
    QSignalSpy load(&list, &Tmylistview::loadFilesRequested);
    // Insert adds nothing by itself, it only asks for files through the signal.
    QTest::keyClick(&list, Qt::Key_Insert);
    EXPECT_EQ(load.count(), 1);
}

TEST_F(ListStyle, RemovingLeavesTheFilesOnDisk)
{
    const QString a = file(QStringLiteral("a.mp3"));
    const QString b = file(QStringLiteral("b.mp3"));
    // The same file stands in the list twice and both entries go, yet the file has to survive.
    list.addEntries({a, b, a});
    select({0, 2});
    list.removeSelected();
    EXPECT_EQ(list.allEntries(), QStringList{b});
    EXPECT_TRUE(QFileInfo::exists(a));
}

TEST_F(ListStyle, SortsOnceByTheLocaleComparison)
{
    // A default-constructed QLocale takes the current default, which is put back at the end so
    // that later tests are not affected.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A comparison by character code would put "C" before "a" and "b"; the locale's order gives a,
    // b, C.
    list.addEntries({QStringLiteral("/m/b.mp3"), QStringLiteral("/m/C.mp3"), QStringLiteral("/m/a.mp3")});
    list.sortList();
    EXPECT_EQ(list.allEntries(),
              (QStringList{QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3"), QStringLiteral("/m/C.mp3")}));
    // Sorting is a single act and not a lasting mode: a new entry goes to the end even though "0"
    // would sort first.
    list.addEntries({QStringLiteral("/m/0.mp3")});
    EXPECT_EQ(list.allEntries().last(), QStringLiteral("/m/0.mp3"));
    // A click on the column header sorts again.
    emit list.header()->sectionClicked(0);
    EXPECT_EQ(list.allEntries().first(), QStringLiteral("/m/0.mp3"));
    QLocale::setDefault(before);
}

TEST_F(ListStyle, PopUpItemsNeedASelectionAndPlayAPlayer)
{
    list.addEntries(names(2));
    const char* needSelection[] = {"Dateien entfernen", "Liste sortieren", "nach oben schieben",
                                   "nach unten schieben", "Play"};
    for (const char* text : needSelection)
        EXPECT_FALSE(item(text)->isEnabled()) << text;
    EXPECT_TRUE(item("Datein laden")->isEnabled());
    EXPECT_EQ(list.popupMenu()->defaultAction(), item("Play"));

    select({1});
    // With a selection every item in the array is enabled except Play, because nothing is
    // connected to playRequested yet.
    for (const char* text : needSelection)
        EXPECT_EQ(item(text)->isEnabled(), qstrcmp(text, "Play") != 0) << text;

    QStringList played;
    // The connection alone makes Play available; the selection is still the same.
    QObject::connect(&list, &Tmylistview::playRequested, &list, [&](const QStringList& files) { played = files; });
    EXPECT_TRUE(item("Play")->isEnabled());
    item("Play")->trigger();
    EXPECT_EQ(played, QStringList{names(2).at(1)});
}

TEST_F(ListStyle, DoubleClickPlaysTheSelectionOrAsksForFiles)
{
    list.addEntries(names(2));
    list.resize(400, 300);
    list.show();
    QSignalSpy play(&list, &Tmylistview::playRequested);
    QSignalSpy load(&list, &Tmylistview::loadFilesRequested);
    // A point just above the lower edge, far below the two rows, so the double click hits no entry
    // and asks for files.
    const QPoint below(5, list.viewport()->height() - 2);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(load.count(), 1);
    EXPECT_EQ(play.count(), 0);
    select({0});
    // On an entry the double click plays the selection, and the request carries the full path.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.topLevelItem(0)).center());
    ASSERT_EQ(play.count(), 1);
    EXPECT_EQ(play.at(0).at(0).toStringList(), QStringList{names(2).at(0)});
}

TEST_F(ListStyle, RenameInPlaceMovesTheFileOrKeepsTheOldText)
{
    const QString a = file(QStringLiteral("a.mp3"), "a");
    const QString taken = file(QStringLiteral("taken.mp3"), "t");
    list.addEntries({a});
    list.show();
    QSignalSpy failed(&list, &Tmylistview::renameFailed);
    // Renames the first row the way a user does: open the editor, type over the text, press
    // Return. A failed assertion inside leaves only this lambda, not the whole test.
    const auto renameTo = [&](const QString& target) {
        select({0});
        ASSERT_TRUE(list.editSelected());
        auto* editor = list.viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText(target);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes its editor through queued calls.
        QCoreApplication::processEvents();
        // processEvents does not carry out deferred deletes here. Without this line the old editor
        // could still hang below the viewport, and the next call might find it instead of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The target exists, so the entry returns to its old text, one failure is reported and the
    // bytes of the other file stay.
    renameTo(taken);
    EXPECT_EQ(list.allEntries(), QStringList{a});
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(testutil::readAll(taken), "t");

    renameTo(p(QStringLiteral("b.mp3")));
    EXPECT_EQ(list.allEntries(), QStringList{p(QStringLiteral("b.mp3"))});
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("b.mp3"))), "a");
    EXPECT_FALSE(QFileInfo::exists(a));
    // Without a selection there is nothing to edit, and the return value says so.
    list.clearSelection();
    EXPECT_FALSE(list.editSelected());
}

TEST_F(ListStyle, EntriesFollowRenamesOfTheirFileOrFolder)
{
    list.addEntries({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/A.mp3"), QStringLiteral("/m/cd/x.mp3"),
                     QStringLiteral("/m/cd2/y.mp3"), QStringLiteral("/m/a.mp3")});
    // Both entries of the same file change. /m/A.mp3 differs in case and is another file, so it
    // stays.
    list.followRename(QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3"));
    // A folder matches only as a whole path component: /m/cd/x.mp3 follows, while /m/cd2/y.mp3
    // merely starts with the same letters and stays.
    list.followRename(QStringLiteral("/m/cd"), QStringLiteral("/m/Album"));
    EXPECT_EQ(list.allEntries(), (QStringList{QStringLiteral("/m/b.mp3"), QStringLiteral("/m/A.mp3"),
                                              QStringLiteral("/m/Album/x.mp3"), QStringLiteral("/m/cd2/y.mp3"),
                                              QStringLiteral("/m/b.mp3")}));
}

TEST_F(ListStyle, InvertingAndIconsFollowTheList)
{
    list.addEntries(names(3));
    select({1});
    list.invertSelection();
    EXPECT_EQ(selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(list.selectedCount(), 2);
    EXPECT_FALSE(list.topLevelItem(0)->icon(0).isNull());
    list.setShowicon(false);
    EXPECT_TRUE(list.topLevelItem(0)->icon(0).isNull());
    // The switch holds for entries added later as well, not only for those present when it was
    // set.
    list.addEntries(names(1));
    EXPECT_TRUE(list.topLevelItem(3)->icon(0).isNull());
}

TEST(ListStylePage, BindsTheLoadbarAndRegistersTheList)
{
    PageHostDouble host;
    QWidget area;
    area.setLayout(new QVBoxLayout);
    // Constructing the page is enough to register the commands and to place the list in the given
    // area; no further call is needed.
    ListStylePage page(host, &area);
    EXPECT_TRUE(host.command(QStringLiteral("ToolButton8")));
    EXPECT_TRUE(host.command(QStringLiteral("ToolButton5")));
    EXPECT_EQ(page.list()->parentWidget(), &area);
    EXPECT_EQ(page.list()->objectName(), QStringLiteral("mylistview1"));
}
