#pragma once
// What chance alone gives a player who stakes one unit on an even-money bet at each judged
// spin: a bet wins with probability 18/37 and pays +1, or loses the unit (-1), as it does on
// zero. Counts are 64-bit; a negative count of bets, or hits outside 0..bets, throws
// std::invalid_argument.

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvash {

inline constexpr double kHitProbability = 18.0 / 37.0;
// One bet's net is +1 or -1, so its variance is 1 less the square of its mean, -1/37.
inline constexpr double kNetVariancePerBet = 1.0 - 1.0 / (37.0 * 37.0);
// The two-sided 95% normal quantile.
inline constexpr double kZ95 = 1.959963984540054;

// Units won over `bets` bets of one unit, `hits` of them won: +1 a hit, -1 a miss.
constexpr std::int64_t netUnits(std::int64_t hits, std::int64_t bets) {
    return 2 * hits - bets;
}

// The judged bets of one replay, in order.
class BetTally {
  public:
    void add(bool hit);

    std::int64_t count() const { return hits_ + misses_; }
    std::int64_t hits() const { return hits_; }
    std::int64_t misses() const { return misses_; }
    // Units won at one unit a bet.
    std::int64_t net() const { return hits_ - misses_; }
    std::int64_t longestMissRun() const { return longestMissRun_; }

  private:
    std::int64_t hits_ = 0;
    std::int64_t misses_ = 0;
    std::int64_t missRun_ = 0;
    std::int64_t longestMissRun_ = 0;
};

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

// How many standard deviations sqrt(bets p (1 - p)) the hits lie from bets p; nullopt for no
// bets, where the deviation is zero and the score undefined.
std::optional<double> hitZScore(std::int64_t hits, std::int64_t bets);

// The net units of sessions of the same number of bets, observed or as chance deals them, in the
// same shape so that the two can be shown side by side. A percentile is the smallest net that
// at least that share of the sessions does not exceed (the inverse of the distribution function,
// no interpolation): for N observed sessions, the ceil(N * percent / 100)-th smallest net.
struct NetDistribution {
    double mean = 0.0;
    std::int64_t p5 = 0;
    std::int64_t p50 = 0;
    std::int64_t p95 = 0;
    // The share of sessions ahead (net > 0).
    double ahead = 0.0;
};

// The observed distribution of `nets`, one per session; nullopt for no sessions.
std::optional<NetDistribution> observedNets(std::vector<std::int64_t> nets);

// The exact distribution of net = 2 hits - bets when the hits are binomial(bets, 18/37).
// Summed in log space around the most likely count, so it stays accurate up to 10^7 bets and
// beyond (time and memory grow as the square root of bets); a chance smaller than the least
// positive double is 0.
NetDistribution chanceNets(std::int64_t bets);

}  // namespace kelvash
