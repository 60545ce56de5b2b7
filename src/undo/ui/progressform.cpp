/*
 * Shows progress in a small frameless window: begin resets and shows it, stepIt advances it, end
 * hides it for the next run.
 */
#include "undo/ui/progressform.h"

#include "config/centeronscreen.h"

#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form6"));
    setFixedSize(463, 17);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar1);
}

void TForm6::begin(int maximum)
{
    // At least 1, since stepIt divides by it.
    maximum_ = std::max(1, maximum);
    position_ = 0;
    // No real percentage is -1, so the first step always paints.
    shownPercent_ = -1;
    ProgressBar1->setRange(0, maximum_);
    ProgressBar1->setValue(0);
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    show();
}

void TForm6::stepIt()
{
    position_ = std::min(position_ + 1, maximum_);
    // 64-bit, as position times 100 could overflow an int.
    const int percent = int(qint64(position_) * 100 / maximum_);
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    ProgressBar1->setValue(position_);
    // Paints at once; the caller's loop does not return to the event loop.
    ProgressBar1->repaint();
}

void TForm6::end()
{
    hide();
}
