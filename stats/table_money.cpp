#include "table_money.h"

#include <algorithm>
#include <stdexcept>

namespace kelvash {

namespace {

const StakeConfig& checked(const StakeConfig& config) {
    if (const std::optional<std::string> problem = stakeConfigProblem(config)) {
        throw std::invalid_argument(*problem);
    }
    return config;
}

}  // namespace

TableMoney::TableMoney(const StakeConfig& config)
    : config_(checked(config)),
      rules_(config),
      plan_(config.plan, config.line),
      bankroll_(config.bankroll),
      peak_(config.bankroll) {}

PlanAsk TableMoney::next() const {
    if (planEnd_ != SessionEnd::Playing) {
        return {};
    }
    StakingPlan asked = plan_;
    const std::int64_t wanted =
        std::min(plan_.stake(), kStakeCeiling / config_.unit) * config_.unit;
    const StakeAsk ask = rules_.ask(asked, bankroll_);
    return {ask.stake, wanted, ask.limitBit};
}

void TableMoney::play(std::int64_t amount, bool won) {
    amount = std::clamp<std::int64_t>(amount, 0, bankroll_);
    if (planEnd_ == SessionEnd::Playing) {
        // The limit does to the plan what it does in any session: the plan starts again or stops.
        const StakeAsk ask = rules_.ask(plan_, bankroll_);
        limitHits_ += ask.limitBit ? 1 : 0;
        if (ask.stake == 0) {
            planEnd_ = SessionEnd::AtLimit;
        } else if (amount > 0) {
            plan_.settle(won);
        }
    }
    if (amount > 0) {
        ++bets_;
        staked_ += amount;
        bankroll_ += won ? amount : -amount;
        peak_ = std::max(peak_, bankroll_);
        maxDrawdown_ = std::max(maxDrawdown_, peak_ - bankroll_);
    }
    if (planEnd_ == SessionEnd::Playing) {
        planEnd_ = rules_.endAt(bankroll_);
    }
}

StakeResult TableMoney::result() const {
    return {planEnd_ == SessionEnd::Playing ? SessionEnd::OutOfBets : planEnd_,
            bets_,
            staked_,
            config_.bankroll,
            bankroll_,
            peak_,
            maxDrawdown_,
            limitHits_};
}

}  // namespace kelvash
