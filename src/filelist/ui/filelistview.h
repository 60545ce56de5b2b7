#pragma once
// The file list "dateienliste": one folder's entries in four view styles
// (large icons, small icons, list, details). The icon views and the detail
// view share one model and one selection, so switching keeps the selection.
#include "filelist/ui/filelistmodel.h"

#include <QItemSelection>
#include <QList>
#include <QStackedWidget>

class QAbstractItemDelegate;
class QAbstractItemView;
class QFileSystemWatcher;
class QItemSelectionModel;
class QListView;
class QMimeData;
class QTimer;
class QTreeView;

class FileListView : public QStackedWidget {
    Q_OBJECT
    // The filter masks; the first one is the active mask.
    Q_PROPERTY(QStringList Filters READ filters WRITE setFilters)
public:
    enum ViewStyle { LargeIcons, SmallIcons, List, Details };

    explicit FileListView(QWidget* parent = nullptr);

    FileListModel* model() const { return model_; }
    QItemSelectionModel* selectionModel() const { return selection_; }
    QAbstractItemView* currentView() const;
    QTreeView* detailView() const { return details_; }

    QString directory() const { return model_->directory(); }
    // Shows folder and watches it for changes.
    void setDirectory(const QString& folder);
    QStringList filters() const { return filters_; }
    void setFilters(const QStringList& masks);
    ViewStyle viewStyle() const { return style_; }
    void setViewStyle(ViewStyle style);

    // Widths of the five detail columns; applied only the first time (the
    // user's widths win afterwards).
    void setInitialColumnWidths(const QList<int>& widths);
    QList<int> columnWidths() const;

    int count() const { return model_->rowCount(); }
    int selectedCount() const;
    // Selected rows in display order.
    QList<int> selectedRows() const;
    QStringList selectedPaths() const;
    void selectAll();
    void clearSelection();
    void invertSelection();
    void selectRow(int row, bool selected = true);
    // Starts editing the name of the first selected entry.
    bool editFirstSelected();
    // Re-reads the folder, keeping the selection and current entry by name.
    void refresh();
    // True while an entry's name is being edited.
    bool isEditing() const;
    // The selected entry that stands for the selection: the current (last
    // clicked) one when it is selected, else the first of newlySelected, else
    // the first selected one; -1 when nothing is selected.
    int shownRow(const QItemSelection& newlySelected = {}) const;

signals:
    // DateienlisteSelectItemNew: the selection changed; row is the selected
    // entry to show (see shownRow), -1 when nothing is selected any more.
    void selectItem(int row);
    // DateienlisteChange: the list's contents were re-read.
    void contentsChanged();
    // An entry was executed (double-click or Enter).
    void executed(int row);
    void contextMenuAt(const QPoint& globalPos, bool onEntry);
    void deletePressed();
    void copyRequested(bool cut);
    void pasteRequested();
    // Files from elsewhere were dropped on the list; move when Shift was held.
    void filesDropped(const QStringList& paths, bool move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void setupView(QAbstractItemView* view);
    QStringList droppedPaths(const QMimeData* data) const;
    void applyIconMode();
    void fitSmallIconGrid();
    void fitNameColumn();

    FileListModel* model_;
    QItemSelectionModel* selection_;
    QListView* icons_;
    QAbstractItemDelegate* plainDelegate_ = nullptr;
    QAbstractItemDelegate* wrappedDelegate_ = nullptr;
    QTreeView* details_;
    QFileSystemWatcher* watcher_;
    QTimer* reloadTimer_;
    QStringList filters_{QStringLiteral("*.mp3")};
    ViewStyle style_ = Details;
    bool columnsSized_ = false;
    bool restoring_ = false;
    bool fitting_ = false;
    int nameWidth_ = 300; // the name column's own width, before it fills the room
};
