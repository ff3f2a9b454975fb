#pragma once
// A player's bankroll under a staking plan, bet by bet over the judged bets. All amounts are
// whole chips; U is the base stake. The rules, which the exact chain (stake_exact.h) shares:
// - Before each bet the plan asks a stake. When it asks more than the table maximum or the
//   bankroll, the limit bites (counted every time): under `reset` the plan starts again at its
//   first stake, under `stop` the session ends there, at the limit. When after a reset even the
//   plan's first stake is more than the table maximum or the bankroll (only labouchere's first
//   stake can be more than U), the session ends at the limit.
// - After each bet, first: a bankroll below U is ruin (it cannot cover the next bet, even when
//   there is none); else reaching B + W is the target; else falling to B - L or below is the
//   stop-loss. A session also ends when its bets run out.
// - Each staked unit loses 1/37 on average, so a session's expected net is -staked / 37.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bankroll_bands.h"
#include "staking_plan.h"

namespace kelvash {

// What the session does when the plan asks more than the table maximum or the bankroll.
enum class LimitRule { Reset, Stop };
// "reset", "stop".
std::string_view limitRuleName(LimitRule rule);
std::optional<LimitRule> limitRuleFromName(std::string_view name);

// No amount above this is taken, so that no sum of stakes can overflow.
inline constexpr std::int64_t kMaxAmount = 1'000'000'000'000'000;

struct StakeConfig {
    PlanKind plan = PlanKind::Flat;
    // Labouchere's line, in units of U.
    std::vector<std::int64_t> line{defaultLine().begin(), defaultLine().end()};
    std::int64_t unit = 1;        // U
    std::int64_t bankroll = 100;  // B
    std::optional<std::int64_t> tableMax;
    std::optional<std::int64_t> stopWin;   // W: ends on reaching B + W
    std::optional<std::int64_t> stopLoss;  // L: ends on falling to B - L or below
    LimitRule atLimit = LimitRule::Reset;
};

// Why the configuration cannot be played, in a sentence for the user; nullopt when it can.
// Refused: a unit or bankroll that is not positive, a bankroll or table maximum below the
// plan's first stake, a stop-win or stop-loss that is not positive, an empty line or one with
// a number that is not positive, an amount above kMaxAmount.
std::optional<std::string> stakeConfigProblem(const StakeConfig& config);

enum class SessionEnd { Playing, Ruined, Target, StopLoss, AtLimit, OutOfBets };
// "playing", "ruined", "target", "stop_loss", "at_limit", "out_of_bets".
std::string_view sessionEndName(SessionEnd end);

// The stake a bet gets; 0 when the session ends at the limit instead.
struct StakeAsk {
    std::int64_t stake = 0;
    bool limitBit = false;
};

// The session's rules on a valid configuration, apart from its bookkeeping.
class StakeRules {
  public:
    explicit StakeRules(const StakeConfig& config);

    // The next bet's stake at `bankroll`; resets `plan` when the limit bites under `reset`.
    StakeAsk ask(StakingPlan& plan, std::int64_t bankroll) const {
        if (fits(plan.stake(), bankroll)) {
            return {plan.stake() * unit_, false};
        }
        if (!resets_) {
            return {0, true};
        }
        plan.reset();
        return {fits(plan.stake(), bankroll) ? plan.stake() * unit_ : 0, true};
    }
    // Whether a stake of `units` times U is within the table maximum and `bankroll`.
    bool fits(std::int64_t units, std::int64_t bankroll) const {
        // units * U > cap exactly when units > cap / U, which cannot overflow; a unit of one
        // chip, the usual one, needs no division.
        const std::int64_t cap = std::min(tableMax_, bankroll);
        return unit_ == 1 ? units <= cap : units <= cap / unit_;
    }
    bool resets() const { return resets_; }
    std::int64_t unit() const { return unit_; }
    // How a session stands with `bankroll` after a bet: Playing unless it ended.
    SessionEnd endAt(std::int64_t bankroll) const {
        if (bankroll < unit_) {
            return SessionEnd::Ruined;
        }
        if (bankroll >= target_) {
            return SessionEnd::Target;
        }
        if (bankroll <= floor_) {
            return SessionEnd::StopLoss;
        }
        return SessionEnd::Playing;
    }

