#pragma once
// The colours the pictures are drawn in, named once.

#include <QColor>

namespace kelvash::pictures::colours {

inline const QColor kGround{127, 127, 127};  // the grey every picture stands on
inline const QColor kOrange{255, 144, 0};    // a red number's oval
inline const QColor kYellow{255, 246, 0};    // a black number's figures, the lit bets
inline const QColor kGreen{96, 255, 0};      // zero's oval
inline const QColor kDarkGreen{0, 80, 0};    // zero's figures
inline const QColor kSilver{192, 192, 192};  // the unlit oval
inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};

inline const QColor kSlot{26, 26, 26};         // a slot of the bet strip, and a lit bet's ground
inline const QColor kSlotLetters{92, 92, 92};  // unlit slot lettering
inline const QColor kAmberGlow{201, 118, 0};
inline const QColor kRedLetters{255, 36, 24};
inline const QColor kRedGlow{150, 0, 0};
inline const QColor kGreyEdge{128, 128, 128};

}  // namespace kelvash::pictures::colours
