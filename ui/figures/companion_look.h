#pragma once
// The companion's own colours: a light ground where every text reads at 4.5:1 or better, for a
// player glancing over from the table. The main window keeps its own palette as designed.

#include <QColor>
#include <algorithm>
#include <array>
#include <cstdint>

#include "palette.h"
#include "roulette.h"

namespace kelvash::look {

inline const QColor kBackground = palette::kSilver;
inline const QColor kText = palette::kBlack;
inline const QColor kQuietText{56, 56, 56};  // the explanations beside a figure
inline const QColor kHintText{150, 0, 0};    // what the entry line refused

// The absence board: a tile warms from cool to warm as its number stays away; its number in its
// colour's ink, its spins since in black.
inline const QColor kCoolTile = palette::kSilver;
inline const QColor kWarmTile{255, 180, 90};
inline const QColor kRedInk{160, 0, 0};
inline const QColor kBlackInk = palette::kBlack;
inline const QColor kZeroInk{0, 90, 0};

// A number's figures in its colour's ink, on a tile or the window's ground.
inline QColor numberInk(int number) {
    return number == 0 ? kZeroInk : NumberColour(number) == Colour::Red ? kRedInk : kBlackInk;
}

// The tile's colour at `warmth`, 0 (just came) to 1 (away longest).
inline QColor tile(double warmth) {
    const auto mix = [warmth](double cool, double warm) {
        return static_cast<float>(cool + warmth * (warm - cool));
    };
    return QColor::fromRgbF(mix(kCoolTile.redF(), kWarmTile.redF()),
                            mix(kCoolTile.greenF(), kWarmTile.greenF()),
                            mix(kCoolTile.blueF(), kWarmTile.blueF()));
}

// How warm a number away `since` spins shows: fully warm at three times its 37 spins on average,
// as long as about one number in 20 is away at any time on a fair wheel.
inline double awayWarmth(std::int64_t since) {
    constexpr double kWarmAfter = 3.0 * kNumberCount;
    return std::min(1.0, static_cast<double>(since) / kWarmAfter);
}

// The wheel's pockets, as dealt on the cloth, and the rim's mark of the last number's neighbours.
inline const QColor kRedPocket{190, 20, 20};
inline const QColor kBlackPocket{25, 25, 25};
inline const QColor kZeroPocket{0, 120, 40};
inline const QColor kPocketFigures = palette::kWhite;
inline const QColor kLastMark{0, 70, 200};

// Every text colour on the window's ground.
inline const std::array<QColor, 3> kTextsOnGround{kText, kQuietText, kHintText};
// Every ink on a tile.
inline const std::array<QColor, 3> kInksOnTiles{kRedInk, kBlackInk, kZeroInk};

}  // namespace kelvash::look
