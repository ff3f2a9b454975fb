#include "stake_exact.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/binomial.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvash {

namespace {

// What a state carries while states are eliminated: its chances of leaving for each end, then
// the bets and the chips it stakes until it leaves.
enum Column : std::size_t { kRuin, kTarget, kStopLoss, kAtLimit, kBets, kStaked, kColumns };
constexpr std::size_t kEnds = kAtLimit + 1;
using Values = std::array<double, kColumns>;

Column endColumn(SessionEnd end) {
    switch (end) {
        case SessionEnd::Ruined:
            return kRuin;
        case SessionEnd::Target:
            return kTarget;
        case SessionEnd::StopLoss:
            return kStopLoss;
        default:
            return kAtLimit;
    }
}

// A move's result: the next state, or an end.
struct Next {
    std::int32_t state = -1;
    SessionEnd end = SessionEnd::Playing;
};

// From one state: the stake with the results of a win and of a loss, or (stake 0) the end at
// the limit.
struct Move {
    std::int64_t stake = 0;
    Next win;
    Next loss;
};

// The plan's states, numbered as they are met, with where a win or a loss takes each: the same
// at any bankroll, so each is worked out once.
class PlanStates {
  public:
    std::int32_t intern(const StakingPlan& plan) {
        code_.clear();
        plan.appendState(code_);
        const auto [at, added] = ids_.try_emplace(code_, static_cast<std::int32_t>(plans_.size()));
        if (added) {
            plans_.push_back(plan);
            onWin_.push_back(-1);
            onLoss_.push_back(-1);
        }
        return at->second;
    }

    const StakingPlan& plan(std::int32_t id) const { return plans_[index(id)]; }

    std::int32_t after(std::int32_t id, bool won) {
        std::vector<std::int32_t>& known = won ? onWin_ : onLoss_;
        if (known[index(id)] < 0) {
            StakingPlan next = plans_[index(id)];
            next.settle(won);
            const std::int32_t nextId = intern(next);
            known[index(id)] = nextId;
        }
        return known[index(id)];
    }

  private:
    static std::size_t index(std::int32_t id) { return static_cast<std::size_t>(id); }

    std::unordered_map<std::string, std::int32_t> ids_;
    std::vector<StakingPlan> plans_;
    std::vector<std::int32_t> onWin_;
    std::vector<std::int32_t> onLoss_;
    std::string code_;
};

// (bankroll, plan state) to the state's number: open addressing, since the chain's states are
// looked up twice each and a node a state would double the building's time.
class StateIndex {
  public:
    // The number of (bankroll, plan), or `fresh` after adding it.
    std::int32_t find(std::int64_t bankroll, std::int32_t plan, std::int32_t fresh) {
        if (2 * (size_ + 1) > slots_.size()) {
            grow();
        }
        Slot* slot = place(bankroll, plan);
        if (slot->state < 0) {
            *slot = {bankroll, plan, fresh};
            ++size_;
        }
        return slot->state;
    }

  private:
    struct Slot {
        std::int64_t bankroll = 0;
        std::int32_t plan = 0;
        std::int32_t state = -1;
    };

