#pragma once
// The player's alert: a number, a part of the wheel or an even-money bet away longer than the
// player set. It tells, never advises: the wheel has no memory, and the alert says so.

#include <cstdint>
#include <string>
#include <vector>

#include "absences.h"

namespace kelvash {

// The spins each kind may stay away before the alert tells of it.
struct AwayLimits {
    std::int64_t number = std::int64_t{2} * kNumberCount;
    std::int64_t sector = 15;
    std::int64_t evenMoney = 8;
};

struct AwayTooLong {
    std::string what;  // "17", "the orphans", "Red"
    int covers = 1;    // the pockets it wins on
    std::int64_t spins = 0;
    // It went past its limit on the last spin, rather than earlier.
    bool justNow = false;
};

// Everything away longer than its limit: the numbers, longest away first (the smaller number on a
// tie), then the parts of the wheel, then the even-money bets. O(37 log 37).
std::vector<AwayTooLong> awayTooLong(const Absences& absences, const AwayLimits& limits);

// "Away longer than you set: 17 for 80 spins (a fair wheel keeps it away that long 11.20% of the
// time); Red for 9 spins (…). The wheel has no memory: …"; empty for nothing. Past three numbers
// the rest are counted, not named.
std::string awayAlertText(const std::vector<AwayTooLong>& away);

}  // namespace kelvash
