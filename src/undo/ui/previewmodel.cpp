/*
 * Holds the preview's rows as a flat two-column table and derives the shown texts, colours and
 * tooltips from them. Each change of a tick adjusts ticked_ along with it, so the count needs no
 * new pass. Signals carry the role that changed: CheckStateRole for ticks, DisplayRole for an
 * edited name, ForegroundRole and ToolTipRole for marks. Listeners can use the role to decide
 * whether collisions must be computed again.
 */
#include "undo/ui/previewmodel.h"

#include "undo/renamebatch.h"

#include <QBrush>

#include <algorithm>
#include <QColor>

namespace {

// Callers rule out Collision::None first; here it would get the text about an existing file.
QString collisionText(Collision c)
{
    return c == Collision::InBatch ? QStringLiteral("Ein anderer Eintrag erhält denselben Namen")
                                   : QStringLiteral("Eine Datei mit diesem Namen gibt es schon");
}

} // namespace

// heldOnDisk_ must have one entry per row, because markCollisions indexes it by row. collisions_
// may stay empty: collision() answers None until the next marking.
void PreviewModel::setRows(QList<tdaten> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    collisions_.clear();
    heldOnDisk_ = QList<qint8>(rows_.size(), qint8(-1));
    ticked_ = 0;
    for (const tdaten& r : rows_)
        ticked_ += r.ticked ? 1 : 0;
    endResetModel();
}

void PreviewModel::clearRows()
{
    setRows({});
}

// Clearing shownNew makes it null, so edited rows show their new path in the new mode. Ticks,
// paths and marks are kept.
void PreviewModel::setDisplay(Display display, int relativeCut)
{
    beginResetModel();
    display_ = display;
    relativeCut_ = relativeCut;
    for (tdaten& r : rows_)
        r.shownNew.clear();
    endResetModel();
}

// An empty list arrives as 0 to -1 and emits nothing.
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

// Rows already in the wanted state are skipped, which keeps ticked_ right even if a row is listed
// twice. Row numbers must be valid.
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

// Each row should be listed once: a row given twice ends as it began.
void PreviewModel::flip(const QList<int>& rows)
{
    for (int row : rows) {
        tdaten& r = rows_[row];
        r.ticked = !r.ticked;
        ticked_ += r.ticked ? 1 : -1;
        changedRows(row, row);
    }
}

// Relative cuts by length alone, without comparing the folder, so it suits paths below the list's
// folder.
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
    // Null, not empty, means that no text was typed.
    return r.shownNew.isNull() ? shown(r.newPath) : r.shownNew;
}

void PreviewModel::setNewPath(int row, const QString& newPath, const QString& shownText)
{
    rows_[row].newPath = newPath;
    rows_[row].shownNew = shownText;
    // A name the user typed is what they want; only a length the file system
    // would refuse still holds it back.
    rows_[row].heldBack = nameTooLongReason(newPath);
    // The cached answer belonged to the previous path; -1 makes the next markCollisions look
    // again. The tick is left alone, so a row that was held back stays unticked until the user
    // ticks it.
    heldOnDisk_[row] = -1;
    emit dataChanged(index(row, 1), index(row, 1), {Qt::DisplayRole});
}

qsizetype PreviewModel::heldBackCount() const
{
    return std::count_if(rows_.begin(), rows_.end(), [](const tdaten& r) { return !r.heldBack.isEmpty(); });
}

// Passes all rows to findNameCollisions, ticked or not, with the ticks as the moves.
qsizetype PreviewModel::markCollisions()
{
    QStringList oldPaths, newPaths;
    QList<bool> moves;
    oldPaths.reserve(rows_.size());
    newPaths.reserve(rows_.size());
    moves.reserve(rows_.size());
    for (const tdaten& r : rows_) {
        oldPaths << r.oldPath;
        newPaths << r.newPath;
        moves << r.ticked;
    }
    QList<Collision> marks = findNameCollisions(oldPaths, newPaths, moves, [this](qsizetype i) {
        // The disk is asked only when the check needs this row and no answer is cached, so ticking
        // back and forth does not repeat lookups.
        if (heldOnDisk_.at(i) < 0)
            heldOnDisk_[i] = newPathHeldByAnother(rows_.at(i).oldPath, rows_.at(i).newPath) ? 1 : 0;
        return heldOnDisk_.at(i) == 1;
    });
    // After the swap marks holds the previous result. Only rows whose mark differs are signalled,
    // and a view that reads data() during the signal already gets the new marks.
    std::swap(marks, collisions_);
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (collision(int(i)) != (i < marks.size() ? marks.at(i) : Collision::None))
            emit dataChanged(index(int(i), 1), index(int(i), 1), {Qt::ForegroundRole, Qt::ToolTipRole});
    return collisionCount(collisions_);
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
    // Marks and reasons belong to the new name, so column 0 never gets a colour or an extra
    // tooltip line.
    const Collision c = index.column() == 1 ? collision(index.row()) : Collision::None;
    const QString held = index.column() == 1 ? rows_.at(index.row()).heldBack : QString();
    if (role == Qt::DisplayRole)
        return shownText(index.row(), index.column());
    if (role == Qt::ToolTipRole) {
        QString tip = shownText(index.row(), index.column());
        if (c != Collision::None)
            tip += QLatin1Char('\n') + collisionText(c);
        if (!held.isEmpty())
            tip += QStringLiteral("\nBleibt, wie es ist: ") + held;
        return tip;
    }
    // Tested before the held-back colour: a row with both is red, while its tooltip names both
    // reasons.
    if (role == Qt::ForegroundRole && c != Collision::None)
        return QBrush(QColor(Qt::red));
    if (role == Qt::ForegroundRole && !held.isEmpty())
        return QBrush(QColor(0xB0, 0x50, 0x00));
    if (role == Qt::CheckStateRole && index.column() == 0)
        return rows_.at(index.row()).ticked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool PreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !index.isValid())
        return false;
    // Goes through setTicked so that ticked_ and the signal follow; a value other than Checked
    // unticks.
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
