#include "stake_exact.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "huge_page_memory.h"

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

// A move's result: the next state or, in four bytes since there are millions, the end it comes
// to.
class Next {
  public:
    static Next to(std::int32_t state) { return Next(state); }
    static Next ending(SessionEnd end) { return Next(-1 - static_cast<std::int32_t>(end)); }

    bool ends() const { return code_ < 0; }
    std::int32_t state() const { return code_; }
    SessionEnd end() const { return static_cast<SessionEnd>(-1 - code_); }

  private:
    explicit Next(std::int32_t code) : code_(code) {}

    std::int32_t code_;
};

// From one state: the stake with the results of a win and of a loss.
struct Move {
    std::int64_t stake;
    Next win;
    Next loss;
};

// What a state of the chain is reckoned to take over a solve, its plan's state apart: its move,
// its place in the index and its share of the elimination's lists with the moves the
// elimination adds. Chains of a million states of every plan took 220 to 320 bytes a state.
constexpr std::size_t kStateBytes = 320;
// What a plan's state takes besides its copy and its code: the index's node and its links.
constexpr std::size_t kPlanIndexBytes = 64;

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
            bytes_ += sizeof(StakingPlan) + plan.heldBytes() + sizeof(std::string) + code_.size() +
                      kPlanIndexBytes + 2 * sizeof(std::int32_t);
        }
        return at->second;
    }

    // The memory the plans' states take, reckoned.
    std::size_t bytes() const { return bytes_; }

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
    std::size_t bytes_ = 0;
};

// (bankroll, plan state) to where the session goes on from there: open addressing, since the
// chain's pairs are looked up twice each and a node a pair would double the building's time.
class StateIndex {
  public:
    explicit StateIndex(std::pmr::memory_resource* memory) : slots_(memory) {}

    const Next* find(std::int64_t bankroll, std::int32_t plan) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const Slot& slot = slots_[place(bankroll, plan)];
        return slot.plan < 0 ? nullptr : &slot.next;
    }

    // Adds a pair not in the index.
    void add(std::int64_t bankroll, std::int32_t plan, Next next) {
        if (2 * (size_ + 1) > slots_.size()) {
            grow();
        }
        slots_[place(bankroll, plan)] = {bankroll, plan, next};
        ++size_;
    }

  private:
    struct Slot {
        std::int64_t bankroll = 0;
        std::int32_t plan = -1;
        Next next = Next::to(0);  // none while the slot is empty
    };

    std::size_t place(std::int64_t bankroll, std::int32_t plan) const {
        const std::size_t mask = slots_.size() - 1;
        auto h = static_cast<std::uint64_t>(bankroll) * 0x9e3779b97f4a7c15ULL ^
                 static_cast<std::uint64_t>(plan) * 0xc2b2ae3d27d4eb4fULL;
        h ^= h >> 29;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.plan < 0 || (slot.bankroll == bankroll && slot.plan == plan)) {
                return i;
            }
        }
    }

    void grow() {
        std::pmr::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()),
                                   slots_.get_allocator());
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.plan >= 0) {
                slots_[place(slot.bankroll, slot.plan)] = slot;
            }
        }
    }

    std::pmr::vector<Slot> slots_;
    std::size_t size_ = 0;
};

struct Chain {
    Next start;                    // the position's state, or the end it has come to already
    std::pmr::vector<Move> moves;  // a state's: the start first; none when the start is an end
    std::int64_t pairs = 0;        // (bankroll, plan) pairs the session stands at before a bet
};

// Which bound a chain would pass.
enum class Unsolved { TooManyStates, TooMuchMemory };

