#include "stake_exact.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory_resource>
#include <span>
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

// From one state: the results of a win and of a loss, and the plan's state, whose stake it bets.
struct Move {
    Next win;
    Next loss;
    std::int32_t plan;
};

// What a state of the chain is reckoned to take against the memory bound, its plan's state
// apart: a generous ceiling (a solve of a million states of either plan the benchmarks measure
// takes under 120 bytes a state), so that no chain within the bound runs out of it.
constexpr std::size_t kStateBytes = 320;
// What a plan's state takes besides its copy and its code: the index's node and its links.
constexpr std::size_t kPlanIndexBytes = 64;

std::size_t at(std::int32_t id) {
    return static_cast<std::size_t>(id);
}

// The plan's states, numbered as they are met, with where a win or a loss takes each: the same
// at any bankroll, so each is worked out once.
class PlanStates {
  public:
    std::int32_t intern(const StakingPlan& plan) {
        code_.clear();
        plan.appendState(code_);
        const auto [where, added] =
            ids_.try_emplace(code_, static_cast<std::int32_t>(plans_.size()));
        if (added) {
            plans_.push_back(plan);
            onWin_.push_back(-1);
            onLoss_.push_back(-1);
            bytes_ += sizeof(StakingPlan) + plan.heldBytes() + sizeof(std::string) + code_.size() +
                      kPlanIndexBytes + 2 * sizeof(std::int32_t);
        }
        return where->second;
    }

    // The memory the plans' states take, reckoned.
    std::size_t bytes() const { return bytes_; }

    const StakingPlan& plan(std::int32_t id) const { return plans_[at(id)]; }

    std::int32_t after(std::int32_t id, bool won) {
        std::vector<std::int32_t>& known = won ? onWin_ : onLoss_;
        if (known[at(id)] < 0) {
            StakingPlan next = plans_[at(id)];
            next.settle(won);
            const std::int32_t nextId = intern(next);
            known[at(id)] = nextId;
        }
        return known[at(id)];
    }

    // Each state's stake in units of U, by its number: all that the solve needs of the plans.
    std::pmr::vector<std::int64_t> stakes(std::pmr::memory_resource* memory) const {
        std::pmr::vector<std::int64_t> stakes(memory);
        stakes.reserve(plans_.size());
        for (const StakingPlan& plan : plans_) {
            stakes.push_back(plan.stake());
        }
        return stakes;
    }

  private:
    std::unordered_map<std::string, std::int32_t> ids_;
    std::vector<StakingPlan> plans_;
    std::vector<std::int32_t> onWin_;
    std::vector<std::int32_t> onLoss_;
    std::string code_;
    std::size_t bytes_ = 0;
};

// The (bankroll, plan state) pairs met, each with where the session goes on from there, numbered
// as they are added. Open addressing over the pairs' numbers, four bytes a slot, since the
// chain's pairs are looked up twice each and a node a pair would double the building's time and
// its memory.
class PairIndex {
  public:
    explicit PairIndex(std::pmr::memory_resource* memory) : pairs_(memory), slots_(memory) {}

    const Next* find(std::int64_t bankroll, std::int32_t plan) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::int32_t pair = slots_[place(bankroll, plan)];
        return pair < 0 ? nullptr : &pairs_[at(pair)].next;
    }

    // Adds a pair not in the index; returns its number.
    std::int32_t add(std::int64_t bankroll, std::int32_t plan, Next next) {
        if (2 * (pairs_.size() + 1) > slots_.size()) {
            grow();
        }
        const auto pair = static_cast<std::int32_t>(pairs_.size());
        slots_[place(bankroll, plan)] = pair;
        pairs_.push_back({bankroll, plan, next});
        return pair;
    }

    std::int64_t bankroll(std::int32_t pair) const { return pairs_[at(pair)].bankroll; }
    std::int32_t plan(std::int32_t pair) const { return pairs_[at(pair)].plan; }

  private:
    struct Pair {
        std::int64_t bankroll;
        std::int32_t plan;
        Next next;
    };

    std::size_t place(std::int64_t bankroll, std::int32_t plan) const {
        const std::size_t mask = slots_.size() - 1;
        auto h = static_cast<std::uint64_t>(bankroll) * 0x9e3779b97f4a7c15ULL ^
                 static_cast<std::uint64_t>(plan) * 0xc2b2ae3d27d4eb4fULL;
        h ^= h >> 29;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const std::int32_t pair = slots_[i];
            if (pair < 0 ||
                (pairs_[at(pair)].bankroll == bankroll && pairs_[at(pair)].plan == plan)) {
                return i;
            }
        }
    }

    void grow() {
        slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), -1);
        for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
            slots_[place(pairs_[pair].bankroll, pairs_[pair].plan)] =
                static_cast<std::int32_t>(pair);
        }
    }

    std::pmr::vector<Pair> pairs_;
    std::pmr::vector<std::int32_t> slots_;
};

