/*
 * Implements the edits that mark long texts, the lock button and the button with a hold menu. Both
 * edits pass their text to recolourLongText, which changes the palette only when the colour really
 * differs. The hold menu hangs on one timer: a press starts it, a release stops it, and its
 * timeout calls dropDown.
 */
#include "metadata/ui/tagwidgets.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

constexpr int kId3v1FieldChars = 30;

QIcon lockIcon(bool closed)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = closed ? QColor(0xb0, 0x80, 0x10) : QColor(0x80, 0x80, 0x80);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.6));
    QPainterPath shackle;
    // An open lock swings its shackle up and to the side.
    const qreal lift = closed ? 0 : 3;
    shackle.moveTo(5, 8 - lift);
    shackle.lineTo(5, 5 - lift);
    // The arc runs clockwise over the top from the left leg to the right one. Closed, the right
    // leg then reaches down to the body at y = 8; open, it ends at y = 2 and leaves a gap.
    shackle.arcTo(QRectF(5, 1.5 - lift, 6, 6), 180, -180);
    shackle.lineTo(11, closed ? 8 : 5 - lift);
    p.drawPath(shackle);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 8, 10, 7), 1.5, 1.5);
    // Painting has to end before the pixmap is shared with the icon.
    p.end();
    return QIcon(pm);
}

} // namespace

void recolourLongText(QWidget* field, const QString& text)
{
    QPalette pal = field->palette();
    // 30 characters keep the normal colour, 31 turn blue. The normal colour comes from the style,
    // because the field's own palette may already be blue.
    const QColor colour = text.size() > kId3v1FieldChars
        ? QColor(Qt::blue)
        : field->style()->standardPalette().color(QPalette::Text);
    if (pal.color(QPalette::Text) == colour)
        return;
    pal.setColor(QPalette::Text, colour);
    field->setPalette(pal);
    // The text of an editable combo box is drawn by its inner line edit, which gets the palette as
    // well.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setPalette(pal);
}

TLyricsEdit::TLyricsEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited is not sent for setText, so code that fills the field must call recolour itself.
    connect(this, &QLineEdit::textEdited, this, [this] { recolour(); });
}

TLyricsCombobox::TLyricsCombobox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] { recolour(); });
}

Tschloss_button::Tschloss_button(QWidget* parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    QIcon icon;
    const QIcon open = lockIcon(false);
    const QIcon closed = lockIcon(true);
    // The checked state alone selects the picture: Off shows the open lock, On the closed one.
    icon.addPixmap(open.pixmap(16, 16), QIcon::Normal, QIcon::Off);
    icon.addPixmap(closed.pixmap(16, 16), QIcon::Normal, QIcon::On);
    setIcon(icon);
    setToolTip(QStringLiteral("Sperre: gesperrte Felder behalten den Wert jeder Datei"));
}

TdropdownButton::TdropdownButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , holdTimer_(new QTimer(this))
{
    holdTimer_->setSingleShot(true);
    holdTimer_->setInterval(kDropDownDelayMs);
    connect(holdTimer_, &QTimer::timeout, this, &TdropdownButton::dropDown);
}

void TdropdownButton::dropDown()
{
    // A direct call may come while the button is held; without the stop the timer would open the
    // menu a second time.
    holdTimer_->stop();
    // Released first, so that letting go of the mouse is no click.
    setDown(false);
    if (dropDown_)
        dropDown_->popup(mapToGlobal(QPoint(0, height())));
}

void TdropdownButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && dropDown_)
        holdTimer_->start();
}

void TdropdownButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before the base class sends clicked, since a handler that runs its own event loop
    // could otherwise let the timer fire.
    holdTimer_->stop();
    QPushButton::mouseReleaseEvent(event);
}
