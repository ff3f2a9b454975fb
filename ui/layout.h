/*
 * Fixes the window's geometry, colours and texts as constants, with two small functions that
 * derive a font and a history cell. Each rectangle is left, top, width, height and is written out
 * independently, so moving one control means moving by hand those it overlaps or lines up with.
 */
#pragma once
// The window as it is laid out: places, sizes, colours, fonts and texts, in client pixels.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <array>

namespace kelvash::layout {

inline const QString kCaption = QStringLiteral("Kelvash 3.5");
inline constexpr QSize kClientSize{441, 256};
inline constexpr QPoint kWindowPosition{314, 168};

inline const QColor kGrey{128, 128, 128};
inline const QColor kSilver{192, 192, 192};
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kYellow{255, 255, 0};
inline const QColor kOrange{255, 128, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kGreen{0, 128, 0};

// Liberation Sans stands in for both faces of the layout, at their pixel heights.
inline const QString kFontFamily = QStringLiteral("Liberation Sans");
inline constexpr int kDefaultFontPixels = 11;  // the form's face
inline constexpr int kSmallFontPixels = 9;     // the header's face

// Sizes in pixels, not points, keep text fitting the fixed rectangles whatever the screen's dpi.
inline QFont font(int pixels, bool bold) {
    QFont f(kFontFamily);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The header band.
inline constexpr QRect kBanner{0, 0, 457, 73};
// Starts on the banner's last pixel row, 72, so the two overlap by one row.
inline constexpr QRect kCGauge1{0, 72, 441, 9};
inline constexpr QRect kMode1{319, 39, 59, 14};
inline constexpr QRect kMode2{383, 39, 59, 14};
inline constexpr QRect kSaveLog{264, 61, 45, 11};
inline const QString kSaveLogCaption = QStringLiteral("Log  >>");
inline constexpr int kHistoryCells = 8;
// Cells step by 16 but are 17 wide, so neighbours share a one-pixel column. Index 7 starts at 424
// and ends flush with the 441-pixel client width; the index is not checked.
inline constexpr QRect historyCell(int index) {
    return {312 + 16 * index, 61, 17, 11};
}

// The bet strip under the board.
inline constexpr QRect kBetStrip{0, 184, 441, 41};
// The wider gap between the third and fourth pictures, 202 to 248, leaves room for kCurrentNum.
inline constexpr std::array<QRect, 6> kBetPictures{{
    {27, 194, 57, 33},
    {85, 194, 57, 33},
    {145, 194, 57, 33},
    {248, 194, 57, 33},
    {307, 194, 57, 33},
    {365, 194, 57, 33},
}};
inline constexpr QRect kCurrentNum{209, 198, 15, 13};

// The bottom bar.
inline constexpr QRect kShape2{13, 228, 21, 22};
inline constexpr QRect kLabel2{16, 231, 73, 14};
inline const QString kSafeLevelCaption = QStringLiteral("Safe Level");
inline constexpr QRect kShape1{88, 228, 22, 21};
// Only a point, since the label's width follows its text.
inline constexpr QPoint kLabel3Place{95, 232};
inline constexpr int kLabel3Height = 13;
inline constexpr QRect kTrackBar1{112, 227, 129, 33};
inline constexpr int kTrackBarMax = 8;
inline constexpr int kTrackBarThumbLength = 15;
inline constexpr QRect kCGauge2{238, 231, 86, 14};
// Shares its right edge, 324, with kCGauge2 and covers all but that gauge's first three columns.
inline constexpr QRect kReCalculate{241, 230, 83, 15};
inline const QString kReCalculateCaption = QStringLiteral("Re-Calculate");
inline constexpr QRect kShape4{335, 230, 21, 18};
// Overlaps kShape4 by 12 pixels on the left and kShape3 by 10 on the right.
inline constexpr QRect kCatchingRows{344, 230, 81, 17};
inline const QString kCatchingRowsCaption = QStringLiteral("Cat.Rows");
inline constexpr QRect kShape3{415, 230, 21, 18};

}  // namespace kelvash::layout