struct Chain {
    Next start;                    // the position's state, or the end it has come to already
    std::pmr::vector<Move> moves;  // a state's: the start first; none when the start is an end
    std::pmr::vector<std::int64_t> stakes;  // the plan's states' stakes in units of U
    std::int64_t pairs = 0;  // (bankroll, plan) pairs the session stands at before a bet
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
    PairIndex index(memory);
    std::pmr::vector<std::int32_t> pairOf(memory);  // a state's pair
    std::pmr::vector<char> met(memory);  // the session stands in it, not only after a reset
    std::size_t pairs = 0;
    const auto fitting = [&](std::int64_t bankroll, std::int32_t plan) {
        if (const Next* known = index.find(bankroll, plan)) {
            return known->state();
        }
        const auto state = static_cast<std::int32_t>(pairOf.size());
        pairOf.push_back(index.add(bankroll, plan, Next::to(state)));
        met.push_back(0);
        return state;
    };
    const auto locate = [&](std::int64_t bankroll, std::int32_t plan) {
        const SessionEnd end = rules.endAt(bankroll);
        if (end != SessionEnd::Playing) {
            return Next::ending(end);
        }
        if (rules.fits(plans.plan(plan).stake(), bankroll)) {
            const std::int32_t state = fitting(bankroll, plan);
            char& first = met[at(state)];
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
    const auto reckoned = [&] { return kStateBytes * pairOf.size() + plans.bytes(); };
    const Next start = locate(from.bankroll, plans.intern(from.plan));
    std::pmr::vector<Move> moves(memory);
    for (std::size_t i = 0;
         i < pairOf.size() && pairs <= options.maxStates && reckoned() <= options.maxMemory; ++i) {
        const std::int64_t bankroll = index.bankroll(pairOf[i]);
        const std::int32_t plan = index.plan(pairOf[i]);
        const std::int64_t stake = plans.plan(plan).stake() * rules.unit();
        // The win's state is met before the loss's, so that states are numbered alike each time.
        const Next win = locate(bankroll + stake, plans.after(plan, true));
        const Next loss = locate(bankroll - stake, plans.after(plan, false));
        moves.push_back({win, loss, plan});
    }
    if (pairs > options.maxStates) {
        return Unsolved::TooManyStates;
    }
    if (reckoned() > options.maxMemory) {
        return Unsolved::TooMuchMemory;
    }
    return Chain{start, std::move(moves), plans.stakes(memory), static_cast<std::int64_t>(pairs)};
}

// The capacities, in entries, that the states' lists come in: 0, 2, 4, 6, then half as many again
// or a third more, in turn, so that no list's room is more than half empty; the last holds more
// states than a chain has.
constexpr std::size_t kListSizes = 62;
constexpr std::array<std::uint32_t, kListSizes> listCapacities() {
    std::array<std::uint32_t, kListSizes> sizes{0, 2, 4, 6};
    for (std::size_t i = 4; i < kListSizes; ++i) {
        sizes[i] = 2 * sizes[i - 2];
    }
    return sizes;
}
constexpr std::array<std::uint32_t, kListSizes> kListCapacities = listCapacities();
static_assert(kListCapacities.back() >= std::numeric_limits<std::int32_t>::max());

// Every state's list of one kind (its moves out, with their chances, or its predecessors) in one
// arena, each list's entries together with room to grow to the capacity of its size. A list that
// outgrows its room moves to the arena's end; once the room left behind would do, the arena is
// compacted in place instead of grown, its lists slid down in the order they lie, each in the
// least room that holds it. So the lists take little more than their entries, where a block a
// list, kept by size for reuse, took three to five times as much.
class ListArena {
  public:
    ListArena(std::size_t states, bool withChances, std::pmr::memory_resource* memory)
        : offset_(states, 0, memory),
          count_(states, 0, memory),
          size_(states, 0, memory),
          ids_(memory),
          chances_(memory),
          withChances_(withChances) {}

    // Lays out lists of these counts, empty, in the order of the states.
    void layOut(const std::pmr::vector<std::uint32_t>& counts) {
        std::uint32_t end = 0;
        for (std::size_t s = 0; s < counts.size(); ++s) {
            size_[s] = sizeFor(counts[s]);
            offset_[s] = end;
            end += kListCapacities[size_[s]];
        }
        end_ = end;
        resize(end + end / 4 + kListCapacities[kSpareSize]);
    }

    std::uint32_t count(std::int32_t s) const { return count_[at(s)]; }
    void setCount(std::int32_t s, std::uint32_t count) { count_[at(s)] = count; }
    std::uint32_t capacity(std::int32_t s) const { return kListCapacities[size_[at(s)]]; }
    // Valid until the next call of reserve for any list.
    std::int32_t* ids(std::int32_t s) { return ids_.data() + offset_[at(s)]; }
    double* chances(std::int32_t s) { return chances_.data() + offset_[at(s)]; }

    // Room for `entries` in s's list, its entries kept.
    void reserve(std::int32_t s, std::uint32_t entries) {
        if (entries <= capacity(s)) {
            return;
        }
        const std::uint8_t size = sizeFor(entries);
        const std::uint32_t room = kListCapacities[size];
        if (end_ + room > ids_.size()) {
            // Compacting is worth it when it leaves a good share of the arena free.
            if (loose_ >= ids_.size() / 4) {
                compact();
            }
            if (end_ + room > ids_.size()) {
                resize(std::max<std::size_t>(end_ + room, ids_.size() + ids_.size() / 2));
            }
        }
        const std::uint32_t from = offset_[at(s)];
        std::copy_n(ids_.begin() + from, count_[at(s)], ids_.begin() + end_);
        if (withChances_) {
            std::copy_n(chances_.begin() + from, count_[at(s)], chances_.begin() + end_);
        }
        leave(s);
        offset_[at(s)] = end_;
        size_[at(s)] = size;
        end_ += room;
    }

    // Empties s's list and gives back its room.
    void release(std::int32_t s) {
        leave(s);
        size_[at(s)] = 0;
        count_[at(s)] = 0;
    }

  private:
    // The size of the arena's room to spare at the start, beyond a fourth of its lists'.
    static constexpr std::uint8_t kSpareSize = 20;

    static std::uint8_t sizeFor(std::uint32_t entries) {
        return static_cast<std::uint8_t>(
            std::lower_bound(kListCapacities.begin(), kListCapacities.end(), entries) -
            kListCapacities.begin());
    }

    // s's room is left behind: its first entry tells how long it is, for compact().
    void leave(std::int32_t s) {
        const std::uint32_t room = capacity(s);
        if (room > 0) {
            ids_[offset_[at(s)]] = static_cast<std::int32_t>(room);
            loose_ += room;
        }
    }

    void resize(std::size_t entries) {
        ids_.resize(entries);
        if (withChances_) {
            chances_.resize(entries);
        }
    }

    // Each list's first entry is set aside for a mark of its state (negative, where a room left
    // behind holds its length), so that one pass in the order the lists lie slides them down.
    void compact() {
        for (std::size_t s = 0; s < size_.size(); ++s) {
            if (size_[s] != 0) {
                std::int32_t& first = ids_[offset_[s]];
                offset_[s] = static_cast<std::uint32_t>(first);
                first = -1 - static_cast<std::int32_t>(s);
            }
        }
        std::uint32_t to = 0;
        for (std::uint32_t from = 0; from < end_;) {
            const std::int32_t mark = ids_[from];
            if (mark >= 0) {
                from += static_cast<std::uint32_t>(mark);
                continue;
            }
            const auto s = static_cast<std::size_t>(-1 - mark);
            const std::uint32_t room = kListCapacities[size_[s]];
            ids_[from] = static_cast<std::int32_t>(offset_[s]);
            const std::uint32_t count = count_[s];
            std::memmove(ids_.data() + to, ids_.data() + from, count * sizeof(std::int32_t));
            if (withChances_) {
                std::memmove(chances_.data() + to, chances_.data() + from, count * sizeof(double));
            }
            offset_[s] = to;
            size_[s] = sizeFor(count);
            to += kListCapacities[size_[s]];
            from += room;
        }
        end_ = to;
        loose_ = 0;
    }

    std::pmr::vector<std::uint32_t> offset_;
    std::pmr::vector<std::uint32_t> count_;
    std::pmr::vector<std::uint8_t> size_;  // the room's, in kListCapacities
    std::pmr::vector<std::int32_t> ids_;
    std::pmr::vector<double> chances_;
    bool withChances_;
    std::uint32_t end_ = 0;  // where the next room is taken
    std::size_t loose_ = 0;  // entries in rooms left behind
};

// Eliminates every state but the start. Taking out state i sends each of its predecessors j
// on to i's successors and ends, weighted by the chance j -> i over the chance of leaving i;
// a move back to j itself is dropped, since j's chance of leaving is always the sum of its
// other ways out (every row of chances sums to 1). The start, kept to the last, then holds
// only its ends: its figures are each end's chance over their sum. A state's moves are kept
// sorted by the state they lead to, its predecessors in the order they were gained; what it
// carries (the ends its chain can come to, its bets and chips staked) is four to six doubles.
class StateElimination {
  public:
    StateElimination(const std::pmr::vector<Move>& moves, std::span<const std::int64_t> stakes,
                     std::int64_t unit, double p, std::pmr::memory_resource* memory)
        : out_(moves.size(), true, memory),
          in_(moves.size(), false, memory),
          live_(moves.size(), 0, memory),
          cost_(moves.size(), kUnqueued, memory),
          before_(moves.size(), -1, memory),
          after_(moves.size(), -1, memory),
          heads_(kMaxCost + 1, -1, memory),
          values_(memory),
          touched_(memory),
          mergedTo_(memory),
          mergedChance_(memory) {
        placeColumns(moves);
        layOut(moves);
        values_.assign(moves.size() * columns_, 0.0);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            const auto state = static_cast<std::int32_t>(i);
            double* values = valuesOf(state);
            values[bets()] = 1.0;
            values[staked()] = static_cast<double>(stakes[at(move.plan)] * unit);
            for (const auto& [next, chance] :
                 {std::pair{move.win, p}, std::pair{move.loss, 1 - p}}) {
                if (next.ends()) {
                    values[at(columnOf_[endColumn(next.end())])] += chance;
                } else {
                    addFirstMove(state, next.state(), chance);
                }
            }
        }
        for (std::size_t i = 1; i < moves.size(); ++i) {
            queue(static_cast<std::int32_t>(i));
        }
    }

    // The figures from the start, but for the count of states, which is the chain's to tell.
    std::optional<ExactStakeFigures> solve() {
        for (std::size_t left = live_.size() - 1; left > 0; --left) {
            eliminate(next());
        }
        const double* start = valuesOf(0);
        const double leaving = endsOf(start);
        if (!(leaving > 0.0)) {
            return std::nullopt;
        }
        const auto share = [&](Column end) {
            const std::int8_t column = columnOf_[end];
            return column < 0 ? 0.0 : start[at(column)] / leaving;
        };
        ExactStakeFigures figures;
        figures.ruin = share(kRuin);
        figures.target = share(kTarget);
        figures.stopLoss = share(kStopLoss);
        figures.atLimit = share(kAtLimit);
        figures.expectedBets = start[bets()] / leaving;
        figures.expectedStaked = start[staked()] / leaving;
        return figures;
    }

  private:
    // A state's cost is its in- times out-going moves, capped: the moves its removal may add.
    static constexpr std::size_t kMaxCost = 1 << 14;
    static constexpr std::uint16_t kRemoved = std::numeric_limits<std::uint16_t>::max();
    static constexpr std::uint16_t kUnqueued = kRemoved - 1;  // the start, kept to the last

    // The ends no move comes to take no column.
    void placeColumns(const std::pmr::vector<Move>& moves) {
        std::array<bool, kEnds> comes{};
        for (const Move& move : moves) {
            for (const Next next : {move.win, move.loss}) {
                if (next.ends()) {
                    comes[endColumn(next.end())] = true;
                }
            }
        }
        columnOf_.fill(-1);
        for (std::size_t end = 0; end < kEnds; ++end) {
            if (comes[end]) {
                columnOf_[end] = static_cast<std::int8_t>(ends_++);
            }
        }
        columns_ = ends_ + 2;
    }
    std::size_t bets() const { return ends_; }
    std::size_t staked() const { return ends_ + 1; }
    double* valuesOf(std::int32_t state) { return values_.data() + at(state) * columns_; }
    double endsOf(const double* values) const {
        double sum = 0.0;
        for (std::size_t k = 0; k < ends_; ++k) {
            sum += values[k];
        }
        return sum;
    }

    // Each list as long as the chain's moves make it.
    void layOut(const std::pmr::vector<Move>& moves) {
        std::pmr::vector<std::uint32_t> outs(moves.size(), 0, touched_.get_allocator());
        std::pmr::vector<std::uint32_t> ins(moves.size(), 0, touched_.get_allocator());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            for (const Next next : {move.win, move.loss}) {
                if (!next.ends()) {
                    ++outs[i];
                    ++ins[at(next.state())];
                }
            }
        }
        out_.layOut(outs);
        in_.layOut(ins);
    }

