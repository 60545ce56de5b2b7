/*
 * Shows one model through two stacked views, a tree view for the details and a list view for the
 * other styles. Both share one selection model, so a change of style keeps the selection. Folder
 * and mask changes go straight to the model; changes on disk reach refresh through the watcher and
 * a timer. While these run, restoring_ holds back selection signals; otherwise a selection change
 * passes through shownRow and leaves as selectItem. An event filter on the views and their
 * viewports takes keys, drops and context menus before the views do and passes them on as signals.
 */
#include "filelist/ui/filelistview.h"

#include "filelist/ui/wrappednamedelegate.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {
// The views' editing state is protected; these expose it.
template <class Base>
class EditAware : public Base {
public:
    using Base::Base;
    // state() comes from a base that depends on the template argument; without this-> the compiler
    // would not look for it there.
    bool editing() const { return this->state() == QAbstractItemView::EditingState; }
};
} // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// model_ has to be declared before selection_, which is built on it. The parent passed to each
// object frees it along with this widget.
FileListView::FileListView(QWidget* parent)
    : QStackedWidget(parent),
      model_(new FileListModel(this)),
      selection_(new QItemSelectionModel(model_, this)),
      icons_(new EditAware<QListView>(this)),
      details_(new EditAware<QTreeView>(this)),
      watcher_(new QFileSystemWatcher(this)),
      reloadTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("dateienliste"));
    icons_->setObjectName(QStringLiteral("dateienliste_icons"));
    details_->setObjectName(QStringLiteral("dateienliste_details"));
    setupView(icons_);
    setupView(details_);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    // Entries differ in size; a large folder is laid out in batches, so its
    // first entries show at once.
    icons_->setLayoutMode(QListView::Batched);
    icons_->setBatchSize(500);
    // Kept so that applyIconMode can put the view's own delegate back after the wrapping one was
    // in use.
    plainDelegate_ = icons_->itemDelegate();
    wrappedDelegate_ = new WrappedNameDelegate(96, icons_);
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    // Lets the view measure one row instead of all of them, which counts in large folders.
    details_->setUniformRowHeights(true);
    details_->setSortingEnabled(true);
    details_->setAllColumnsShowFocus(true);
    // With sorting enabled the tree view sorts the model when the indicator changes, so this sets
    // the order of the list along with the arrow.
    details_->header()->setSortIndicator(FileListModel::NameColumn, Qt::AscendingOrder);
    details_->header()->setStretchLastSection(false);
    details_->header()->setSectionsMovable(false);
    addWidget(icons_);
    addWidget(details_);
    setCurrentWidget(details_);

    connect(selection_, &QItemSelectionModel::selectionChanged, this, &FileListView::onSelectionChanged);
    connect(details_->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // fitNameColumn's own resize arrives here too. Taken for the user's, it would make the
        // stretched width the new minimum, and the column could not shrink with the window again.
        if (fitting_)
            return;
        if (column == FileListModel::NameColumn)
            nameWidth_ = size; // the user's width, the least the column gets
        else
            fitNameColumn();
    });
    // The grid of the small icons is as wide as the longest name, so new contents need a new
    // measurement. A renamed entry gets here as well, through the sort that follows it.
    const auto refit = [this] {
        if (style_ == SmallIcons)
            fitSmallIconGrid();
    };
    connect(model_, &QAbstractItemModel::modelReset, this, refit);
    connect(model_, &QAbstractItemModel::layoutChanged, this, refit);
    connect(model_, &FileListModel::renamed, this, [this] {
        // After an in-place rename the list is sorted again.
        const QHeaderView* h = details_->header();
        model_->sort(h->sortIndicatorSection(), h->sortIndicatorOrder());
    });
    // Changes come in bursts (a copy of many files): re-read once they settle.
    reloadTimer_->setSingleShot(true);
    reloadTimer_->setInterval(200);
    connect(reloadTimer_, &QTimer::timeout, this, [this] {
        // A reload resets the model, which would close the name editor while the user is typing.
        if (!isEditing())
            refresh();
    });
    // Starting a running timer sets it back, so the folder is read 200 ms after the last change of
    // a burst, not after the first.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, reloadTimer_, qOverload<>(&QTimer::start));
}

void FileListView::setupView(QAbstractItemView* view)
{
    view->setModel(model_);
    // setModel gives the view a selection model of its own. The shared one must therefore come
    // after it, or the two views would select independently.
    view->setSelectionModel(selection_);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on a selected row belongs to the selection (ranges, dragging);
    // names are edited only through the rename command (F2), which calls
    // editFirstSelected().
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    // DragOnly keeps the view from handling drops itself, but a widget gets drag events only when
    // it accepts drops, and eventFilter needs them from the viewport.
    view->viewport()->setAcceptDrops(true);
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Keys arrive at the view, while drag, drop and context-menu events arrive at its viewport, so
    // the filter has to sit on both.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { emit executed(i.row()); });
}

