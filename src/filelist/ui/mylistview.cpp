/*
 * Keeps a flat, ordered list of paths in a one-column tree, where an item's text is the full path
 * and the only record of the entry. Entries come in through addEntries, which file choices,
 * playlists and drops all reach in the end. Menu actions and keys end in the same methods, and
 * these work on the selection by row number, so they sort the selected rows or look for the lowest
 * one first. Playing and choosing files are not done here but requested by signals. Renaming in
 * place moves the file on disk before the entry changes.
 */
#include "filelist/ui/mylistview.h"

#include "filelist/m3u.h"
#include "platform/filemove.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// F2: the edited text is the entry's new full path. The file moves there
// first; only when that worked does the entry show it. Not recorded for
// undo: the user typed the whole new path himself.
class RenameInPlaceDelegate final : public QStyledItemDelegate {
public:
    RenameInPlaceDelegate(Tmylistview* list, std::function<void(const QString&, const QString&)> failed)
        : QStyledItemDelegate(list), failed_(std::move(failed))
    {
    }

    // Runs when the editor commits. An empty or unchanged text ends it without touching the disk.
    // When the move returns a nonzero code, the callback gets the old path and the error text, and
    // the entry keeps its old path because setData is never reached.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        const QString oldPath = index.data().toString();
        const QString newPath = edit->text();
        if (newPath.isEmpty() || newPath == oldPath)
            return;
        const int code = platform::moveNoReplace(oldPath, newPath);
        if (code != 0) {
            failed_(oldPath, platform::errorText(code));
            return;
        }
        model->setData(index, newPath);
    }

private:
    std::function<void(const QString&, const QString&)> failed_;
};

enum class ListKey { None, Play, Load, Remove, Up, Down };

ListKey listKeyOf(const QKeyEvent* e)
{
    // Enter on the number pad arrives with KeypadModifier set; masking it out lets that key count
    // as plain Enter. Other modifiers still matter: Shift+Delete, for instance, gives None and is
    // left to the base class.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ListKey::Play;
        case Qt::Key_Insert:
            return ListKey::Load;
        case Qt::Key_Delete:
            return ListKey::Remove;
        default:
            return ListKey::None;
        }
    }
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_U)
        return ListKey::Up;
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_D)
        return ListKey::Down;
    return ListKey::None;
}

} // namespace

// Sets up the widget and its delegate before the pop-up menu. Qt's own sorting is never switched
// on, so the order of the rows is the user's until sortList runs.
Tmylistview::Tmylistview(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("mylistview1"));
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Dateien")});
    setColumnWidth(0, 690);
    setRootIsDecorated(false);
    setUniformRowHeights(true); // thousands of entries lay out without measuring each
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // F2 comes through editSelected()
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    header()->setSectionsClickable(true);
    // A header click sorts once and leaves no lasting sort order, so entries added or moved later
    // stay where they are put.
    connect(header(), &QHeaderView::sectionClicked, this, [this] { sortList(); });
    setItemDelegate(new RenameInPlaceDelegate(this, [this](const QString& path, const QString& message) {
        emit renameFailed(path, message);
    }));
    // What is reported is the current item, not the whole selection; with several rows selected it
    // is the one that has the focus. Without a current item the text is empty.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QTreeWidgetItem* item = currentItem();
        emit selectItem(item ? item->text(0) : QString());
    });
    buildPopup();
}

// --- entries ---------------------------------------------------------------------

QIcon Tmylistview::iconFor(const QString& path)
{
    // Icons are cached by lower-case suffix, so "a.MP3" and "b.mp3" share the entry "mp3" and the
    // icon is looked up once. A folder without a suffix uses the key "/", which no suffix can
    // equal, and so stays apart from files without one. The disk is asked about a folder only when
    // the suffix is empty.
    const QFileInfo info(path);
    QString key = info.suffix().toLower();
    if (key.isEmpty() && info.isDir())
        key = QStringLiteral("/");
    auto it = icons_.constFind(key);
    if (it == icons_.constEnd()) {
        QIcon icon = QFileIconProvider().icon(info);
        // Without an icon theme the desktop gives nothing: the style's own
        // pictures for a file or a folder stand in.
        if (icon.isNull())
            icon = style()->standardIcon(key == QLatin1String("/") ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
        it = icons_.insert(key, icon);
    }
    return *it;
}

QTreeWidgetItem* Tmylistview::makeItem(const QString& path)
{
    // The item belongs to nobody until the caller adds it to the tree. The editable flag is needed
    // for editItem to open an editor on it.
    auto* item = new QTreeWidgetItem(QStringList{path});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (showicon_)
        item->setIcon(0, iconFor(path));
    return item;
}

// Adds the whole batch in one call, so the view handles one insertion instead of one per path. The
// tree then owns the items. Duplicates are kept, and an empty list adds nothing.
void Tmylistview::addEntries(const QStringList& paths)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(paths.size());
    for (const QString& path : paths)
        items << makeItem(path);
    addTopLevelItems(items);
}