    // A move of the chain as built: at most two a state, one when both lead to one state.
    void addFirstMove(std::int32_t from, std::int32_t to, double chance) {
        std::int32_t* ids = out_.ids(from);
        double* chances = out_.chances(from);
        const std::uint32_t count = out_.count(from);
        if (count == 1 && ids[0] == to) {
            chances[0] += chance;
            return;
        }
        if (count == 1 && ids[0] > to) {
            ids[1] = ids[0];
            chances[1] = chances[0];
            ids[0] = to;
            chances[0] = chance;
        } else {
            ids[count] = to;
            chances[count] = chance;
        }
        out_.setCount(from, count + 1);
        gainPredecessor(to, from);
    }

    void gainPredecessor(std::int32_t state, std::int32_t predecessor) {
        if (in_.count(state) == in_.capacity(state)) {
            dropRemoved(state);
        }
        const std::uint32_t count = in_.count(state);
        in_.reserve(state, count + 1);
        in_.ids(state)[count] = predecessor;
        in_.setCount(state, count + 1);
        ++live_[at(state)];
    }

    // A list of predecessors keeps those removed until they outnumber the live ones, since a
    // state that many removals lead through gathers hundreds, or until it would have to move to
    // grow; the live ones keep their order, which decides the order of removals.
    void losePredecessor(std::int32_t state) {
        const std::uint32_t live = --live_[at(state)];
        const std::uint32_t count = in_.count(state);
        if (count > 16 && count > 2 * live) {
            dropRemoved(state);
        }
    }

