#pragma once
// Every colour of the window and its pictures, named once.

#include <QColor>

namespace kelvash::palette {

// The window's controls.
inline const QColor kGrey{128, 128, 128};    // the form, a disabled caption, BLACK's lit edge
inline const QColor kSilver{192, 192, 192};  // Safe Level's box, an unlit tile's oval
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kYellow{255, 255, 0};  // the mode captions, the current number
inline const QColor kOrange{255, 128, 0};  // CGauge1, the row-catching bar
inline const QColor kRed{255, 0, 0};       // CGauge2, a red number in the history strip
inline const QColor kGreen{0, 128, 0};     // zero in the history strip

// The pictures.
inline const QColor kGround{127, 127, 127};  // the grey every picture stands on
inline const QColor kTileOrange{255, 144, 0};
inline const QColor kLitYellow{255, 246, 0};  // a black number's figures, the lit bets
inline const QColor kZeroOval{96, 255, 0};
inline const QColor kZeroFigures{0, 80, 0};
inline const QColor kSlot{26, 26, 26};         // a slot of the bet strip, and a lit bet's ground
inline const QColor kSlotLetters{92, 92, 92};  // unlit slot lettering
inline const QColor kAmberGlow{201, 118, 0};
inline const QColor kRedLetters{255, 36, 24};
inline const QColor kRedGlow{150, 0, 0};

}  // namespace kelvash::palette
