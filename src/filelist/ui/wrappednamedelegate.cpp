/*
 * Measures and paints icon cells whose names wrap over as many lines as they need. Both sizeHint
 * and paint fill the option from the index and send the name through layOut with the same width
 * and margin, so the height reserved for a cell fits the text drawn in it. Only the cell width is
 * kept between calls.
 */
#include "filelist/ui/wrappednamedelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

WrappedNameDelegate::WrappedNameDelegate(int cellWidth, QObject* parent)
    : QStyledItemDelegate(parent), cellWidth_(cellWidth)
{
}

int WrappedNameDelegate::margin(const QStyleOptionViewItem& opt) const
{
    // An option without a widget falls back to the application's style.
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, opt.widget) + 1;
}

qreal WrappedNameDelegate::layOut(QTextLayout& layout, const QStyleOptionViewItem& opt) const
{
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrap.setAlignment(Qt::AlignHCenter);
    layout.setText(opt.text);
    layout.setFont(opt.font);
    layout.setTextOption(wrap);
    // A margin is kept free on both sides: a cell 100 wide with margin 3 gives lines of 94.
    const qreal width = cellWidth_ - 2 * margin(opt);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Positions count from the layout's own origin, which lets paint place the whole name with
        // a single point.
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QSize WrappedNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QTextLayout layout;
    const qreal textHeight = layOut(layout, opt);
    // paint uses one margin above the icon and one between icon and name; the other two stay free
    // below. Icon 48, text 30 and margin 3 give 90, with the name from 54 to 84. Rounding up keeps
    // a fractional last line inside the cell.
    return {cellWidth_, opt.decorationSize.height() + int(std::ceil(textHeight)) + 4 * margin(opt)};
}

void WrappedNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const int m = margin(opt);
    // The pen set below must not leak into whatever is painted next with this painter.
    painter->save();
    // Background and selection as the style draws them for any entry.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    const QSize icon = opt.decorationSize;
    const QRect iconRect(opt.rect.left() + (opt.rect.width() - icon.width()) / 2, opt.rect.top() + m, icon.width(),
                         icon.height());
    const QIcon::Mode mode = !(opt.state & QStyle::State_Enabled) ? QIcon::Disabled
                             : (opt.state & QStyle::State_Selected) ? QIcon::Selected
                                                                    : QIcon::Normal;
    opt.icon.paint(painter, iconRect, Qt::AlignCenter, mode);

    QTextLayout layout;
    layOut(layout, opt);
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    layout.draw(painter, QPointF(opt.rect.left() + m, iconRect.bottom() + 1 + m));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // The two option types share only the QStyleOption base, so just that part is copied.
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
    }
    painter->restore();
}