QAbstractItemView* FileListView::currentView() const
{
    return style_ == Details ? static_cast<QAbstractItemView*>(details_) : icons_;
}

void FileListView::setDirectory(const QString& folder)
{
    // removePaths warns about an empty list, hence the test. The old folder is dropped so that its
    // changes no longer start the timer.
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    // What happens to the selection while the folder changes is not the user's doing and must not
    // go out as selectItem; listeners get contentsChanged once the new entries are there.
    restoring_ = true;
    model_->setDirectory(folder);
    restoring_ = false;
    if (!model_->directory().isEmpty() && QFileInfo(model_->directory()).isDir())
        watcher_->addPath(model_->directory());
    emit contentsChanged();
}

void FileListView::setFilters(const QStringList& masks)
{
    filters_ = masks;
    restoring_ = true;
    // Of several masks the first one filters the list; with none, "*" takes its place.
    model_->setMask(FileMask(masks.isEmpty() ? QStringLiteral("*") : masks.first()));
    restoring_ = false;
    emit contentsChanged();
}

void FileListView::fitSmallIconGrid()
{
    const QFontMetrics metrics = icons_->fontMetrics();
    int widest = 0;
    for (int row = 0; row < model_->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      model_->data(model_->index(row, FileListModel::NameColumn), Qt::DisplayRole).toString()));
    // Icon, the gaps around it and the text, and a gap to the next cell.
    const int cell = widest + icons_->iconSize().width() + 24;
    // The cell is at least 120 wide and otherwise no wider than the viewport less 4. A name 200
    // wide with a 16 pixel icon asks for 240. In a viewport of 100 the inner max lifts the upper
    // bound from 96 to 120, since std::clamp is undefined when its bounds cross.
    icons_->setGridSize(QSize(std::clamp(cell, 120, std::max(120, icons_->viewport()->width() - 4)),
                              std::max(20, metrics.height() + 4)));
}

void FileListView::applyIconMode()
{
    // The list view keeps its properties from one style to the next, so each of its three styles
    // must set all that another one changes. A property added to one case belongs in the other two
    // as well.
    switch (style_) {
    case LargeIcons:
        // Cells of one width, each as high as its wrapped name.
        icons_->setViewMode(QListView::IconMode);
        icons_->setItemDelegate(wrappedDelegate_);
        icons_->setUniformItemSizes(false);
        icons_->setIconSize(QSize(32, 32));
        // An empty size switches the grid off. Without this the fixed cells of the small icons
        // would remain and cut off wrapped names.
        icons_->setGridSize(QSize());
        icons_->setSpacing(4);
        icons_->setWordWrap(true);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setWrapping(true);
        break;
    case SmallIcons:
        // Rows of cells as wide as the longest name.
        icons_->setViewMode(QListView::ListMode);
        icons_->setItemDelegate(plainDelegate_);
        icons_->setUniformItemSizes(false); // a cell's entry is as wide as its own name
        icons_->setIconSize(QSize(16, 16));
        icons_->setSpacing(0);
        icons_->setWordWrap(false);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setWrapping(true);
        // Has to come after setIconSize, because the width of a cell includes the icon.
        fitSmallIconGrid();
        break;
    case List:
        // Columns, each as wide as its longest name.
        icons_->setViewMode(QListView::ListMode);
        icons_->setItemDelegate(plainDelegate_);
        icons_->setUniformItemSizes(false);
        icons_->setIconSize(QSize(16, 16));
        icons_->setGridSize(QSize());
        icons_->setSpacing(0);
        icons_->setWordWrap(false);
        icons_->setFlow(QListView::TopToBottom);
        icons_->setWrapping(true);
        break;
    case Details:
        break;
    }
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
}

void FileListView::setViewStyle(ViewStyle style)
{
    // Asked before style_ changes, since currentView goes by it; afterwards it would name the new
    // view, and the keyboard focus would stay behind on the hidden one.
    const bool hadFocus = currentView()->hasFocus();
    style_ = style;
    if (style == Details) {
        setCurrentWidget(details_);
    } else {
        applyIconMode();
        setCurrentWidget(icons_);
    }
    if (hadFocus)
        currentView()->setFocus();
}

