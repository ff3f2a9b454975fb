#pragma once
// The window as it is laid out: places, sizes and texts, in client pixels at 96 dpi.

#include <QRect>
#include <QString>

#include <array>

#include "kelvash_app.h"
#include "roulette.h"

namespace kelvash::layout {

inline const QString kCaption =
    QStringLiteral("Kelvash ") + QString::fromUtf8(kVersion.data(), qsizetype(kVersion.size()));
// A window of its own, always on top, with a title and a close button only: no resizing.
inline constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
inline constexpr QSize kClientSize{441, 256};
inline constexpr QPoint kWindowPosition{314, 168};
inline constexpr int kIconSide = 32;

// The header band.
inline constexpr QRect kBanner{0, 0, 457, 73};
inline constexpr QRect kCGauge1{0, 72, 441, 9};
inline constexpr QRect kMode1{319, 39, 59, 14};
inline constexpr QRect kMode2{383, 39, 59, 14};
inline constexpr QRect kSaveLog{264, 61, 45, 11};
inline const QString kSaveLogCaption = QStringLiteral("Log  >>");
// The k-th cell of the history strip, the newest at 0.
inline constexpr QRect historyCell(int index) {
    return {312 + 16 * index, 61, 17, 11};
}

// The bet strip under the board. Each bet picture's control, by bet code, lays its picture over
// that bet's slot of the strip, so the strip's slots stand where these controls put them.
inline constexpr QRect kBetStrip{0, 184, 441, 41};
inline constexpr std::array<QRect, kBetCount> kBetPictures{{
    {27, 194, 57, 33},
    {85, 194, 57, 33},
    {145, 194, 57, 33},
    {248, 194, 57, 33},
    {307, 194, 57, 33},
    {365, 194, 57, 33},
}};
inline constexpr QRect kCurrentNum{209, 198, 15, 13};

// A place of the window as seen from the bet strip's own top-left corner.
inline constexpr QRect onBetStrip(const QRect& place) {
    return place.translated(-kBetStrip.topLeft());
}

// The bottom bar.
inline constexpr QRect kShape2{13, 228, 21, 22};
inline constexpr QRect kLabel2{16, 231, 73, 14};
inline const QString kSafeLevelCaption = QStringLiteral("Safe Level");
inline constexpr QRect kShape1{88, 228, 22, 21};
inline constexpr QPoint kLabel3Place{95, 232};
inline constexpr int kLabel3Height = 13;
inline constexpr QRect kTrackBar1{112, 227, 129, 33};
inline constexpr int kTrackBarThumbLength = 15;
inline constexpr QRect kCGauge2{238, 231, 86, 14};
inline constexpr QRect kReCalculate{241, 230, 83, 15};
inline const QString kReCalculateCaption = QStringLiteral("Re-Calculate");
inline constexpr QRect kShape4{335, 230, 21, 18};
inline constexpr QRect kCatchingRows{344, 230, 81, 17};
inline const QString kCatchingRowsCaption = QStringLiteral("Cat.Rows");
inline constexpr QRect kShape3{415, 230, 21, 18};

}  // namespace kelvash::layout
