#pragma once
// Judged bets beside chance: the hit rate with its interval, the net beside chance's band, the
// z-score, and the verdict they give.

#include <cstdint>
#include <optional>
#include <string_view>

#include "chance.h"

namespace kelvash {

// Whether the hit rate lies inside the 95% band of chance. The Wilson interval is the set of
// rates whose score test the hits pass, so 18/37 lies in it exactly when |z| < kZ95: the two
// ways of asking agree.
enum class Verdict { NothingToJudge, Chance, AboveChance, BelowChance };

// `hits` among `bets` judged bets, beside chance.
struct HitFigures {
    std::int64_t bets = 0;
    std::int64_t hits = 0;
    std::optional<double> rate;        // none without bets
    std::optional<Interval> interval;  // the 95% Wilson interval of the rate
    std::optional<double> zScore;      // of the hits against 18/37
    NetExpectation expected;           // chance's net over `bets`
    Verdict verdict = Verdict::NothingToJudge;
    // Units won at one unit a bet.
    std::int64_t net() const { return netUnits(hits, bets); }
};
HitFigures hitFigures(std::int64_t hits, std::int64_t bets);

// "nothing_to_judge", "chance", "above_chance" or "below_chance".
std::string_view verdictName(Verdict verdict);

}  // namespace kelvash
