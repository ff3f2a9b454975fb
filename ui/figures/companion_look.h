#pragma once
// The companion's own colours: a light ground where every text reads at 4.5:1 or better, for a
// player glancing over from the table. The main window keeps its own palette as designed.

#include <QColor>
#include <array>

#include "palette.h"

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

// The tile's colour at `warmth`, 0 (just came) to 1 (away longest).
inline QColor tile(double warmth) {
    const auto mix = [warmth](double cool, double warm) {
        return static_cast<float>(cool + warmth * (warm - cool));
    };
    return QColor::fromRgbF(mix(kCoolTile.redF(), kWarmTile.redF()),
                            mix(kCoolTile.greenF(), kWarmTile.greenF()),
                            mix(kCoolTile.blueF(), kWarmTile.blueF()));
}

// Every text colour on the window's ground.
inline const std::array<QColor, 3> kTextsOnGround{kText, kQuietText, kHintText};
// Every ink on a tile.
inline const std::array<QColor, 3> kInksOnTiles{kRedInk, kBlackInk, kZeroInk};

}  // namespace kelvash::look
