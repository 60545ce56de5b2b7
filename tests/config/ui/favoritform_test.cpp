/*
 * Drives the favourites dialog through its click methods without showing it, and checks both the
 * tree it holds and the tree it stores. A dialog edits a working copy, and the settings file
 * changes only on OkClick, so the tests load the file again to see the result. A proposed folder
 * is added when a node is selected, or by OK if none was. The menu test builds a QMenu straight
 * from a tree and needs neither dialog nor file.
 */
#include "app/favouritesmenu.h"
#include "config/ui/favorit_form.h"
#include "testutil.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct FavouritesFixture {
    QTemporaryDir dir;
    SettingsFile file{dir.filePath(QStringLiteral("mp3quillbeck.ini"))};
    bool answer = true;
    QStringList asked;

    // Answers the dialog's question with answer and records its text in asked, so a test sets the
    // reply before it clicks. The lambda and the settings pointer refer to this fixture, which
    // therefore has to outlive the dialog.
    std::unique_ptr<TFavorits> open()
    {
        TFavorits::Host h;
        h.settings = &file;
        h.confirm = [this](const QString& q) {
            asked << q;
            return answer;
        };
        return std::make_unique<TFavorits>(h);
    }
    void store(const FavouriteTree& tree)
    {
        IniDocument doc = file.load();
        favourites::write(doc, tree);
        file.save(doc);
    }
};

FavouriteNode fav(const QString& name, const QString& path)
{
    return {name, path, false, {}};
}

// Puts group names in brackets, so that one list shows both order and kind. Children are not
// listed.
QStringList names(const FavouriteTree& tree)
{
    QStringList n;
    for (const FavouriteNode& node : tree)
        n << (node.group ? QLatin1Char('[') + node.name + QLatin1Char(']') : node.name);
    return n;
}

} // namespace

TEST(FavouritesDialog, CommandsEditTheWorkingCopyAndOkWritesIt)
{
    FavouritesFixture f;
    f.store({fav(QStringLiteral("A"), QStringLiteral("/a")), {QStringLiteral("G"), {}, true, {fav(QStringLiteral("B"), QStringLiteral("/b"))}}});
    auto d = f.open();
    QTreeWidget* tree = d->TreeView1();
    EXPECT_EQ(names(d->tree()), (QStringList{QStringLiteral("A"), QStringLiteral("[G]")}));

    // A new group goes first into the group of the selected favourite.
    tree->setCurrentItem(d->topNode()->child(0));
    // A is selected and lies at the top level, so the new group becomes the first entry there,
    // ahead of A.
    d->neuerOrdnerClick();
    EXPECT_EQ(names(d->tree()), (QStringList{QStringLiteral("[New Folder]"), QStringLiteral("A"), QStringLiteral("[G]")}));
    // Moving past the ends does nothing.
    tree->setCurrentItem(d->topNode()->child(0));
    // The new group is at index 0 of three: up has nowhere to go, two steps down bring it to index
    // 2, and the third does nothing. This works only if the selection moves along with the item.
    d->upClick();
    d->downClick();
    d->downClick();
    d->downClick();
    EXPECT_EQ(names(d->tree()), (QStringList{QStringLiteral("A"), QStringLiteral("[G]"), QStringLiteral("[New Folder]")}));

    // Deleting asks, and a group with children says so.
    tree->setCurrentItem(d->topNode()->child(1));
    f.answer = false;
    // Refusing must leave [G] selected as well as present, since the second click deletes it
    // without selecting it again.
    d->loeschenClick();
    EXPECT_EQ(d->tree().size(), 3);
    f.answer = true;
    d->loeschenClick();
    EXPECT_EQ(f.asked.last(), QStringLiteral("Do you really want to rmove selected Item and all of its childs?"));
    tree->setCurrentItem(d->topNode());
    d->loeschenClick(); // the top node stays
    EXPECT_EQ(names(d->tree()), (QStringList{QStringLiteral("A"), QStringLiteral("[New Folder]")}));
    EXPECT_EQ(favourites::read(f.file.load()).size(), 2); // nothing written yet

    d->OkClick();
    const FavouriteTree stored = favourites::read(f.file.load());
    EXPECT_EQ(names(stored), (QStringList{QStringLiteral("A"), QStringLiteral("[New Folder]")}));
    EXPECT_TRUE(stored[1].children.isEmpty());
}

TEST(FavouritesDialog, AddingProposesTheCurrentFolderAtTheFirstSelectedNode)
{
    FavouritesFixture f;
    auto d = f.open();
    d->proposeFolder(QStringLiteral("/music/now"));
    // Selecting the node is what adds the folder. OK must then not add it again, hence one stored
    // entry and not two.
    d->TreeView1()->setCurrentItem(d->topNode());
    d->OkClick();
    const FavouriteTree stored = favourites::read(f.file.load());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].name, QStringLiteral("/music/now"));
    EXPECT_EQ(stored[0].path, QStringLiteral("/music/now"));
}

TEST(FavouritesDialog, AddingThenOkWithoutAClickAddsTheFolderAtTheEnd)
{
    FavouritesFixture f;
    f.store({fav(QStringLiteral("A"), QStringLiteral("/a"))});
    auto d = f.open();
    d->proposeFolder(QStringLiteral("/music/a very long folder name/that goes on/and on"));
    // No node was selected, so the proposal is still open and OK itself has to add it, behind A.
    d->OkClick();
    const FavouriteTree stored = favourites::read(f.file.load());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].name, QStringLiteral("/music/a very long folder name/that goes on/and on"));
    EXPECT_EQ(stored[1].path, stored[1].name);
    // The fields are labelled and show the start of a long path.
    auto* dir = d->findChild<QLineEdit*>(QStringLiteral("dir_edit"));
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->cursorPosition(), 0);
    auto* label = d->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->buddy(), dir);

    // Once added by a click, OK does not add it a second time.
    auto again = f.open();
    again->proposeFolder(QStringLiteral("/x"));
    again->TreeView1()->setCurrentItem(again->topNode());
    again->OkClick();
    // Two favourites from the first dialog and the one added by the selection; a second adding by
    // OK would make four.
    EXPECT_EQ(favourites::read(f.file.load()).size(), 3);
}

TEST(FavouritesDialog, MenuShowsFavouritesAndGroups)
{
    QMenu menu;
    QStringList opened;
    buildFavouritesMenu(&menu,
                        {fav(QStringLiteral("A"), QStringLiteral("/a")),
                         {QStringLiteral("My Music"), {}, true, {fav(QStringLiteral("B"), QStringLiteral("/b"))}}},
                        [&](const QString& p) { opened << p; });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->toolTip(), QStringLiteral("/a"));
    // The callback has to receive the path /a, not the name A that the entry was made with.
    items[0]->trigger();
    ASSERT_NE(items[1]->menu(), nullptr);
    EXPECT_EQ(items[1]->text(), QStringLiteral("My Music"));
    // Favourites of a group sit in its submenu but report to the same callback, so opened ends as
    // /a, /b.
    items[1]->menu()->actions().front()->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}
