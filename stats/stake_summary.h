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

// Takes the sessions' results in any order (the figures do not depend on it); throws
// std::invalid_argument for none.
StakeSummary summarizeStakes(std::span<const StakeResult> results);

}  // namespace kelvash
