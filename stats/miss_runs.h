#pragma once
// How likely a run of misses is: the exact chance that `bets` independent bets, each missing
// with probability q, hold a run of at least `run` misses in a row somewhere. Worked by the
// recursion over the bet at which such a run is first completed, never by simulation.

#include <cstdint>
#include <vector>

#include "chance.h"
#include "value_counts.h"

namespace kelvash {

// The chance of a run of at least `run` misses in `bets` bets (0 for run > bets, 1 for run 0).
// O(bets) time and O(run) memory. Throws std::invalid_argument for negative counts or q outside
// [0, 1].
double missRunChance(std::int64_t run, std::int64_t bets, double q = kMissProbability);

// The chance that at least one of several independent sessions, counted by their numbers of
// bets, holds a run of at least `run` misses: 1 - prod(1 - missRunChance(run, bets_k)), at
// O(most bets + sessions). Throws as missRunChance does.
double missRunChanceInAny(std::int64_t run, const ValueCounts& bets, double q = kMissProbability);

// For one run length r, the chance B(n) of such a run within the first n bets, bet by bet: the
// run is first completed at bet n when bet n - r hit (or there was none), the r bets after it
// missed and no run came before, so B(n) = B(n-1) + p q^r (1 - B(n-r-1)): a sum of positive
// terms, which keeps the digits of a small chance.
class MissRunTrack {
  public:
    MissRunTrack(std::int64_t run, double q);
    // From n - 1 bets to n.
    void advance();
    double chance() const { return chance_; }

  private:
    std::int64_t run_;
    std::int64_t bets_ = 0;
    double allMiss_;  // q^r
    double step_;     // p q^r
    double chance_ = 0.0;
    std::vector<double> recent_;  // B(n - r - 1 .. n - 1) before bet n, oldest at oldest_
    std::size_t oldest_ = 0;
};

// The chances kept up to date bet by bet for every run length up to the longest run seen plus
// one, at O(longest run) a bet: what a view of the current and the longest run needs after each
// spin without going over the session again.
class MissRunChances {
  public:
    explicit MissRunChances(double q = kMissProbability);

    void add(bool hit);

    std::int64_t bets() const { return bets_; }
    std::int64_t currentRun() const { return current_; }
    std::int64_t longestRun() const { return longest_; }
    // The chance of a run of at least `run` misses in bets() bets: kept lengths cost nothing,
    // others O(bets()).
    double chance(std::int64_t run) const;

  private:
    MissRunTrack trackFromStart(std::int64_t run) const;

    double q_;
    std::int64_t bets_ = 0;
    std::int64_t current_ = 0;
    std::int64_t longest_ = 0;
    std::vector<MissRunTrack> tracks_;  // tracks_[r - 1] for runs of r = 1 .. longest + 1
};

}  // namespace kelvash
