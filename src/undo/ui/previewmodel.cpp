#include "undo/ui/previewmodel.h"

#include "undo/renamebatch.h"

void PreviewModel::setRows(QList<tdaten> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    ticked_ = 0;
    for (const tdaten& r : rows_)
        ticked_ += r.ticked ? 1 : 0;
    endResetModel();
}

void PreviewModel::clearRows()
{
    setRows({});
}

void PreviewModel::setDisplay(Display display, int relativeCut)
{
    beginResetModel();
    display_ = display;
    relativeCut_ = relativeCut;
    for (tdaten& r : rows_)
        r.shownNew.clear();
    endResetModel();
}

void PreviewModel::changedRows(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, 1), {Qt::CheckStateRole});
}

void PreviewModel::setAllTicked(bool ticked)
{
    for (tdaten& r : rows_)
        r.ticked = ticked;
    ticked_ = ticked ? int(rows_.size()) : 0;
    changedRows(0, int(rows_.size()) - 1);
}

void PreviewModel::setTicked(const QList<int>& rows, bool ticked)
{
    for (int row : rows) {
        if (rows_[row].ticked == ticked)
            continue;
        rows_[row].ticked = ticked;
        ticked_ += ticked ? 1 : -1;
        changedRows(row, row);
    }
}

void PreviewModel::flip(const QList<int>& rows)
{
    for (int row : rows) {
        tdaten& r = rows_[row];
        r.ticked = !r.ticked;
        ticked_ += r.ticked ? 1 : -1;
        changedRows(row, row);
    }
}

QString PreviewModel::shown(const QString& path) const
{
    switch (display_) {
    case Display::Names:
        return path.mid(folderOfPath(path).size());
    case Display::FullPaths:
        return path;
    case Display::Relative:
        return path.mid(relativeCut_);
    }
    return path;
}

QString PreviewModel::shownText(int row, int column) const
{
    const tdaten& r = rows_.at(row);
    if (column == 0)
        return shown(r.oldPath);
    return r.shownNew.isNull() ? shown(r.newPath) : r.shownNew;
}

void PreviewModel::setNewPath(int row, const QString& newPath, const QString& shownText)
{
    rows_[row].newPath = newPath;
    rows_[row].shownNew = shownText;
    emit dataChanged(index(row, 1), index(row, 1), {Qt::DisplayRole});
}

int PreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return shownText(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return rows_.at(index.row()).ticked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool PreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !index.isValid())
        return false;
    setTicked({index.row()}, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags PreviewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Alter Name") : QStringLiteral("Neuer Name");
}
