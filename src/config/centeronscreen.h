#pragma once
// Where a window of the given size stands centred on a screen of the given
// size: (screen - window) / 2 in each direction, dividing toward zero, so a
// window larger than the screen gets a negative position.
#include <QPoint>
#include <QSize>

inline QPoint centerOnScreen(const QSize& screen, const QSize& window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}
