#pragma once
// The rows of the preview: old and new full path and a tick per row, shown
// as names only, as full paths, or relative to the file list's folder.
#include "undo/namecollisions.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// One row's data.
struct tdaten {
    QString oldPath;
    QString newPath;
    QString shownNew; // the text typed in the rename dialog, shown until the display mode changes
    bool ticked = true;
    QString heldBack; // why the batch holds the row back (it starts unticked); "" for none
};

class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Display { Names, FullPaths, Relative };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<tdaten> rows);
    void clearRows();
    const QList<tdaten>& rows() const { return rows_; }

    // relativeCut: characters taken off the front of both paths in Relative.
    void setDisplay(Display display, int relativeCut);
    Display display() const { return display_; }

    int tickedCount() const { return ticked_; }
    bool isTicked(int row) const { return rows_.at(row).ticked; }
    // One dataChanged for all rows.
    void setAllTicked(bool ticked);
    void setTicked(const QList<int>& rows, bool ticked);
    void flip(const QList<int>& rows);
    // The text shown in a column of a row.
    QString shownText(int row, int column) const;
    void setNewPath(int row, const QString& newPath, const QString& shownText);

    // Marks the ticked rows whose new name another ticked row also gets, or
    // a file holds when the row's turn comes; returns how many are marked.
    // What is on disk is looked up once per new path.
    qsizetype markCollisions();
    Collision collision(int row) const { return row < collisions_.size() ? collisions_.at(row) : Collision::None; }
    // The rows held back (see tdaten::heldBack).
    qsizetype heldBackCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString shown(const QString& path) const;
    void changedRows(int first, int last);

    QList<tdaten> rows_;
    QList<Collision> collisions_;
    QList<qint8> heldOnDisk_; // per row: -1 not looked up yet, else 0 or 1
    Display display_ = Display::Names;
    int relativeCut_ = 0;
    int ticked_ = 0;
};
