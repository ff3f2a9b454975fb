#pragma once
// A spin as the player saw it at the window: its number, the bet picture lit when it was
// clicked, how that bet fared, when, and what the player staked on it. A bet counts as the
// replay counts it: lit when the spin came and judged by that spin. A few bytes a spin.

#include <cstdint>
#include <optional>

#include "roulette.h"

namespace kelvash {

// What the player staked on a spin's lit bet, in chips, and the bankroll that left.
struct Stake {
    std::int64_t amount = 0;    // 0 for a bet sat out, or no bet to stake on
    std::int64_t bankroll = 0;  // after the spin judged the bet

    bool operator==(const Stake&) const = default;
};

struct PlayedSpin {
    std::uint32_t clickedAt = 0;  // the calendar clock at the click, seconds since 1970
    // Local time's offset from UTC at the click, in seconds: the click's local time stays what
    // it was when the zone changes later (travel, daylight saving).
    std::int32_t utcOffset = 0;
    std::uint8_t number = 0;
    BetCode litBet = kNoBet;  // the bet picture lit when the spin was clicked
    // Whether the lit bet won, when the spin judged it; none without a lit bet or a judgement.
    std::optional<bool> won;
    // None while the player keeps no money at the table.
    std::optional<Stake> stake;

    bool operator==(const PlayedSpin&) const = default;
};

// Local time's offset from UTC at `at`, seconds since 1970; 0 where the zone is not known.
std::int32_t utcOffsetAt(std::uint32_t at);

}  // namespace kelvash