void Tmylistview::addPlaylist(const QString& path)
{
    addEntries(playlist::readPlaylist(path));
}

// Keeps the order of the drop. Plain files are collected and added just before each playlist:
// a.mp3, x.m3u, b.mp3 gives a.mp3, then the contents of x.m3u, then b.mp3. The last call adds what
// follows the final playlist.
void Tmylistview::addDropped(const QStringList& paths)
{
    QStringList plain;
    for (const QString& path : paths) {
        // Only the exact lower-case extension marks a playlist: "LIST.M3U" is
        // added as a file like any other.
        if (!path.endsWith(QLatin1String(".m3u"), Qt::CaseSensitive)) {
            plain << path;
            continue;
        }
        addEntries(plain);
        plain.clear();
        addPlaylist(path);
    }
    addEntries(plain);
}

QStringList Tmylistview::allEntries() const
{
    QStringList paths;
    paths.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        paths << topLevelItem(i)->text(0);
    return paths;
}

QStringList Tmylistview::selectedEntries() const
{
    // The selection model lists rows in the order of its ranges, not of the display, hence the
    // sort by row.
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& i : rows)
        paths << i.data().toString();
    return paths;
}

int Tmylistview::selectedCount() const
{
    return int(selectionModel()->selectedRows().size());
}

void Tmylistview::selectAll()
{
    QTreeWidget::selectAll();
}

void Tmylistview::invertSelection()
{
    // With no rows, the last index would be built from row -1 and be invalid. Otherwise every row
    // is toggled: with 4 rows and only row 1 selected, rows 0, 2 and 3 are selected afterwards.
    if (topLevelItemCount() == 0)
        return;
    const QItemSelection all(model()->index(0, 0), model()->index(topLevelItemCount() - 1, 0));
    selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

bool Tmylistview::editSelected()
{
    QTreeWidgetItem* item = firstSelected();
    if (!item)
        return false;
    // NoUpdate moves the focus to the entry without reducing a multiple selection to it.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    editItem(item, 0);
    return true;
}

void Tmylistview::followRename(const QString& oldPath, const QString& newPath)
{
    // Names differing only in case are different files here: the comparison
    // is exact. Entries inside a renamed folder follow it too.
    const QString oldFolder = oldPath + QLatin1Char('/');
    // From "/m/old" to "/m/new", the entry "/m/old/a.mp3" keeps its text from position 6 on,
    // "/a.mp3", and becomes "/m/new/a.mp3". The slash in oldFolder keeps "/m/older/b.mp3" from
    // matching.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        const QString text = item->text(0);
        if (text == oldPath)
            item->setText(0, newPath);
        else if (text.startsWith(oldFolder))
            item->setText(0, newPath + text.mid(oldPath.size()));
    }
}

void Tmylistview::setShowicon(bool on)
{
    // The flag also decides whether makeItem gives later entries an icon; the loop brings the
    // existing ones into line.
    showicon_ = on;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        item->setIcon(0, on ? iconFor(item->text(0)) : QIcon());
    }
}

// --- commands --------------------------------------------------------------------

QTreeWidgetItem* Tmylistview::firstSelected() const
{
    // Finds the lowest selected row without sorting; -1 stands for no selection and becomes a null
    // pointer, which callers must check.
    int first = -1;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (first < 0 || i.row() < first)
            first = i.row();
    return first < 0 ? nullptr : topLevelItem(first);
}

void Tmylistview::removeSelected()
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // Goes from the bottom up, because taking a row shifts those below it. With rows 2 and 5
    // selected, removing 5 first leaves 2 valid; the other way round, 5 would name a different
    // entry.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    setUpdatesEnabled(false);
    // takeTopLevelItem hands the item over to the caller, so it must be deleted here.
    for (const QModelIndex& i : rows)
        delete takeTopLevelItem(i.row());
    setUpdatesEnabled(true);
}

// Sorts all entries, selected or not, by the rules of the default locale. The items are taken out,
// ordered and put back, so they survive, but the selection goes with the removed rows. Entries
// that compare equal keep their order.
void Tmylistview::sortList()
{
    QCollator collator;
    QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [&collator](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return collator.compare(a->text(0), b->text(0)) < 0;
    });
    addTopLevelItems(items);
}

// Moves only the first selected entry, by the given number of rows, and does nothing at the ends
// of the list: with 5 rows, moving row 4 by +1 gives 5 and returns.
void Tmylistview::moveFirstSelected(int by)
{
    QTreeWidgetItem* item = firstSelected();
    if (!item)
        return;
    const int from = indexOfTopLevelItem(item);
    const int to = from + by;
    if (to < 0 || to >= topLevelItemCount())
        return;
    // The target needs no correction for the gap: moving row 2 by +1 takes it out, old row 3
    // slides to 2, and inserting at 3 puts the entry behind it. The item must go back in, as the
    // tree no longer owns it.
    takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    // Other selected entries keep their selection; the moved one has it
    // again and takes the focus. It becomes current first, so the selection
    // change it causes describes this entry (file info, example) and not the
    // neighbour that was current while it was taken out.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
    setFocus();
}