    Slot* place(std::int64_t bankroll, std::int32_t plan) {
        const std::size_t mask = slots_.size() - 1;
        auto h = static_cast<std::uint64_t>(bankroll) * 0x9e3779b97f4a7c15ULL ^
                 static_cast<std::uint64_t>(plan) * 0xc2b2ae3d27d4eb4fULL;
        h ^= h >> 29;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.state < 0 || (slot.bankroll == bankroll && slot.plan == plan)) {
                return &slot;
            }
        }
    }

    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.state >= 0) {
                *place(slot.bankroll, slot.plan) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

// Every state reachable from the start, the start first, with its move; nullopt past
// `maxStates`.
std::optional<std::vector<Move>> buildChain(const StakeConfig& config, std::size_t maxStates) {
    const StakeRules rules(config);
    PlanStates plans;
    StateIndex index;
    std::vector<std::int64_t> bankrolls;
    std::vector<std::int32_t> planOf;
    bool overflow = false;
    const auto locate = [&](std::int64_t bankroll, std::int32_t plan) -> Next {
        const SessionEnd end = rules.endAt(bankroll);
        if (end != SessionEnd::Playing) {
            return {-1, end};
        }
        const auto fresh = static_cast<std::int32_t>(bankrolls.size());
        const std::int32_t state = index.find(bankroll, plan, fresh);
        if (state == fresh) {
            overflow = overflow || bankrolls.size() >= maxStates;
            bankrolls.push_back(bankroll);
            planOf.push_back(plan);
        }
        return {state, end};
    };
    locate(config.bankroll, plans.intern(StakingPlan(config.plan, config.line)));
    std::vector<Move> moves;
    for (std::size_t i = 0; i < bankrolls.size() && !overflow; ++i) {
        const std::int64_t bankroll = bankrolls[i];
        std::int32_t plan = planOf[i];
        Move move;
        if (rules.fits(plans.plan(plan).stake(), bankroll)) {
            move.stake = plans.plan(plan).stake() * rules.unit();
        } else {
            // The session's own rule decides what the limit does; its plan after a reset is
            // numbered like any other.
            StakingPlan asked = plans.plan(plan);
            move.stake = rules.ask(asked, bankroll).stake;
            plan = plans.intern(asked);
        }
        if (move.stake > 0) {
            move.win = locate(bankroll + move.stake, plans.after(plan, true));
            move.loss = locate(bankroll - move.stake, plans.after(plan, false));
        }
        moves.push_back(move);
    }
    if (overflow) {
        return std::nullopt;
    }
    return moves;
}

// Eliminates every state but the start. Taking out state i sends each of its predecessors j
// on to i's successors and ends, weighted by the chance j -> i over the chance of leaving i;
// a move back to j itself is dropped, since j's chance of leaving is always the sum of its
// other ways out (every row of chances sums to 1). The start, kept to the last, then holds
// only its ends: its figures are each end's chance over their sum.
class StateElimination {
  public:
    StateElimination(const std::vector<Move>& moves, double p)
        : out_(moves.size()),
          in_(moves.size()),
          inCount_(moves.size(), 0),
          values_(moves.size(), Values{}),
          startRow_(moves.size(), 0.0),
          fromStart_(moves.size(), 0),
          removed_(moves.size(), 0),
          cost_(moves.size(), 0),
          buckets_(kMaxCost + 1) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            Values& values = values_[i];
            if (move.stake == 0) {
                values[kAtLimit] = 1.0;
                continue;
            }
            values[kBets] = 1.0;
            values[kStaked] = static_cast<double>(move.stake);
            for (const auto& [next, chance] :
                 {std::pair{move.win, p}, std::pair{move.loss, 1 - p}}) {
                if (next.state < 0) {
                    values[endColumn(next.end)] += chance;
                } else {
                    addEdge(static_cast<std::int32_t>(i), next.state, chance);
                }
            }
        }
        for (std::size_t i = 1; i < moves.size(); ++i) {
            queue(static_cast<std::int32_t>(i));
        }
    }

    std::optional<ExactStakeFigures> solve() {
        for (std::size_t left = out_.size() - 1; left > 0; --left) {
            eliminate(next());
        }
        const Values& start = values_[0];
        double leaving = 0.0;
        for (std::size_t k = 0; k < kEnds; ++k) {
            leaving += start[k];
        }
        if (!(leaving > 0.0)) {
            return std::nullopt;
        }
        ExactStakeFigures figures;
        figures.ruin = start[kRuin] / leaving;
        figures.target = start[kTarget] / leaving;
        figures.stopLoss = start[kStopLoss] / leaving;
        figures.atLimit = start[kAtLimit] / leaving;
        figures.expectedBets = start[kBets] / leaving;
        figures.expectedStaked = start[kStaked] / leaving;
        figures.states = static_cast<std::int64_t>(out_.size());
        return figures;
    }

  private:
    struct Edge {
        std::int32_t to;
        double chance;
    };
    using EdgeList = std::vector<Edge>;
    using StateList = std::vector<std::int32_t>;

    // A state's cost is its in- times out-going moves, capped: the moves its removal may add.
    static constexpr std::size_t kMaxCost = 1 << 14;

    static std::size_t at(std::int32_t state) { return static_cast<std::size_t>(state); }

    // The start's moves are kept in a full row: it gains a move to every state that a removed
    // neighbour led to, and is removed last. Other states keep theirs sorted by the state they
    // lead to, since a state that many removals lead through gathers hundreds.
    void addEdge(std::int32_t from, std::int32_t to, double chance) {
        if (from == 0) {
            if (fromStart_[at(to)] == 0) {
                fromStart_[at(to)] = 1;
                in_[at(to)].push_back(0);
                ++inCount_[at(to)];
            }
            startRow_[at(to)] += chance;
            return;
        }
        EdgeList& ways = out_[at(from)];
        const auto place = std::lower_bound(ways.begin(), ways.end(), to,
                                            [](const Edge& e, std::int32_t s) { return e.to < s; });
        if (place != ways.end() && place->to == to) {
            place->chance += chance;
            return;
        }
        ways.insert(place, {to, chance});
        in_[at(to)].push_back(from);
        ++inCount_[at(to)];
    }

    std::size_t costOf(std::int32_t state) const {
        return std::min(kMaxCost,
                        static_cast<std::size_t>(inCount_[at(state)]) * out_[at(state)].size());
    }

    void queue(std::int32_t state) {
        const std::size_t cost = costOf(state);
        cost_[at(state)] = static_cast<std::uint32_t>(cost);
        buckets_[cost].push_back(state);
        lowest_ = std::min(lowest_, cost);
    }

    std::int32_t next() {
        for (;;) {
            while (buckets_[lowest_].empty()) {
                ++lowest_;
            }
            const std::int32_t state = buckets_[lowest_].back();
            buckets_[lowest_].pop_back();
            if (removed_[at(state)] == 0 && cost_[at(state)] == lowest_) {
                return state;
            }
        }
    }

    void eliminate(std::int32_t i) {
        removed_[at(i)] = 1;
        const EdgeList& ways = out_[at(i)];
        const Values& ends = values_[at(i)];
        double leaving = 0.0;
        for (std::size_t k = 0; k < kEnds; ++k) {
            leaving += ends[k];
        }
        for (const Edge& way : ways) {
            leaving += way.chance;
        }
        touched_.clear();
        for (const std::int32_t j : in_[at(i)]) {
            if (removed_[at(j)] == 0) {
                redirect(j, i, leaving);
                touched_.push_back(j);
            }
        }
        for (const Edge& way : ways) {
            --inCount_[at(way.to)];
            compact(in_[at(way.to)], inCount_[at(way.to)]);
            touched_.push_back(way.to);
        }
        EdgeList().swap(out_[at(i)]);
        StateList().swap(in_[at(i)]);
        for (const std::int32_t t : touched_) {
            if (t != 0 && removed_[at(t)] == 0 && costOf(t) != cost_[at(t)]) {
                queue(t);
            }
        }
    }

    // j's move to i becomes moves to i's successors and ends.
    void redirect(std::int32_t j, std::int32_t i, double leaving) {
        double chance = 0.0;
        if (j == 0) {
            chance = startRow_[at(i)];
            startRow_[at(i)] = 0.0;
            fromStart_[at(i)] = 0;
        } else {
            EdgeList& own = out_[at(j)];
            const auto place = std::lower_bound(
                own.begin(), own.end(), i, [](const Edge& e, std::int32_t s) { return e.to < s; });
            chance = place->chance;
            own.erase(place);
        }
        const double factor = chance / leaving;
        for (const Edge& way : out_[at(i)]) {
            if (way.to != j) {
                addEdge(j, way.to, factor * way.chance);
            }
        }
        const Values& from = values_[at(i)];
        Values& into = values_[at(j)];
        for (std::size_t k = 0; k < kColumns; ++k) {
            into[k] += factor * from[k];
        }
    }

    // Lists of predecessors keep removed states until they outnumber the live ones.
    void compact(StateList& states, std::uint32_t live) {
        if (states.size() > 16 && states.size() > 2 * static_cast<std::size_t>(live)) {
            std::erase_if(states, [this](std::int32_t s) { return removed_[at(s)] != 0; });
        }
    }

    std::vector<EdgeList> out_;
    std::vector<StateList> in_;           // may hold removed states
    std::vector<std::uint32_t> inCount_;  // live predecessors
    std::vector<Values> values_;
    std::vector<double> startRow_;
    std::vector<char> fromStart_;
    std::vector<char> removed_;
    std::vector<std::uint32_t> cost_;
    std::vector<std::vector<std::int32_t>> buckets_;
    std::size_t lowest_ = 0;
    std::vector<std::int32_t> touched_;
};

}  // namespace

