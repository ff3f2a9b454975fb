/*
 * Decides whether a stake configuration can be played and turns a valid one into the caps and
 * bounds that a session runs by. A StakeSession passes its configuration through the check first,
 * then builds the rules, plan, path and book from it, all starting at the same bankroll. The check
 * reports the first problem it meets, and its later tests rely on the earlier ones having passed.
 * The names of rules and ends are fixed lower-case words.
 */
#include "stake_session.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "figure_text.h"

namespace kelvash {

namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kNoFloor = std::numeric_limits<std::int64_t>::min();

// The plan's first stake in chips, or nullopt when it is above kMaxAmount.
std::optional<std::int64_t> firstStake(const StakeConfig& config) {
    // The plan reckons in units, so the product could overflow; dividing the cap instead avoids
    // that. With a unit of 3 the quotient is 333333333333333, and one unit more would be
    // 1000000000000002 chips, just above the cap. The unit must be positive already, or this
    // divides by zero.
    const std::int64_t units = StakingPlan(config.plan, config.line).stake();
    if (units > kMaxAmount / config.unit) {
        return std::nullopt;
    }
    return units * config.unit;
}

}  // namespace

std::string_view limitRuleName(LimitRule rule) {
    return rule == LimitRule::Reset ? "reset" : "stop";
}

std::optional<LimitRule> limitRuleFromName(std::string_view name) {
    if (name == "reset") {
        return LimitRule::Reset;
    }
    if (name == "stop") {
        return LimitRule::Stop;
    }
    return std::nullopt;
}

std::optional<std::string> stakeConfigProblem(const StakeConfig& config) {
    const auto tooLarge = [](std::int64_t amount) { return amount > kMaxAmount; };
    if (config.unit <= 0) {
        return "the base stake must be a positive whole number of chips";
    }
    if (config.bankroll <= 0) {
        return "the bankroll must be a positive whole number of chips";
    }
    if (config.stopWin && *config.stopWin <= 0) {
        return "the stop-win must be a positive whole number of chips";
    }
    if (config.stopLoss && *config.stopLoss <= 0) {
        return "the stop-loss must be a positive whole number of chips";
    }
    if (config.tableMax && *config.tableMax <= 0) {
        return "the table maximum must be a positive whole number of chips";
    }
    if (config.plan == PlanKind::Labouchere) {
        if (config.line.empty()) {
            return "the labouchere line needs at least one number";
        }
        if (std::any_of(config.line.begin(), config.line.end(),
                        [](std::int64_t n) { return n <= 0; })) {
            return "every number of the labouchere line must be a positive whole number";
        }
        if (std::any_of(config.line.begin(), config.line.end(), tooLarge)) {
            return "a number of the labouchere line is above " + std::to_string(kMaxAmount);
        }
    }
    // An absent limit counts as 0 here and so passes. Bounding the bankroll and the stop-win also
    // keeps their sum within 2 * kMaxAmount, far inside 64 bits, which StakeRules relies on.
    if (tooLarge(config.unit) || tooLarge(config.bankroll) ||
        tooLarge(config.tableMax.value_or(0)) || tooLarge(config.stopWin.value_or(0)) ||
        tooLarge(config.stopLoss.value_or(0))) {
        return "amounts above " + std::to_string(kMaxAmount) + " chips are not taken";
    }
    // Comes after the tests of unit and line, since it builds a plan from the line and divides by
    // the unit. A first stake of 4 units at a unit of 10 then needs a bankroll, and any table
    // maximum, of at least 40 chips.
    const std::optional<std::int64_t> first = firstStake(config);
    if (!first) {
        return "the plan's first stake is above " + std::to_string(kMaxAmount) + " chips";
    }
    if (config.bankroll < *first) {
        return "the bankroll of " + chipsText(config.bankroll) +
               " is below the plan's first stake, " + chipsText(*first);
    }
    if (config.tableMax && *config.tableMax < *first) {
        return "the table maximum of " + chipsText(*config.tableMax) +
               " is below the plan's first stake, " + chipsText(*first);
    }
    return std::nullopt;
}

std::string_view sessionEndName(SessionEnd end) {
    switch (end) {
        case SessionEnd::Playing:
            return "playing";
        case SessionEnd::Ruined:
            return "ruined";
        case SessionEnd::Target:
            return "target";
        case SessionEnd::StopLoss:
            return "stop_loss";
        case SessionEnd::AtLimit:
            return "at_limit";
        case SessionEnd::OutOfBets:
            return "out_of_bets";
    }
    // Reached only for a value outside the enumerators.
    return "playing";
}

// Absent limits become extreme values, so ask() and endAt() need no special case: the bankroll
// alone caps the stake, and no bankroll reaches the target or the floor. From 100 with a stop-win
// of 50 and a stop-loss of 30, the target is 150 and the floor 70. Nothing is checked here.
StakeRules::StakeRules(const StakeConfig& config)
    : unit_(config.unit),
      tableMax_(config.tableMax.value_or(kNoLimit)),
      target_(config.stopWin ? config.bankroll + *config.stopWin : kNoLimit),
      floor_(config.stopLoss ? config.bankroll - *config.stopLoss : kNoFloor),
      resets_(config.atLimit == LimitRule::Reset) {}

const StakeConfig& checkedStakeConfig(const StakeConfig& config) {
    if (const std::optional<std::string> problem = stakeConfigProblem(config)) {
        throw std::invalid_argument(*problem);
    }
    return config;
}

// rules_ is the first member declared, so the check throws before plan_ is built from the line;
// moving it down the class would lose that.
StakeSession::StakeSession(const StakeConfig& config, bool keepPath)
    : rules_(checkedStakeConfig(config)),
      plan_(config.plan, config.line),
      path_(config.bankroll),
      keepPath_(keepPath),
      book_(config.bankroll) {}

// The colon keeps bankroll 12 with state 3 apart from bankroll 1 with state 23. Totals such as
// chips staked are left out, so equal codes do not mean equal results so far.
void StakeSession::appendState(std::string& code) const {
    code += std::to_string(book_.bankroll());
    code += ':';
    plan_.appendState(code);
}

// Only the returned copy is marked out of bets; end_ stays Playing, so betting can go on
// afterwards.
StakeResult StakeSession::result() const {
    return book_.result(end_ == SessionEnd::Playing ? SessionEnd::OutOfBets : end_);
}

}  // namespace kelvash