    void dropRemoved(std::int32_t state) {
        std::int32_t* ids = in_.ids(state);
        const std::int32_t* kept =
            std::remove_if(ids, ids + in_.count(state),
                           [this](std::int32_t s) { return cost_[at(s)] == kRemoved; });
        in_.setCount(state, static_cast<std::uint32_t>(kept - ids));
    }

    std::uint16_t costOf(std::int32_t state) const {
        return static_cast<std::uint16_t>(
            std::min<std::uint64_t>(kMaxCost, std::uint64_t{live_[at(state)]} * out_.count(state)));
    }

    // Every state but the start is in the bucket of its cost, latest first.
    void queue(std::int32_t state) {
        if (cost_[at(state)] != kUnqueued) {
            unlink(state);
        }
        const std::uint16_t cost = costOf(state);
        cost_[at(state)] = cost;
        const std::int32_t head = heads_[cost];
        after_[at(state)] = head;
        before_[at(state)] = -1;
        if (head >= 0) {
            before_[at(head)] = state;
        }
        heads_[cost] = state;
        lowest_ = std::min<std::size_t>(lowest_, cost);
    }

    void unlink(std::int32_t state) {
        const std::int32_t before = before_[at(state)];
        const std::int32_t after = after_[at(state)];
        (before >= 0 ? after_[at(before)] : heads_[cost_[at(state)]]) = after;
        if (after >= 0) {
            before_[at(after)] = before;
        }
    }

