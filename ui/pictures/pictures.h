#pragma once
// The window's drawn pictures: board tiles, the bet strip and its lit lettering, the banner and
// the icon. Each call paints its picture afresh; callers keep the results. The window's pictures
// are painted at their fixed size in layout pixels, at `dpr` device pixels per layout pixel (1 at
// 96 dpi) so that they are crisp on a scaled screen, and the image carries that ratio; the icon
// is painted at the side it is asked for.

#include <QImage>
#include <QRectF>

#include "roulette.h"

class QPainter;

namespace kelvash::pictures {

// The lit tile of number n (0..36), 33 x 25: an oval in the number's colour with its figures.
// A value outside 0..36 gives a null image.
QImage litTile(int n, qreal dpr = 1);

// The unlit tile, 33 x 25, alike for every number: a silver oval with a white cross.
QImage unlitTile(qreal dpr = 1);

// The bet strip, 500 x 40: a black bar with the six bet slots and the round slot that holds the
// current number. Only its first 441 columns show in the window.
QImage betStrip(qreal dpr = 1);

// The lit lettering of a bet, 42 x 21, laid exactly over that bet's slot of the strip. A code
// outside 0..5 gives a null image.
QImage betPicture(BetCode code, qreal dpr = 1);

// The banner across the top, 456 x 80: product name and version on a dark textured band.
QImage banner(qreal dpr = 1);

// The icon, side x side (the window's is 32 x 32): a ragged white "K" on black, reduced to the
// greys of a sixteen-colour palette. A side below 1 gives a null image.
QImage icon(int side = 32);

// The icon's drawing stretched over `box`, in full shades rather than the palette's greys: the
// source of icon() and of the desktop's vector icon. Leaves the painter's state as it was.
void paintIcon(QPainter& painter, const QRectF& box);

}  // namespace kelvash::pictures
