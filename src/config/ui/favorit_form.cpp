/*
 * Edits favourites in a tree widget whose items are themselves the working copy. The constructor
 * fills the tree from the settings, the buttons and drag and drop change the items, and OkClick
 * turns them back into a FavouriteTree and saves it. The two fields hold the name and path that
 * the next create or replace uses, and selecting an item refills them. A proposed folder sets
 * armed_, which makes the next selection change, or else OK, add that folder once.
 */
#include "config/ui/favorit_form.h"

#include "config/centeronscreen.h"
#include "config/ui/named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each item carries its group flag under kGroupRole, and a favourite also its folder under
// kPathRole. The visible text is the name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kGroupRole = Qt::UserRole + 1;

bool isGroup(const QTreeWidgetItem* item)
{
    return item && item->data(0, kGroupRole).toBool();
}

// Reads names, order and nesting back from the items, going down into groups, so moves by dragging
// and names edited in place are picked up without further bookkeeping. The item passed in is not
// part of the result.
FavouriteTree childrenOf(const QTreeWidgetItem* item)
{
    FavouriteTree level;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* c = item->child(i);
        FavouriteNode n;
        n.name = c->text(0);
        n.group = isGroup(c);
        if (n.group)
            n.children = childrenOf(c);
        else
            n.path = c->data(0, kPathRole).toString();
        level.append(n);
    }
    return level;
}

} // namespace

TFavorits::TFavorits(Host host, QWidget* parent) : QDialog(parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("Favorits"));
    setWindowTitle(QStringLiteral("Organize Favorites"));
    tree_ = named(new QTreeWidget(this), "TreeView1");
    tree_->setHeaderHidden(true);
    // Dragging rearranges items within this tree only; the drop flags set in addNode decide what
    // can receive them.
    tree_->setDragDropMode(QAbstractItemView::InternalMove);
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    nameEdit_ = named(new QLineEdit(this), "name_edit");
    dirEdit_ = named(new QLineEdit(this), "dir_edit");
    dirEdit_->setReadOnly(true);

    // The captions go through fromUtf8 because one holds an umlaut. "Abbrechen" goes straight to
    // QDialog::reject, so nothing is written.
    const struct {
        const char* name;
        const char* caption;
        void (TFavorits::*click)();
    } buttons[] = {
        {"Button1", "<< erstellen", &TFavorits::erstellenClick}, {"Button2", "neuer Ordner", &TFavorits::neuerOrdnerClick},
        {"Button3", "ersetzen", &TFavorits::ersetzenClick},      {"Button4", "löschen", &TFavorits::loeschenClick},
        {"Button5", "OK", &TFavorits::OkClick},                  {"Button6", "Abbrechen", &QDialog::reject},
    };
    // Wide enough for a usual folder path; a longer one shows its start.
    nameEdit_->setMinimumWidth(260);
    dirEdit_->setMinimumWidth(230);
    auto* side = new QVBoxLayout;
    auto* nameLabel = named(new QLabel(QStringLiteral("Name:"), this), "Label1");
    nameLabel->setBuddy(nameEdit_);
    side->addWidget(nameLabel);
    side->addWidget(nameEdit_);
    auto* dirLabel = named(new QLabel(QStringLiteral("Ordner:"), this), "Label2");
    dirLabel->setBuddy(dirEdit_);
    side->addWidget(dirLabel);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(dirEdit_);
    auto* browse = named(new QToolButton(this), "SpeedButton3");
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &TFavorits::browseClick);
    pathRow->addWidget(browse);
    side->addLayout(pathRow);
    for (const auto& b : buttons) {
        auto* button = named(new QPushButton(QString::fromUtf8(b.caption), this), b.name);
        connect(button, &QPushButton::clicked, this, b.click);
        side->addWidget(button);
    }
    side->addStretch();
    auto* up = named(new QToolButton(this), "SpeedButton1");
    up->setArrowType(Qt::UpArrow);
    auto* down = named(new QToolButton(this), "SpeedButton2");
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, &TFavorits::upClick);
    connect(down, &QToolButton::clicked, this, &TFavorits::downClick);
    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(moves);
    layout->addLayout(side);
    resize(640, 340);
    // Centring needs the size set by resize, so it comes after it.
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));

    top_ = new QTreeWidgetItem(tree_, {QStringLiteral("Favorites")});
    top_->setData(0, kGroupRole, true);
    // The top node is the root that tree() reads from, so it must not be dragged into another
    // place.
    top_->setFlags(top_->flags() & ~Qt::ItemIsDragEnabled);
    top_->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    if (host_.settings)
        for (const FavouriteNode& n : favourites::read(host_.settings->load()))
            addNode(top_, n);
    top_->setExpanded(true);
    // Connected after the tree is filled, so building it cannot run selectionChanged.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &TFavorits::selectionChanged);
}

// Builds an item with everything below it and hands it to parent, which then owns it. A negative
// at appends; otherwise the item goes in at that index. Children are appended in turn, which keeps
// their stored order.
QTreeWidgetItem* TFavorits::addNode(QTreeWidgetItem* parent, const FavouriteNode& node, int at)
{
    auto* item = new QTreeWidgetItem({node.name});
    item->setData(0, kGroupRole, node.group);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (node.group) {
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    } else {
        item->setData(0, kPathRole, node.path);
        item->setToolTip(0, node.path);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirLinkIcon));
        // Nothing may be dropped into a favourite.
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    }
    if (at < 0)
        parent->addChild(item);
    else
        parent->insertChild(at, item);
    for (const FavouriteNode& c : node.children)
        addNode(item, c);
    return item;
}