    std::int32_t next() {
        while (heads_[lowest_] < 0) {
            ++lowest_;
        }
        const std::int32_t state = heads_[lowest_];
        unlink(state);
        return state;
    }

    void eliminate(std::int32_t i) {
        cost_[at(i)] = kRemoved;
        const std::uint32_t ways = out_.count(i);
        double leaving = endsOf(valuesOf(i));
        for (std::uint32_t w = 0; w < ways; ++w) {
            leaving += out_.chances(i)[w];
        }
        touched_.clear();
        // The lists move as they grow: each entry is read afresh.
        for (std::uint32_t k = 0; k < in_.count(i); ++k) {
            const std::int32_t j = in_.ids(i)[k];
            if (cost_[at(j)] != kRemoved) {
                redirect(j, i, leaving);
                touched_.push_back(j);
            }
        }
        for (std::uint32_t w = 0; w < ways; ++w) {
            const std::int32_t to = out_.ids(i)[w];
            losePredecessor(to);
            touched_.push_back(to);
        }
        out_.release(i);
        in_.release(i);
        for (const std::int32_t t : touched_) {
            if (t != 0 && cost_[at(t)] != kRemoved && costOf(t) != cost_[at(t)]) {
                queue(t);
            }
        }
    }

    // j's move to i becomes moves to i's successors and ends: j's moves and i's (but the one
    // back to j) merged in order of the states they lead to.
    void redirect(std::int32_t j, std::int32_t i, double leaving) {
        const std::uint32_t own = out_.count(j);
        const std::int32_t* ownTo = out_.ids(j);
        const double* ownChance = out_.chances(j);
        const auto skip =
            static_cast<std::uint32_t>(std::lower_bound(ownTo, ownTo + own, i) - ownTo);
        const double factor = ownChance[skip] / leaving;
        const std::uint32_t ways = out_.count(i);
        const std::int32_t* wayTo = out_.ids(i);
        const double* wayChance = out_.chances(i);
        mergedTo_.clear();
        mergedChance_.clear();
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        while (a < own || b < ways) {
            if (a == skip && a < own) {
                ++a;
            } else if (b < ways && wayTo[b] == j) {
                ++b;
            } else if (b == ways || (a < own && ownTo[a] < wayTo[b])) {
                mergedTo_.push_back(ownTo[a]);
                mergedChance_.push_back(ownChance[a]);
                ++a;
            } else if (a == own || wayTo[b] < ownTo[a]) {
                mergedTo_.push_back(wayTo[b]);
                mergedChance_.push_back(factor * wayChance[b]);
                gainPredecessor(wayTo[b], j);
                ++b;
            } else {
                mergedTo_.push_back(ownTo[a]);
                mergedChance_.push_back(ownChance[a] + factor * wayChance[b]);
                ++a;
                ++b;
            }
        }
        const auto count = static_cast<std::uint32_t>(mergedTo_.size());
        out_.reserve(j, count);
        std::copy(mergedTo_.begin(), mergedTo_.end(), out_.ids(j));
        std::copy(mergedChance_.begin(), mergedChance_.end(), out_.chances(j));
        out_.setCount(j, count);
        const double* from = valuesOf(i);
        double* into = valuesOf(j);
        for (std::size_t k = 0; k < columns_; ++k) {
            into[k] += factor * from[k];
        }
    }

