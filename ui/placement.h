#pragma once
// Where the window opens: at its fixed place when that fits on the screen, otherwise moved just
// enough to lie wholly inside the screen's available area (a small or scaled screen). A place
// remembered from an earlier session is used again only where a first placement could have put
// the window.

#include <QPoint>
#include <QRect>

#include <algorithm>

class QWidget;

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

// Whether a window whose frame stands at `frame` lies wholly inside `available`, as placeWithin
// leaves one that fits: not empty, no larger than the area, and no corner beyond the screen's
// own coordinates.
inline bool liesWithin(const QRect& frame, const QRect& available) {
    return frame.isValid() && available.contains(frame);
}

// Where a window whose frame would be `wanted`, and can shrink to `least`, opens beside the main
// window's frame `main` inside `available`, never over it: on the first side, in the order right,
// left, below, above, that holds `wanted`; else as large as it can be on the side, of those that
// hold `least`, with the most room; else at `least` on the largest side, inside the area, where
// it cannot help covering some of the main window. Beside it, it starts level with its top (to the
// right or left) or its left edge (below or above), as far as the area lets it.
QRect placeBeside(const QRect& main, const QSize& wanted, const QSize& least,
                  const QRect& available);

// Whether `frame` lies wholly inside the available area of one of the screens: where a window
// remembered from an earlier session may open again.
bool liesOnAScreen(const QRect& frame);

// Moves a shown window just enough that its frame, decorations included, lies inside its screen's
// available area: a window placed before it was shown was placed without them.
void fitOnItsScreen(QWidget& window);

}  // namespace kelvash