// Every state reachable from the position, the position first, with its move; none past the bounds
// of `options`, found as the states are met. A plan that the limit bites at is taken for what
// the limit makes of it there: the reset plan, the same state as that plan's own, or the end at
// the limit. So every state's plan fits its bankroll, and no state only passes the session on
// to another.
std::variant<Chain, Unsolved> buildChain(const StakeConfig& config, const StakePosition& from,
                                         const ExactStakeOptions& options,
                                         std::pmr::memory_resource* memory) {
    const StakeRules rules(config);
    PlanStates plans;
    StateIndex index(memory);
    std::pmr::vector<std::int64_t> bankrolls(memory);
    std::pmr::vector<std::int32_t> planOf(memory);
    std::pmr::vector<char> met(memory);  // the session stands in it, not only after a reset
    std::size_t pairs = 0;
    const auto fitting = [&](std::int64_t bankroll, std::int32_t plan) {
        if (const Next* known = index.find(bankroll, plan)) {
            return known->state();
        }
        const auto state = static_cast<std::int32_t>(bankrolls.size());
        bankrolls.push_back(bankroll);
        planOf.push_back(plan);
        met.push_back(0);
        index.add(bankroll, plan, Next::to(state));
        return state;
    };
    const auto locate = [&](std::int64_t bankroll, std::int32_t plan) {
        const SessionEnd end = rules.endAt(bankroll);
        if (end != SessionEnd::Playing) {
            return Next::ending(end);
        }
        if (rules.fits(plans.plan(plan).stake(), bankroll)) {
            const std::int32_t state = fitting(bankroll, plan);
            char& first = met[static_cast<std::size_t>(state)];
            pairs += first == 0 ? 1 : 0;
            first = 1;
            return Next::to(state);
        }
        if (const Next* known = index.find(bankroll, plan)) {
            return *known;
        }
        StakingPlan asked = plans.plan(plan);
        const Next next = rules.ask(asked, bankroll).stake == 0
                              ? Next::ending(SessionEnd::AtLimit)
                              : Next::to(fitting(bankroll, plans.intern(asked)));
        index.add(bankroll, plan, next);
        ++pairs;
        return next;
    };
    const auto reckoned = [&] { return kStateBytes * bankrolls.size() + plans.bytes(); };
    const Next start = locate(from.bankroll, plans.intern(from.plan));
    std::pmr::vector<Move> moves(memory);
    for (std::size_t i = 0;
         i < bankrolls.size() && pairs <= options.maxStates && reckoned() <= options.maxMemory;
         ++i) {
        const std::int64_t bankroll = bankrolls[i];
        const std::int32_t plan = planOf[i];
        const std::int64_t stake = plans.plan(plan).stake() * rules.unit();
        moves.push_back({stake, locate(bankroll + stake, plans.after(plan, true)),
                         locate(bankroll - stake, plans.after(plan, false))});
    }
    if (pairs > options.maxStates) {
        return Unsolved::TooManyStates;
    }
    if (reckoned() > options.maxMemory) {
        return Unsolved::TooMuchMemory;
    }
    return Chain{start, std::move(moves), static_cast<std::int64_t>(pairs)};
}

// Eliminates every state but the start. Taking out state i sends each of its predecessors j
// on to i's successors and ends, weighted by the chance j -> i over the chance of leaving i;
// a move back to j itself is dropped, since j's chance of leaving is always the sum of its
// other ways out (every row of chances sums to 1). The start, kept to the last, then holds
// only its ends: its figures are each end's chance over their sum.
class StateElimination {
  public:
    StateElimination(const std::pmr::vector<Move>& moves, double p,
                     std::pmr::memory_resource* memory)
        : out_(moves.size(), memory),
          in_(moves.size(), memory),
          inCount_(moves.size(), 0, memory),
          values_(moves.size(), Values{}, memory),
          startRow_(moves.size(), 0.0, memory),
          fromStart_(moves.size(), 0, memory),
          removed_(moves.size(), 0, memory),
          cost_(moves.size(), 0, memory),
          buckets_(kMaxCost + 1, memory),
          touched_(memory) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            Values& values = values_[i];
            values[kBets] = 1.0;
            values[kStaked] = static_cast<double>(move.stake);
            for (const auto& [next, chance] :
                 {std::pair{move.win, p}, std::pair{move.loss, 1 - p}}) {
                if (next.ends()) {
                    values[endColumn(next.end())] += chance;
                } else {
                    addEdge(static_cast<std::int32_t>(i), next.state(), chance);
                }
            }
        }
        for (std::size_t i = 1; i < moves.size(); ++i) {
            queue(static_cast<std::int32_t>(i));
        }
    }

    // The figures from the start, but for the count of states, which is the chain's to tell.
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
        return figures;
    }

  private:
    struct Edge {
        std::int32_t to;
        double chance;
    };
    using EdgeList = std::pmr::vector<Edge>;
    using StateList = std::pmr::vector<std::int32_t>;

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
        EdgeList(out_[at(i)].get_allocator()).swap(out_[at(i)]);
        StateList(in_[at(i)].get_allocator()).swap(in_[at(i)]);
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

    std::pmr::vector<EdgeList> out_;
    std::pmr::vector<StateList> in_;           // may hold removed states
    std::pmr::vector<std::uint32_t> inCount_;  // live predecessors
    std::pmr::vector<Values> values_;
    std::pmr::vector<double> startRow_;
    std::pmr::vector<char> fromStart_;
    std::pmr::vector<char> removed_;
    std::pmr::vector<std::uint32_t> cost_;
    std::pmr::vector<StateList> buckets_;
    std::size_t lowest_ = 0;
    StateList touched_;
};