ExactStakeAnswer solveStakes(const StakeConfig& config, const ExactStakeOptions& options) {
    if (std::optional<std::string> problem = stakeConfigProblem(config)) {
        return {std::nullopt, std::move(*problem)};
    }
    if (!config.stopWin) {
        return {std::nullopt,
                "exact figures need a stop-win: without one the bankroll has no ceiling and the "
                "chain of states no end"};
    }
    const double p = options.winProbability;
    if (!(p > 0.0 && p < 1.0)) {
        return {std::nullopt, "the chance of a win must lie strictly between 0 and 1"};
    }
    const std::size_t bound =
        std::clamp<std::size_t>(options.maxStates, 1, std::numeric_limits<std::int32_t>::max());
    std::optional<std::vector<Move>> moves = buildChain(config, bound);
    if (!moves) {
        return {std::nullopt, "not solved: more than " + std::to_string(bound) + " states"};
    }
    std::optional<ExactStakeFigures> figures = StateElimination(*moves, p).solve();
    if (!figures) {
        return {std::nullopt, "not solved: the chain has no way to end"};
    }
    return {figures, {}};
}

ShareCheck checkShare(std::int64_t count, std::int64_t sessions, double probability) {
    requireBets(count, sessions);
    if (!(probability >= 0.0 && probability <= 1.0)) {
        throw std::invalid_argument("a probability lies in [0, 1]");
    }
    const boost::math::binomial_distribution<double> counts(static_cast<double>(sessions),
                                                            probability);
    constexpr double kTail = 0.005;
    const auto below = [&](std::int64_t k) {  // P(X < k)
        return k <= 0 ? 0.0 : boost::math::cdf(counts, static_cast<double>(k - 1));
    };
    const auto above = [&](std::int64_t k) {  // P(X > k)
        return k >= sessions
                   ? 0.0
                   : boost::math::cdf(boost::math::complement(counts, static_cast<double>(k)));
    };
    // Boost's quantiles land on or next to the ends; the steps make each end the tightest whose
    // tail beyond it is at most 0.5%.
    auto low = static_cast<std::int64_t>(boost::math::quantile(counts, kTail));
    while (low > 0 && below(low) > kTail) {
        --low;
    }
    while (low < sessions && below(low + 1) <= kTail) {
        ++low;
    }
    auto high =
        static_cast<std::int64_t>(boost::math::quantile(boost::math::complement(counts, kTail)));
    while (high < sessions && above(high) > kTail) {
        ++high;
    }
    while (high > 0 && above(high - 1) <= kTail) {
        --high;
    }
    return {low, high, count >= low && count <= high};
}

}  // namespace kelvash
