#pragma once
// The window's drawn pictures: board tiles, the bet strip and its lit lettering, the banner and
// the icon. Each call paints its picture afresh at its fixed size; callers keep the results.

#include <QImage>

#include "roulette.h"

namespace kelvash::pictures {

// The lit tile of number n (0..36), 33 x 25: an oval in the number's colour with its figures.
// A value outside 0..36 gives a null image.
QImage litTile(int n);

// The unlit tile, 33 x 25, alike for every number: a silver oval with a white cross.
QImage unlitTile();

// The bet strip, 500 x 40: a black bar with the six bet slots and the round slot that holds the
// current number. Only its first 441 columns show in the window.
QImage betStrip();

// The lit lettering of a bet, 42 x 21, laid exactly over that bet's slot of the strip. A code
// outside 0..5 gives a null image.
QImage betPicture(BetCode code);

// The banner across the top, 456 x 80: product name and version on a dark textured band.
QImage banner();

// The window's icon, 32 x 32.
QImage icon();

}  // namespace kelvash::pictures