// The figures of a session that has come to `end`: nothing is left to play.
ExactStakeFigures certain(SessionEnd end) {
    ExactStakeFigures figures;
    switch (endColumn(end)) {
        case kRuin:
            figures.ruin = 1.0;
            break;
        case kTarget:
            figures.target = 1.0;
            break;
        case kStopLoss:
            figures.stopLoss = 1.0;
            break;
        default:
            figures.atLimit = 1.0;
            break;
    }
    return figures;
}

std::string planCode(const StakingPlan& plan) {
    std::string code;
    plan.appendState(code);
    return code;
}

// Why a position cannot be solved under a valid config; nullopt when it can.
std::optional<std::string> positionProblem(const StakeConfig& config, const StakePosition& from) {
    // Nothing left is ruin, where a lost bet of the whole bankroll leaves a session; no bet
    // leaves less.
    if (from.bankroll < 0) {
        return "the bankroll to solve from cannot be negative";
    }
    if (from.plan.kind() != config.plan) {
        return "the plan to solve from is " + std::string(planName(from.plan.kind())) +
               ", not the session's " + std::string(planName(config.plan));
    }
    // Only labouchere's plan carries its own start: its line as given.
    StakingPlan restarted = from.plan;
    restarted.reset();
    if (planCode(restarted) != planCode(StakingPlan(config.plan, config.line))) {
        return "the labouchere line to solve from did not start as the session's, " +
               lineText(config.line);
    }
    return std::nullopt;
}

}  // namespace

ExactStakeAnswer solveStakes(const StakeConfig& config, const ExactStakeOptions& options) {
    if (std::optional<std::string> problem = stakeConfigProblem(config)) {
        return {std::nullopt, std::move(*problem)};
    }
    return solveStakesFrom(config, {config.bankroll, StakingPlan(config.plan, config.line)},
                           options);
}

ExactStakeAnswer solveStakesFrom(const StakeConfig& config, const StakePosition& from,
                                 const ExactStakeOptions& options) {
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
    if (std::optional<std::string> problem = positionProblem(config, from)) {
        return {std::nullopt, std::move(*problem)};
    }
    ExactStakeOptions bounds = options;
    bounds.maxStates =
        std::clamp<std::size_t>(options.maxStates, 1, std::numeric_limits<std::int32_t>::max());
    HugePageMemory memory;
    // The lists' blocks are pooled by size: a list that grows leaves its old block to the next.
    std::pmr::unsynchronized_pool_resource pool(&memory);
    std::variant<Chain, Unsolved> built = buildChain(config, from, bounds, &pool);
    if (const Unsolved* unsolved = std::get_if<Unsolved>(&built)) {
        return {std::nullopt,
                *unsolved == Unsolved::TooManyStates
                    ? "not solved: more than " + std::to_string(bounds.maxStates) + " states"
                    : "not solved: its states would take more than " +
                          std::to_string(bounds.maxMemory >> 20) + " MiB of memory"};
    }
    std::optional<Chain> chain = std::move(std::get<Chain>(built));
    const std::int64_t states = chain->pairs;
    if (chain->start.ends()) {
        // No state to eliminate: the position has ended, or ends at the limit before a bet.
        ExactStakeFigures figures = certain(chain->start.end());
        figures.states = states;
        return {figures, {}};
    }
    StateElimination elimination(chain->moves, p, &pool);
    chain.reset();  // its moves are the elimination's lists now
    std::optional<ExactStakeFigures> figures = elimination.solve();
    if (!figures) {
        return {std::nullopt, "not solved: the chain has no way to end"};
    }
    figures->states = states;
    return {figures, {}};
}

}  // namespace kelvash
