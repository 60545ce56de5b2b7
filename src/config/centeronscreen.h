#pragma once
// Where a window of the given size stands centred on a screen of the given
// size: (screen - window) / 2 in each direction, dividing toward zero, so a
// window larger than the screen gets a negative position.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

inline QPoint centerOnScreen(const QSize& screen, const QSize& window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

// Where a window lies whole on the screen's free area (available: the screen
// less its panels): no larger than the area, moved in where it would stand
// over an edge. A window that fits where it is stays there.
inline QRect fittedOnScreen(const QRect& window, const QRect& available)
{
    const QSize size = window.size().boundedTo(available.size());
    const int left = std::clamp(window.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(window.top(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

// A window of the given size centred on the screen's free area, made
// smaller where it would not fit.
inline QRect centredOnScreen(const QSize& window, const QRect& available)
{
    const QSize size = window.boundedTo(available.size());
    return {available.topLeft() + centerOnScreen(available.size(), size), size};
}