void Tmylistview::moveUp()
{
    moveFirstSelected(-1);
}

void Tmylistview::moveDown()
{
    moveFirstSelected(+1);
}

// --- pop-up menu, keys, mouse ------------------------------------------------------

void Tmylistview::buildPopup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // Named after their captions, so that language packs can reach them.
    auto add = [this](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = popup_->addAction(text);
        // "Datein laden" becomes "Dateinladen1". The name comes from the caption given here, so
        // changing a caption changes the name too. remove() works on a copy, since text is const.
        a->setObjectName(QString(text).remove(QLatin1Char(' ')) + QStringLiteral("1"));
        a->setShortcut(key);
        // The keys work through keyPressEvent while the list has the focus;
        // in the menu they only show.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    play_ = add(QStringLiteral("Play"), {}, [this] { emit playRequested(selectedEntries()); });
    popup_->setDefaultAction(play_);
    popup_->addSeparator();
    add(QStringLiteral("Datein laden"), QKeySequence(Qt::Key_Insert), [this] { emit loadFilesRequested(); });
    remove_ = add(QStringLiteral("Dateien entfernen"), QKeySequence(Qt::Key_Delete), [this] { removeSelected(); });
    popup_->addSeparator();
    sort_ = add(QStringLiteral("Liste sortieren"), {}, [this] { sortList(); });
    up_ = add(QStringLiteral("nach oben schieben"), QKeySequence(Qt::CTRL | Qt::Key_U), [this] { moveUp(); });
    down_ = add(QStringLiteral("nach unten schieben"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { moveDown(); });
}

void Tmylistview::updatePopup()
{
    // Loading is missing here because it needs no selection and stays enabled.
    const bool any = selectedCount() > 0;
    for (QAction* a : {remove_, sort_, up_, down_})
        a->setEnabled(any);
    // Playing needs a player; until one listens, the item stays off.
    play_->setEnabled(any && isSignalConnected(QMetaMethod::fromSignal(&Tmylistview::playRequested)));
}

QMenu* Tmylistview::popupMenu()
{
    // The states are worked out on each request, since nothing updates them when the selection
    // changes.
    updatePopup();
    return popup_;
}

void Tmylistview::contextMenuEvent(QContextMenuEvent* e)
{
    popupMenu()->exec(e->globalPos());
}

bool Tmylistview::event(QEvent* e)
{
    // The list's own keys win over the window's shortcuts while it has the focus.
    if (e->type() == QEvent::ShortcutOverride && listKeyOf(static_cast<QKeyEvent*>(e)) != ListKey::None
        && state() != QAbstractItemView::EditingState) {
        // Accepting the override makes Qt send the key as a normal key press, which then reaches
        // keyPressEvent. During editing the keys are not claimed, so Delete and Enter stay with
        // the name editor.
        e->accept();
        return true;
    }
    return QTreeWidget::event(e);
}

void Tmylistview::keyPressEvent(QKeyEvent* e)
{
    // Uses the same listKeyOf as event(), so the keys claimed there are the ones handled here.
    // Handled keys do not reach the base class; arrows, letters and the rest do.
    switch (listKeyOf(e)) {
    case ListKey::Play:
        if (selectedCount() > 0)
            emit playRequested(selectedEntries());
        return;
    case ListKey::Load:
        emit loadFilesRequested();
        return;
    case ListKey::Remove:
        removeSelected();
        return;
    case ListKey::Up:
        moveUp();
        return;
    case ListKey::Down:
        moveDown();
        return;
    case ListKey::None:
        break;
    }
    QTreeWidget::keyPressEvent(e);
}

void Tmylistview::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base class goes first. A press on empty space clears the selection, so a double-click
    // there asks for files, while one on an entry plays everything selected.
    QTreeWidget::mouseDoubleClickEvent(e);
    if (selectedCount() > 0)
        emit playRequested(selectedEntries());
    else
        emit loadFilesRequested();
}

// --- drops from the file manager ---------------------------------------------------

namespace {

// Drags started by this list are refused. For a drag from another program source() is null, so
// only the URLs decide.
bool fromOutside(const QDropEvent* e, const QWidget* self)
{
    return e->source() != self && e->mimeData()->hasUrls();
}

} // namespace

void Tmylistview::dragEnterEvent(QDragEnterEvent* e)
{
    if (fromOutside(e, this))
        e->acceptProposedAction();
    else
        e->ignore();
}

// Answers for itself as dragEnterEvent does, without asking the base class, whose item view logic
// would judge the position by the model's own drop rules.
void Tmylistview::dragMoveEvent(QDragMoveEvent* e)
{
    if (fromOutside(e, this))
        e->acceptProposedAction();
    else
        e->ignore();
}

void Tmylistview::dropEvent(QDropEvent* e)
{
    if (!fromOutside(e, this)) {
        e->ignore();
        return;
    }
    // URLs that are not local files are skipped, as entries are file paths.
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    addDropped(paths);
    e->acceptProposedAction();
}
