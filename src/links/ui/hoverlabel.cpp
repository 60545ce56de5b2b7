/*
 * Keeps the label's look in step with the mouse: enter and leave events both go through
 * setHovered, and a left release emits clicked.
 */
#include "links/ui/hoverlabel.h"

#include <QMouseEvent>

THoverLabel::THoverLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setHovered(false);
}

void THoverLabel::setHovered(bool on)
{
    hovered_ = on;
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
    QPalette p = palette();
    // A default QPalette holds the application's colours, so leaving brings back the normal text
    // colour.
    p.setColor(QPalette::WindowText, on ? QColor(Qt::blue) : QPalette().color(QPalette::WindowText));
    setPalette(p);
}

void THoverLabel::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QLabel::enterEvent(event);
}

void THoverLabel::leaveEvent(QEvent* event)
{
    setHovered(false);
    QLabel::leaveEvent(event);
}

void THoverLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the label still sends its release here, but outside rect(), and is no
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
