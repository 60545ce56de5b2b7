/*
 * Keeps a colour as a BGR integer and paints it as the button's icon. A click opens the colour
 * dialog, and its result goes back through setSelectionColor, so the stored value and the swatch
 * change together.
 */
#include "config/ui/colorpickerbutton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

ColorPickerButton::ColorPickerButton(QWidget* parent) : QToolButton(parent)
{
    setIconSize(QSize(28, 12));
    connect(this, &QToolButton::clicked, this, &ColorPickerButton::choose);
    setSelectionColor(color_);
}

QColor ColorPickerButton::toColor(int bgr)
{
    // Red is the low byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int ColorPickerButton::fromColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void ColorPickerButton::setSelectionColor(int bgr)
{
    color_ = bgr & 0xFFFFFF;
    QPixmap swatch(iconSize());
    swatch.fill(toColor(color_));
    QPainter p(&swatch);
    p.setPen(palette().color(QPalette::WindowText));
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so it is shrunk to keep the right and bottom edges inside the swatch.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    p.end();
    setIcon(QIcon(swatch));
}

void ColorPickerButton::choose()
{
    const QColor chosen = QColorDialog::getColor(toColor(color_), this);
    // A cancelled dialog returns an invalid colour, and the old one stays.
    if (chosen.isValid())
        setSelectionColor(fromColor(chosen));
}