void FileListView::setInitialColumnWidths(const QList<int>& widths)
{
    // Works once; a later call must not undo widths the user has set since.
    if (columnsSized_)
        return;
    // Resizing the name column here passes through the sectionResized handler, which notes the
    // width in nameWidth_; fitNameColumn then widens the column from there.
    for (int c = 0; c < widths.size() && c < FileListModel::ColumnCount; ++c)
        details_->header()->resizeSection(c, widths.at(c));
    columnsSized_ = true;
    fitNameColumn();
}

QList<int> FileListView::columnWidths() const
{
    QList<int> widths;
    // The name column reports the wanted width, not the one stretched to the window, so the list
    // can go back into setInitialColumnWidths without the column growing.
    for (int c = 0; c < FileListModel::ColumnCount; ++c)
        widths.append(c == FileListModel::NameColumn ? nameWidth_ : details_->header()->sectionSize(c));
    return widths;
}

void FileListView::fitNameColumn()
{
    // A wide window leaves no empty band right of the columns: the name
    // column takes the room, and gives it back when the window shrinks.
    const QHeaderView* h = details_->header();
    int others = 0;
    for (int c = 0; c < FileListModel::ColumnCount; ++c)
        if (c != FileListModel::NameColumn)
            others += h->sectionSize(c);
    fitting_ = true;
    // With nameWidth_ at 200 and 350 for the other columns, a viewport of 800 gives the name
    // column 450. At 500 only 150 would be left, so it keeps its 200 and the view scrolls
    // sideways.
    details_->header()->resizeSection(FileListModel::NameColumn,
                                      std::max(nameWidth_, details_->viewport()->width() - others));
    fitting_ = false;
}

int FileListView::selectedCount() const
{
    // Row selections span every column, so counting the first column's
    // cells per range is exact and needs no index per row.
    int n = 0;
    for (const QItemSelectionRange& r : selection_->selection())
        if (r.left() == 0)
            n += r.height();
    return n;
}

QList<int> FileListView::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange& r : selection_->selection())
        if (r.left() == 0)
            for (int row = r.top(); row <= r.bottom(); ++row)
                rows.append(row);
    // Ranges come in the order they were selected, while callers get the rows from top to bottom;
    // unique drops a row that two ranges share.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QStringList FileListView::selectedPaths() const
{
    QStringList paths;
    const QList<int> rows = selectedRows();
    paths.reserve(rows.size());
    for (int row : rows)
        paths.append(model_->filePath(row));
    return paths;
}

void FileListView::selectAll()
{
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    // One range covers the whole table, which spares an index per row. It includes the last column
    // because counting and the row tests rely on fully selected rows.
    selection_->select(QItemSelection(model_->index(0, 0), model_->index(rows - 1, FileListModel::ColumnCount - 1)),
                       QItemSelectionModel::Select);
}

void FileListView::clearSelection()
{
    selection_->clearSelection();
}

void FileListView::invertSelection()
{
    const int rows = model_->rowCount();
    QList<bool> selected(rows, false);
    for (int row : selectedRows())
        selected[row] = true;
    // Neighbouring unselected rows are joined into one range: of five rows with row 2 selected,
    // the result is 0 to 1 and 3 to 4. Selecting them in a single call with ClearAndSelect reports
    // one change instead of a clear followed by many additions.
    QItemSelection flipped;
    const int last = FileListModel::ColumnCount - 1;
    for (int row = 0; row < rows;) {
        if (selected.at(row)) {
            ++row;
            continue;
        }
        int end = row;
        while (end + 1 < rows && !selected.at(end + 1))
            ++end;
        flipped.append(QItemSelectionRange(model_->index(row, 0), model_->index(end, last)));
        row = end + 1;
    }
    selection_->select(flipped, QItemSelectionModel::ClearAndSelect);
}

void FileListView::selectRow(int row, bool selected)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    selection_->select(model_->index(row, 0),
                       (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                           | QItemSelectionModel::Rows);
}

bool FileListView::editFirstSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    QAbstractItemView* view = currentView();
    view->setFocus();
    const QModelIndex index = model_->index(rows.first(), FileListModel::NameColumn);
    // NoUpdate moves the current entry without touching the selection, so the other selected rows
    // stay selected.
    selection_->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->scrollTo(index);
    view->edit(index);
    // edit() returns nothing, so the view's state tells whether an editor opened. It does not when
    // no rename function is set, because the model then does not mark names as editable.
    return isEditing();
}

bool FileListView::isEditing() const
{
    // The casts hold because the constructor creates both views as EditAware; a view made in
    // another way would break them.
    if (style_ == Details)
        return static_cast<const EditAware<QTreeView>*>(details_)->editing();
    return static_cast<const EditAware<QListView>*>(icons_)->editing();
}