void TFavorits::proposeFolder(const QString& folder)
{
    showFields(folder, folder);
    // An empty folder proposes nothing, and also withdraws an earlier proposal.
    armed_ = !folder.isEmpty();
}

void TFavorits::showFields(const QString& name, const QString& path)
{
    nameEdit_->setText(name);
    dirEdit_->setText(path);
    // Setting the text leaves the cursor at its end, which would scroll a long path out of view at
    // its start.
    nameEdit_->setCursorPosition(0);
    dirEdit_->setCursorPosition(0);
}

FavouriteTree TFavorits::tree() const
{
    return childrenOf(top_);
}

// Finds where a new entry goes: the selected group itself, or the group around a selected
// favourite. The current item may have been deselected, so being current is not enough; without a
// selected item the result is null.
QTreeWidgetItem* TFavorits::selectedGroup() const
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return isGroup(item) ? item : item->parent();
}

void TFavorits::selectionChanged()
{
    if (armed_) {
        // Disarmed before the call, so the proposal is used up by this one selection. Returning
        // afterwards leaves the proposed name and path in the fields rather than replacing them
        // with those of the clicked item.
        armed_ = false;
        erstellenClick();
        return;
    }
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item)
        return;
    // A group has no folder, so its path field is emptied.
    showFields(item->text(0), isGroup(item) ? QString() : item->data(0, kPathRole).toString());
}

void TFavorits::erstellenClick()
{
    QTreeWidgetItem* group = selectedGroup();
    if (!group)
        return;
    // Remembered before the current item moves on to the new one. When a favourite is selected,
    // this is that favourite and group is its parent.
    QTreeWidgetItem* selected = tree_->currentItem();
    QTreeWidgetItem* item = addNode(group, {nameEdit_->text(), dirEdit_->text(), false, {}});
    selected->setExpanded(true);
    group->setExpanded(true);
    // Selecting the new item would otherwise run selectionChanged as if the user had clicked in
    // the tree.
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(item);
}

void TFavorits::neuerOrdnerClick()
{
    QTreeWidgetItem* group = selectedGroup();
    if (!group)
        return;
    // Index 0 puts the folder first in its group, whereas a new favourite goes last.
    QTreeWidgetItem* item = addNode(group, {QStringLiteral("New Folder"), QString(), true, {}}, 0);
    group->setExpanded(true);
    // The tree's signals stay on here, so selectionChanged gets to see the new folder.
    tree_->setCurrentItem(item);
    if (isVisible())
        tree_->editItem(item);
}

void TFavorits::ersetzenClick()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !item->isSelected())
        return;
    item->setText(0, nameEdit_->text());
    // A group takes only the new name; its children stay, and the path field is ignored.
    if (!isGroup(item)) {
        item->setData(0, kPathRole, dirEdit_->text());
        item->setToolTip(0, dirEdit_->text());
    }
}

void TFavorits::loeschenClick()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !item->isSelected() || item == top_)
        return;
    const QString question = item->childCount() > 0
                                 ? QStringLiteral("Do you really want to rmove selected Item and all of its childs?")
                                 : QStringLiteral("Do you really want to rmove selected Item?");
    // Without a confirm callback the item is deleted unasked.
    if (host_.confirm && !host_.confirm(question))
        return;
    // Deleting a tree item also takes it out of the tree and deletes all items below it.
    delete item;
}

void TFavorits::moveSelected(int delta)
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !item->isSelected() || item == top_)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent->indexOfChild(item);
    const int to = index + delta;
    // The first item cannot go up nor the last down; an item never leaves its group this way.
    if (to < 0 || to >= parent->childCount())
        return;
    // Taking an item out of the tree loses its expanded state, so it is noted here and set again
    // after the insertion.
    const bool expanded = item->isExpanded();
    const QSignalBlocker quiet(tree_);
    parent->takeChild(index);
    // The target index needs no correction for the gap. Moving A down in A, B, C gives to = 1;
    // with A taken out, B, C remain, and inserting at 1 gives B, A, C.
    parent->insertChild(to, item);
    item->setExpanded(expanded);
    tree_->setCurrentItem(item);
}

void TFavorits::upClick()
{
    moveSelected(-1);
}

void TFavorits::downClick()
{
    moveSelected(1);
}

void TFavorits::browseClick()
{
    if (!host_.chooseFolder)
        return;
    const QString folder = host_.chooseFolder(dirEdit_->text());
    if (folder.isEmpty())
        return;
    // The path serves as the name too, replacing whatever name was typed before.
    showFields(folder, folder);
}

void TFavorits::OkClick()
{
    // "Hinzufügen" and OK without a click in the tree: the proposed folder
    // goes to the end of the top level rather than being dropped.
    if (armed_) {
        // Cleared as the folder enters the tree, so pressing OK again after a failed save does not
        // add it twice.
        armed_ = false;
        addNode(top_, {nameEdit_->text(), dirEdit_->text(), false, {}});
    }
    if (host_.settings) {
        // The document is loaded anew rather than kept from the constructor, and the favourites
        // are written into it before it is saved.
        IniDocument doc = host_.settings->load();
        favourites::write(doc, tree());
        if (host_.settings->save(doc) == SettingsFile::SaveResult::Failed) {
            if (host_.showError)
                host_.showError(host_.settings->errorText());
            // After a failed save the dialog stays open with the edited tree intact, so the user
            // can try again or cancel.
            return;
        }
    }
    accept();
}
