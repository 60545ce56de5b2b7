#pragma once
// Entries of the large-icon view: a cell of fixed width whose height grows
// with the name, wrapped at word bounds or, inside a long word such as
// "01_Artist_-_Title.mp3", anywhere: every name shows whole instead of cut
// to the first entry's size or elided.
#include <QStyledItemDelegate>

class QTextLayout;

class WrappedNameDelegate : public QStyledItemDelegate {
public:
    WrappedNameDelegate(int cellWidth, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Lays the name out in lines of the cell's text width; returns its height.
    qreal layOut(QTextLayout& layout, const QStyleOptionViewItem& opt) const;
    int margin(const QStyleOptionViewItem& opt) const;

    int cellWidth_;
};
