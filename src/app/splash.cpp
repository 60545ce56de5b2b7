/*
 * Paints the start-up window and its progress line. The constructor settles the picture once,
 * loaded from disk or drawn in code, and paintEvent stretches it over the window with a text strip
 * on top. setText changes the line paintEvent draws.
 */
#include "app/splash.h"

#include "config/centeronscreen.h"

#include <QApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {
QPixmap builtInPicture()
{
    QPixmap pm(TSplash::kWidth, TSplash::kHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, TSplash::kHeight);
    g.setColorAt(0, QColor(34, 52, 96));
    g.setColorAt(1, QColor(12, 20, 44));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(230, 170, 60));
    p.setBrush(Qt::NoBrush);
    // Radii grow from 12 to 57 in steps of 9; around x = 285 the last ring would reach 342, so the
    // right edge at 335 cuts it.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(285, 70), 12.0 + i * 9, 12.0 + i * 9);
    QFont f = QApplication::font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(18, 22, 300, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Mp3 Quillbeck"));
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(200, 210, 235));
    p.drawText(QRect(20, 58, 300, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ovel's Mp3 Quillbeck"));
    return pm;
}
} // namespace

bool splashWanted(const QString& settingsValue)
{
    return settingsValue == QLatin1String("True");
}

TSplash::TSplash(const QString& programFolder)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TSplash"));
    setFixedSize(kWidth, kHeight);
    const QString own = programFolder + QStringLiteral("quillbeck-oem.jpg");
    // A file that exists but cannot be loaded also ends in the built-in picture.
    if (QFileInfo::exists(own) && picture_.load(own))
        ownPicture_ = true;
    else
        picture_ = builtInPicture();
    if (QScreen* s = QGuiApplication::primaryScreen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
}

void TSplash::setText(const QString& text)
{
    text_ = text;
    // repaint() draws at once, while update() would wait for an event loop that start-up has not
    // entered yet.
    repaint();
}

void TSplash::setAlwaysOnTop(bool on)
{
    const bool visible = isVisible();
    // Qt hides a window when its flags change, so the visibility is read beforehand and show()
    // brings it back.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show();
}

void TSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.fillRect(QRect(0, kHeight - 22, kWidth, 22), QColor(0, 0, 0, 140));
    p.setPen(Qt::white);
    p.drawText(QRect(8, kHeight - 22, kWidth - 16, 22), Qt::AlignLeft | Qt::AlignVCenter, text_);
    p.drawText(QRect(8, kHeight - 22, kWidth - 16, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version ") + QStringLiteral(QUILLBECK_VERSION));
}
