#pragma once
// What chance alone gives a player who stakes one unit on an even-money bet at each judged
// spin: a bet wins with probability 18/37 and pays +1, or loses the unit (-1), as it does on
// zero. Counts are 64-bit; a negative count of bets, or hits outside 0..bets, throws
// std::invalid_argument.

#include <cstdint>
#include <optional>

#include "roulette.h"

namespace kelvash {

// An even-money bet wins on 18 of the 37 pockets and loses on the rest, zero included.
inline constexpr int kEvenMoneyPockets = 18;
inline constexpr double kHitProbability = double(kEvenMoneyPockets) / kNumberCount;
inline constexpr double kMissProbability = double(kNumberCount - kEvenMoneyPockets) / kNumberCount;
// One bet's net is +1 or -1, so its variance is 1 less the square of its mean, -1/37.
inline constexpr double kNetVariancePerBet = 1.0 - 1.0 / (37.0 * 37.0);
// The share of results that chance's bands and intervals hold, and its two-sided normal quantile.
inline constexpr double kBandLevel = 0.95;
inline constexpr double kZ95 = 1.959963984540054;

// Units won over `bets` bets of one unit, `hits` of them won: +1 a hit, -1 a miss.
constexpr std::int64_t netUnits(std::int64_t hits, std::int64_t bets) {
    return 2 * hits - bets;
}

// Throws std::invalid_argument unless 0 <= hits <= bets.
void requireBets(std::int64_t hits, std::int64_t bets);

struct Interval {
    double low = 0.0;
    double high = 0.0;
};

// The 95% Wilson score interval of the hit rate of `hits` in `bets` (0 <= hits <= bets);
// nullopt for no bets, where no rate is observed. Its ends are exactly 0 and 1 for no hit and
// for all hits, and it stays inside [0, 1].
std::optional<Interval> wilsonInterval(std::int64_t hits, std::int64_t bets);

// Net units over `bets` bets: the expected -bets/37 and the band of +-kZ95 standard
// deviations around it (the variance of one bet is 1 - (1/37)^2). All zero for no bets.
struct NetExpectation {
    double mean = 0.0;
    Interval band;
};
NetExpectation expectedNet(std::int64_t bets);
// The same line and band at any point along the bets, for drawing them as curves.
NetExpectation expectedNetAt(double bets);
// The standard deviation of the net over `bets` bets, sqrt(bets (1 - (1/37)^2)).
double netStandardDeviation(double bets);

// How many standard deviations sqrt(bets p (1 - p)) the hits lie from bets p; nullopt for no
// bets, where the deviation is zero and the score undefined.
std::optional<double> hitZScore(std::int64_t hits, std::int64_t bets);

// Whether `count` sessions of `sessions` lie where the exact chance `probability` puts them
// 99% of the time: in low..high, the tightest band of binomial(sessions, probability) counts
// with at most 0.5% of the chance below it and at most 0.5% above it (so it holds at least
// 99%). Throws std::invalid_argument unless 0 <= count <= sessions and the probability lies in
// [0, 1].
struct ShareCheck {
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool within = false;
};
ShareCheck checkShare(std::int64_t count, std::int64_t sessions, double probability);

}  // namespace kelvash
