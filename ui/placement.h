#pragma once
// Where the window opens: at its fixed place when that fits on the screen, otherwise moved just
// enough to lie wholly inside the screen's available area (a small or scaled screen).

#include <QPoint>
#include <QRect>

#include <algorithm>

namespace kelvash {

// The top-left corner for a window whose frame would stand at `frame`, inside `available`.
// A frame larger than the area keeps its top-left corner inside it, so the title bar and the
// close button stay reachable.
constexpr QPoint placeWithin(const QRect& frame, const QRect& available) {
    const int x =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y =
        std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

}  // namespace kelvash