  private:
    std::int64_t unit_;
    std::int64_t tableMax_;
    std::int64_t target_;
    std::int64_t floor_;
    bool resets_;
};

struct StakeResult {
    SessionEnd end = SessionEnd::OutOfBets;
    std::int64_t bets = 0;    // bets staked, the last one the bet it ended after
    std::int64_t staked = 0;  // chips staked over them
    std::int64_t startBankroll = 0;
    std::int64_t finalBankroll = 0;
    std::int64_t peakBankroll = 0;  // the highest, the start included
    // The deepest fall from a peak to the lowest point after it, along the path.
    std::int64_t maxDrawdown = 0;
    std::int64_t limitHits = 0;
    std::int64_t net() const { return finalBankroll - startBankroll; }
    double expectedNet() const { return -static_cast<double>(staked) / 37.0; }
};

// A session's chips, bet by bet: the bankroll with its peak and deepest fall, and the bets and
// chips staked.
class StakeBook {
  public:
    explicit StakeBook(std::int64_t start) {
        book_.startBankroll = book_.finalBankroll = book_.peakBankroll = start;
    }

    // A bet of `amount` chips, more than 0.
    void stake(std::int64_t amount, bool won) {
        ++book_.bets;
        book_.staked += amount;
        book_.finalBankroll += won ? amount : -amount;
        book_.peakBankroll = std::max(book_.peakBankroll, book_.finalBankroll);
        book_.maxDrawdown = std::max(book_.maxDrawdown, book_.peakBankroll - book_.finalBankroll);
    }
    void limitBit() { ++book_.limitHits; }
    std::int64_t bankroll() const { return book_.finalBankroll; }
    // The chips so far, the session ended as `end`.
    StakeResult result(SessionEnd end) const {
        StakeResult result = book_;
        result.end = end;
        return result;
    }

  private:
    StakeResult book_;
};

// `config`, which it throws std::invalid_argument for with stakeConfigProblem's sentence when it
// cannot be played.
const StakeConfig& checkedStakeConfig(const StakeConfig& config);

// One session, fed its judged bets one by one. A bet costs no allocation (labouchere's line
// grows its buffer only past its longest length so far).
class StakeSession {
  public:
    // Throws std::invalid_argument with stakeConfigProblem's sentence for an invalid config.
    // Without `keepPath`, path() stays at the start: a bet costs less where no chart draws it.
    explicit StakeSession(const StakeConfig& config, bool keepPath = true);

    // Stakes the next bet and settles it: returns the stake, or 0 once the session is over
    // (then nothing changes; the bet was not staked). Inline: a simulated session is its bets.
    std::int64_t bet(bool won) {
        if (end_ != SessionEnd::Playing) {
            return 0;
        }
        const StakeAsk ask = rules_.ask(plan_, book_.bankroll());
        if (ask.limitBit) {
            book_.limitBit();
        }
        if (ask.stake == 0) {
            end_ = SessionEnd::AtLimit;
            return 0;
        }
        book_.stake(ask.stake, won);
        plan_.settle(won);
        if (keepPath_) {
            path_.add(book_.bankroll());
        }
        end_ = rules_.endAt(book_.bankroll());
        return ask.stake;
    }

    bool over() const { return end_ != SessionEnd::Playing; }
    std::int64_t bankroll() const { return book_.bankroll(); }
    // The plan as the bets so far left it: it may ask more than the limit allows, which the next
    // bet settles.
    const StakingPlan& plan() const { return plan_; }
    // The session as it stands; one still playing has run out of bets.
    StakeResult result() const;
    const BankrollPath& path() const { return path_; }
    // Appends a code of what decides the session from here on (its bankroll and the plan's
    // state): two sessions of one configuration with equal codes end alike on equal bets.
    void appendState(std::string& code) const;

  private:
    StakeRules rules_;
    StakingPlan plan_;
    BankrollPath path_;
    bool keepPath_;
    StakeBook book_;
    SessionEnd end_ = SessionEnd::Playing;
};

}  // namespace kelvash