void FileListView::refresh()
{
    // The reload rebuilds the rows, so the selection and the current entry are carried across by
    // name. A name that has gone from the folder drops out, and entries above it may shift the
    // others to new rows.
    QStringList selectedNames;
    for (int row : selectedRows())
        selectedNames.append(model_->fileName(row));
    // With no current entry the row is -1 and the name empty; rowOfName does not find it, and no
    // entry becomes current below.
    const QString current = model_->fileName(selection_->currentIndex().row());
    restoring_ = true;
    model_->reload();
    QItemSelection sel;
    const int last = FileListModel::ColumnCount - 1;
    for (const QString& name : selectedNames) {
        const int row = model_->rowOfName(name);
        if (row >= 0)
            sel.append(QItemSelectionRange(model_->index(row, 0), model_->index(row, last)));
    }
    selection_->select(sel, QItemSelectionModel::ClearAndSelect);
    const int currentRow = model_->rowOfName(current);
    if (currentRow >= 0)
        selection_->setCurrentIndex(model_->index(currentRow, 0), QItemSelectionModel::NoUpdate);
    // Lowered after both selection calls, so that putting the old state back is not reported as a
    // choice of the user.
    restoring_ = false;
    emit contentsChanged();
}

void FileListView::onSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (restoring_)
        return;
    emit selectItem(shownRow(selected));
}

int FileListView::shownRow(const QItemSelection& newlySelected) const
{
    // Always a selected entry: a range or a Ctrl-click that left the old
    // entry out must not keep showing it.
    const QModelIndex current = selection_->currentIndex();
    if (current.isValid() && selection_->isRowSelected(current.row(), {}))
        return current.row();
    int first = -1;
    for (const QItemSelectionRange& r : newlySelected)
        if (first < 0 || r.top() < first)
            first = r.top();
    // Next comes the topmost row just added, then the first row still selected. If rows 2, 5 and 7
    // are selected and a Ctrl-click takes out 5, the current entry is no longer selected and
    // nothing was added, so 2 is shown. -1 means an empty selection.
    if (first >= 0 && selection_->isRowSelected(first, {}))
        return first;
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QStringList FileListView::droppedPaths(const QMimeData* data) const
{
    // Entries of the shown folder dropped on it again are no drop.
    QStringList paths;
    if (!data)
        return paths;
    for (const QUrl& url : data->urls()) {
        // The receivers get file paths, and a web address has none.
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (info.absolutePath() != QFileInfo(directory()).absoluteFilePath())
            paths.append(info.absoluteFilePath());
    }
    return paths;
}

bool FileListView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == icons_ || watched == details_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // While a name is being edited, Delete, copy and paste belong to the text in the editor
        // and must not act on files.
        if (isEditing())
            return QStackedWidget::eventFilter(watched, event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            emit deletePressed();
            return true;
        }
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
            // One signal serves both keys; true stands for cut.
            emit copyRequested(key->matches(QKeySequence::Cut));
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            emit pasteRequested();
            return true;
        }
    }
    // No return here: the event goes on to the end of the filter, so the view still handles its
    // own resize.
    if (watched == details_->viewport() && event->type() == QEvent::Resize)
        fitNameColumn();
    const bool onViewport = watched == icons_->viewport() || watched == details_->viewport();
    if (onViewport && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedPaths(drag->mimeData()).isEmpty())
            return false;
        // Shift asks for a move, anything else for a copy, whatever the source proposed.
        drag->setDropAction(drag->modifiers().testFlag(Qt::ShiftModifier) ? Qt::MoveAction : Qt::CopyAction);
        drag->accept();
        return true;
    }
    if (onViewport && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = droppedPaths(drop->mimeData());
        if (paths.isEmpty())
            return false;
        drop->acceptProposedAction();
        // Shift is read again at the drop, since it may have been pressed or released on the way;
        // true asks for a move.
        emit filesDropped(paths, drop->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (event->type() == QEvent::ContextMenu && (watched == icons_->viewport() || watched == details_->viewport())) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // indexAt expects viewport coordinates; the event is caught at the viewport, so pos() is
        // already in them.
        const QModelIndex at = currentView()->indexAt(menu->pos());
        // A right click on an unselected entry selects that entry alone. On a selected one the
        // selection stays, so the menu can act on all of it, and a click on the empty area leaves
        // it as it is and reports false.
        if (at.isValid() && !selection_->isRowSelected(at.row(), {}))
            selection_->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit contextMenuAt(menu->globalPos(), at.isValid());
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}