    ListArena out_;
    ListArena in_;                          // may hold removed states
    std::pmr::vector<std::uint32_t> live_;  // live predecessors
    std::pmr::vector<std::uint16_t> cost_;
    std::pmr::vector<std::int32_t> before_;  // the neighbours in its cost's bucket
    std::pmr::vector<std::int32_t> after_;
    std::pmr::vector<std::int32_t> heads_;  // a bucket's latest
    std::size_t lowest_ = 0;
    std::array<std::int8_t, kEnds> columnOf_{};  // -1 for an end no move comes to
    std::size_t ends_ = 0;
    std::size_t columns_ = 0;
    std::pmr::vector<double> values_;
    std::pmr::vector<std::int32_t> touched_;
    std::pmr::vector<std::int32_t> mergedTo_;
    std::pmr::vector<double> mergedChance_;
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
    std::variant<Chain, Unsolved> built = buildChain(config, from, bounds, &memory);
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
    StateElimination elimination(chain->moves, chain->stakes, config.unit, p, &memory);
    chain.reset();  // its moves are the elimination's lists now
    std::optional<ExactStakeFigures> figures = elimination.solve();
    if (!figures) {
        return {std::nullopt, "not solved: the chain has no way to end"};
    }
    figures->states = states;
    return {figures, {}};
}

}  // namespace kelvash
