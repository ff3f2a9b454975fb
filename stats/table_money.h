#pragma once
// A player's money at the table under a staking plan, bet by bet as actually staked. The plan
// and its rules are StakeSession's (stake_session.h), but the player has the last word: a bet may
// get another stake than the plan asks, or none (sat out, which leaves the plan where it stands),
// and staking may go on after the plan has ended, which the bankroll follows while the plan
// stays ended.

#include <cstdint>

#include "stake_session.h"
#include "staking_plan.h"

namespace kelvash {

// What the plan asks on the next bet, in chips.
struct PlanAsk {
    // The stake the player should put down: 0 once the plan has ended or when it stops here.
    std::int64_t stake = 0;
    // What the plan asked before the limit bit: more than the table maximum or the bankroll.
    std::int64_t wanted = 0;
    bool limitBit = false;
};

class TableMoney {
  public:
    // Throws std::invalid_argument with stakeConfigProblem's sentence for an invalid config.
    explicit TableMoney(const StakeConfig& config);

    PlanAsk next() const;
    // A judged bet on which the player staked `amount` chips, 0 for one sat out; an amount
    // outside 0..mostStake() is taken as the nearest within it.
    void play(std::int64_t amount, bool won);
    // The most the next bet can take: no more than the player has, nor than the table takes.
    std::int64_t mostStake() const;

    const StakeConfig& config() const { return config_; }
    std::int64_t bankroll() const { return book_.bankroll(); }
    // Playing while the plan goes on; else how it ended, the bets after it apart.
    SessionEnd planEnd() const { return planEnd_; }
    // The plan as it stands before the next bet.
    const StakingPlan& plan() const { return plan_; }
    // The money as staked so far; `end` is the plan's (out of bets while it goes on).
    StakeResult result() const;

  private:
    StakeConfig config_;
    StakeRules rules_;
    StakingPlan plan_;
    StakeBook book_;
    SessionEnd planEnd_ = SessionEnd::Playing;
};

}  // namespace kelvash
