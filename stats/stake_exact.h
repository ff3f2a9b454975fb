#pragma once
// Exact figures of a staking plan on a fair wheel. Each judged bet wins with probability p
// (18/37) independently of the others, so a session is a Markov chain over (bankroll, the
// plan's state), played by the very rules of StakeSession until it ends: ruined, at the target,
// at the stop-loss or stopped at the limit. Its bets never run out here. The chain is finite
// only with a stop-win: then every bankroll lies between U and B + W, and the plan's states
// are bounded by the stakes that the bankroll or the table allows. The states reachable from
// the position solved from (the start, or where a session stands after some bets) are
// enumerated (up to a bound, since labouchere's lines can be many; a state where the limit
// resets the plan is the reset plan's own) and then eliminated one by one
// (Grassmann-Taksar-Heyman: a state's leaving chance is the sum of its ways out, so no digit is
// lost to a subtraction), fewest in- times out-going moves first, until that position alone is
// left with its chances of each end. Time and memory grow with the states and the moves their
// elimination adds: a chain of a million states takes about half a second of CPU and 100
// megabytes (bench/stake_footprint tells both for the chains it measures). A plan's
// state can be large too (labouchere's line of a thousand numbers takes 8 kilobytes), so the
// memory that the states are reckoned to take is bounded as well as their count, as they are
// met, before they are stored.
//
// Closed forms the solver agrees with:
// - flat, U = 1, from B to B + W or ruin (gambler's ruin, r = q/p = 19/18):
//   P(target) = (1 - r^B) / (1 - r^(B+W)), E(bets) = B / (q - p) - (B + W) / (q - p) P(target).
//   From a bankroll b between the floor F (0, or B - L above it) and B + W, put b - F for B and
//   B + W - F for B + W.
// - martingale under `stop` at a table maximum U 2^(k-1) (k stakes fit), no stop-loss, and a
//   bankroll of at least U (2^k - 1) so that a whole cycle of k losses is always covered: each
//   cycle wins U unless all k bets lose, so P(target) = (1 - q^k)^(W/U) for W a multiple of U.
//   With a bankroll of at least U 2^k a lost cycle leaves U or more, so the rest ends at the
//   limit; below that it may end in ruin instead.

#include <cstdint>
#include <optional>
#include <string>

#include "chance.h"
#include "stake_session.h"
#include "staking_plan.h"

namespace kelvash {

inline constexpr std::size_t kDefaultMaxStates = 1'000'000;
// Room for a million states of a plan whose state is small, and some to spare.
inline constexpr std::size_t kDefaultMaxMemory = std::size_t{512} << 20;

struct ExactStakeOptions {
    double winProbability = kHitProbability;
    std::size_t maxStates = kDefaultMaxStates;
    std::size_t maxMemory = kDefaultMaxMemory;  // bytes, told in whole MiB
};

// The chances of each way the session ends, from the position solved from, and what it takes
// on average from there.
struct ExactStakeFigures {
    double ruin = 0.0;
    double target = 0.0;
    double stopLoss = 0.0;
    double atLimit = 0.0;
    double expectedBets = 0.0;
    double expectedStaked = 0.0;  // chips; the expected net is -expectedStaked / 37 at 18/37
    std::int64_t states = 0;      // (bankroll, plan) pairs a session can stand at before a bet
};

// Where a session stands before its next bet: the bankroll now and the plan as the bets so far
// left it (StakeSession::plan()). A plan that asks more than the table or the bankroll is taken
// as the rules take it at the next bet: reset, or the end at the limit.
struct StakePosition {
    std::int64_t bankroll = 0;
    StakingPlan plan;
};

// Either the figures or, in a sentence for the user, why there are none.
struct ExactStakeAnswer {
    std::optional<ExactStakeFigures> figures;
    std::string problem;
};

// Never throws for a configuration: an invalid one, one without a stop-win, or a chain of more
// than options.maxStates states or whose states would take more than options.maxMemory is
// answered with its problem. From the session's start: bankroll B, the plan at its first stake.
ExactStakeAnswer solveStakes(const StakeConfig& config, const ExactStakeOptions& options = {});

// The same from a position reached mid-session, under the config's rules: its target is still
// B + W and its floor B - L. A position that has ended already (below U, at or past the target,
// at or below the floor, or at the limit) is that end for certain, with no bets left: a bankroll
// of 0 is ruin. A negative bankroll, or a plan of another kind or line than the config's, is
// answered with its problem too.
ExactStakeAnswer solveStakesFrom(const StakeConfig& config, const StakePosition& from,
                                 const ExactStakeOptions& options = {});

}  // namespace kelvash
