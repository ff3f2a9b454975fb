/*
 * Follows two things side by side: the plan, which moves by its own rules, and the book, which
 * moves by the chips really staked. play() lets the limit act on the plan, settles it, books the
 * bet and then looks for an end. Once planEnd_ leaves Playing it is not changed again, though the
 * book goes on.
 */
#include "table_money.h"

#include <algorithm>
#include <limits>

namespace kelvash {

TableMoney::TableMoney(const StakeConfig& config)
    : config_(checkedStakeConfig(config)),
      rules_(config),
      plan_(config.plan, config.line),
      book_(config.bankroll) {}

PlanAsk TableMoney::next() const {
    if (planEnd_ != SessionEnd::Playing) {
        return {};
    }
    // A copy, since asking the rules can set a plan back to its start and next() must change
    // nothing.
    StakingPlan asked = plan_;
    // Capping the multiple before multiplying keeps the product at or below kStakeCeiling, so it
    // cannot overflow.
    const std::int64_t wanted =
        std::min(plan_.stake(), kStakeCeiling / config_.unit) * config_.unit;
    const StakeAsk ask = rules_.ask(asked, book_.bankroll());
    return {ask.stake, wanted, ask.limitBit};
}

void TableMoney::play(std::int64_t amount, bool won) {
    amount = std::clamp<std::int64_t>(amount, 0, mostStake());
    if (planEnd_ == SessionEnd::Playing) {
        // The limit does to the plan what it does in any session: the plan starts again or stops.
        const StakeAsk ask = rules_.ask(plan_, book_.bankroll());
        if (ask.limitBit) {
            book_.limitBit();
        }
        // A bet sat out still meets the limit, but does not settle the plan.
        if (ask.stake == 0) {
            planEnd_ = SessionEnd::AtLimit;
        } else if (amount > 0) {
            plan_.settle(won);
        }
    }
    if (amount > 0) {
        book_.stake(amount, won);
    }
    if (planEnd_ == SessionEnd::Playing) {
        // Checked after booking, so that this bet's win or loss counts.
        planEnd_ = rules_.endAt(book_.bankroll());
    }
}

std::int64_t TableMoney::mostStake() const {
    return std::min(book_.bankroll(),
                    config_.tableMax.value_or(std::numeric_limits<std::int64_t>::max()));
}

StakeResult TableMoney::result() const {
    return book_.result(planEnd_ == SessionEnd::Playing ? SessionEnd::OutOfBets : planEnd_);
}

}  // namespace kelvash
