#pragma once
// Where a tool window goes the first time it opens: beside the part of its
// owner it belongs to, inside the screen, and never higher than that part's
// top, so it cannot cover the owner's menu bar (clicks meant for the menu
// would land in the tool window).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

// anchor and available in global coordinates; window is the outer size.
// Tries the right of the anchor, then its left; without room on either side
// it stands over the anchor's right part. The result is clamped into
// available, its top kept at or below anchor.top() where the screen allows.
inline QPoint placeBeside(const QRect& anchor, const QSize& window, const QRect& available)
{
    int x = anchor.right() + 1;
    if (x + window.width() - 1 > available.right())
        x = anchor.left() - window.width();
    if (x < available.left())
        x = anchor.right() + 1 - window.width();
    x = std::clamp(x, available.left(), std::max(available.left(), available.right() + 1 - window.width()));
    const int lowest = std::max(available.top(), available.bottom() + 1 - window.height());
    const int y = std::clamp(anchor.top(), available.top(), lowest);
    return {x, y};
}
