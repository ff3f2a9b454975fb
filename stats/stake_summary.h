#pragma once
// What K independent sessions under one staking plan came to: how many were ruined or reached
// the target, each share with its 95% Wilson interval; the spread of the final bankrolls; the
// mean net beside its expectation, -staked / 37 a session; the drawdowns; the bets to ruin.
//
// Percentiles are nearest ranks, as for the sessions' nets: the k-th of N values is the
// ceil(N k / 100)-th smallest; so the median of an even count is the lower of the middle two.

#include <cstdint>
#include <optional>
#include <span>

#include "chance.h"
#include "stake_session.h"
#include "value_counts.h"

namespace kelvash {

struct StakeShare {
    std::int64_t sessions = 0;  // that ended so
    double share = 0.0;
    Interval interval;  // 95% Wilson
};

struct StakeSummary {
    std::int64_t sessions = 0;
    StakeShare ruined;
    StakeShare target;
    std::int64_t stopLoss = 0;
    std::int64_t atLimit = 0;
    std::int64_t outOfBets = 0;
    std::int64_t finalP5 = 0;
    std::int64_t finalP50 = 0;
    std::int64_t finalP95 = 0;
    double meanNet = 0.0;
    double meanExpectedNet = 0.0;  // the mean of -staked / 37
    double meanStaked = 0.0;
    double meanBets = 0.0;
    double meanMaxDrawdown = 0.0;
    double meanLimitHits = 0.0;
    std::int64_t sessionsHitByLimit = 0;  // with at least one limit hit
    // The median of the bets after which the ruined sessions were ruined; none when none was.
    std::optional<std::int64_t> medianBetsToRuin;
};

// The sessions' results gathered one by one, in any order (the figures do not depend on it), in
// the room their distinct final bankrolls and bets to ruin take.
class StakeTally {
  public:
    void add(const StakeResult& result);
    // Throws std::invalid_argument for no session.
    StakeSummary summary() const;

  private:
    std::int64_t sessions_ = 0;
    // Whole numbers add up exactly in a long double's 64-bit mantissa, so the sums do not
    // depend on the order of the sessions.
    long double net_ = 0;
    long double staked_ = 0;
    long double bets_ = 0;
    long double drawdown_ = 0;
    long double limitHits_ = 0;
    std::int64_t hitByLimit_ = 0;
    std::int64_t target_ = 0;
    std::int64_t stopLoss_ = 0;
    std::int64_t atLimit_ = 0;
    std::int64_t outOfBets_ = 0;
    ValueCounts finals_;
    ValueCounts ruinBets_;  // of the ruined sessions
};

// Takes the sessions' results in any order; throws std::invalid_argument for none.
StakeSummary summarizeStakes(std::span<const StakeResult> results);

}  // namespace kelvash
