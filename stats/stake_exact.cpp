#include "stake_exact.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory_resource>
#include <new>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "huge_page_memory.h"

namespace kelvash {

namespace {

// The ends a session comes to, in the order of the columns they take in what a state carries
// while states are eliminated: its chances of leaving for each end that its chain can come to,
// then the bets and the chips it stakes until it leaves.
enum Column : std::size_t { kRuin, kTarget, kStopLoss, kAtLimit };
constexpr std::size_t kEnds = kAtLimit + 1;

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
// apart: the bound's own measure, above what a solve takes (about 100 bytes a state for the
// chains bench/stake_footprint measures), and kept, so that the chains within the bound stay
// the same.
constexpr std::size_t kStateBytes = 320;
// What a plan's state takes besides its copy and its code: the index's node and its links.
constexpr std::size_t kPlanIndexBytes = 64;

std::size_t at(std::int32_t id) {
    return static_cast<std::size_t>(id);
}

// A hint that `at` is about to be read, so that reads of memory far apart overlap. The empty
// statement after it has effects unknown to GCC, which otherwise takes a function that only reads
// and hints for one without effect, and drops the call.
void prefetch(const void* at) {
#if defined(__GNUC__)
    __builtin_prefetch(at);
    asm volatile("" : : "r"(at));
#else
    static_cast<void>(at);
#endif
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
            restart_.push_back(-1);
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

    // The state that the limit starts `id` again at, under `reset`, where `id` does not fit the
    // bankroll: the same at every bankroll, so the rules work it out once.
    std::int32_t restart(std::int32_t id, const StakeRules& rules, std::int64_t bankroll) {
        if (restart_[at(id)] < 0) {
            StakingPlan asked = plans_[at(id)];
            rules.ask(asked, bankroll);
            const std::int32_t first = intern(asked);
            restart_[at(id)] = first;
        }
        return restart_[at(id)];
    }

    // The rules' stake for the plan's state `id` at `bankroll`; a state the limit starts plans
    // again at is left as it is.
    StakeAsk ask(std::int32_t id, const StakeRules& rules, std::int64_t bankroll) {
        return rules.ask(plans_[at(id)], bankroll);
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
    std::vector<std::int32_t> restart_;
    std::string code_;
    std::size_t bytes_ = 0;
};

// The (bankroll, plan state) pairs met, each with where the session goes on from there: open
// addressing with the pair in its slot, since the chain's pairs are looked up twice each, at
// random, and a look-up that went on to a pair held elsewhere would wait on memory twice. Its
// sixteen bytes a slot are not the solve's most: the index is gone before the elimination.
class PairIndex {
  public:
    explicit PairIndex(std::pmr::memory_resource* memory) : slots_(memory) {}

    const Next* find(std::int64_t bankroll, std::int32_t plan) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const Slot& slot = slots_[place(bankroll, plan)];
        return slot.plan < 0 ? nullptr : &slot.next;
    }

    // The pair's next, where `fresh` is put when the pair is not in the index yet.
    Next findOrAdd(std::int64_t bankroll, std::int32_t plan, Next fresh) {
        if (2 * (size_ + 1) > slots_.size()) {
            grow();
        }
        Slot& slot = slots_[place(bankroll, plan)];
        if (slot.plan < 0) {
            slot = {bankroll, plan, fresh};
            ++size_;
        }
        return slot.next;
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
        std::int32_t plan = -1;  // none while the slot is empty
        Next next = Next::to(0);
    };

    std::size_t home(std::int64_t bankroll, std::int32_t plan) const {
        auto h = static_cast<std::uint64_t>(bankroll) * 0x9e3779b97f4a7c15ULL ^
                 static_cast<std::uint64_t>(plan) * 0xc2b2ae3d27d4eb4fULL;
        h ^= h >> 29;
        return h & (slots_.size() - 1);
    }

    std::size_t place(std::int64_t bankroll, std::int32_t plan) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = home(bankroll, plan);; i = (i + 1) & mask) {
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
    std::pmr::vector<std::int64_t> bankrolls(memory);  // a state's
    std::pmr::vector<std::int32_t> planOf(memory);
    std::pmr::vector<char> met(memory);  // the session stands in it, not only after a reset
    std::size_t pairs = 0;
    const auto fitting = [&](std::int64_t bankroll, std::int32_t plan) {
        const auto fresh = static_cast<std::int32_t>(bankrolls.size());
        const std::int32_t state = index.findOrAdd(bankroll, plan, Next::to(fresh)).state();
        if (state == fresh) {
            bankrolls.push_back(bankroll);
            planOf.push_back(plan);
            met.push_back(0);
        }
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
        // Under `reset`, as the plan's first state, which the rules ask again here.
        Next next = Next::ending(SessionEnd::AtLimit);
        if (rules.resets()) {
            const std::int32_t first = plans.restart(plan, rules, bankroll);
            if (plans.ask(first, rules, bankroll).stake != 0) {
                next = Next::to(fitting(bankroll, first));
            }
        }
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

// The sizes of the shortest lists, looked up, since lists are sized at every move.
constexpr std::size_t kShortList = 64;
constexpr std::array<std::uint8_t, kShortList + 1> shortListSizes() {
    std::array<std::uint8_t, kShortList + 1> sizes{};
    std::uint8_t size = 0;
    for (std::size_t entries = 0; entries <= kShortList; ++entries) {
        while (kListCapacities[size] < entries) {
            ++size;
        }
        sizes[entries] = size;
    }
    return sizes;
}
constexpr std::array<std::uint8_t, kShortList + 1> kShortListSizes = shortListSizes();

std::uint8_t listSizeFor(std::uint32_t entries) {
    if (entries <= kShortList) {
        return kShortListSizes[entries];
    }
    return static_cast<std::uint8_t>(
        std::lower_bound(kListCapacities.begin(), kListCapacities.end(), entries) -
        kListCapacities.begin());
}

// Where a list lies in its arena and how many entries it holds.
struct ListHead {
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
};

// What the elimination keeps of a state, in 32 bytes read together: its moves out and its
// predecessors, with the sizes of their rooms; its live predecessors; its cost, and its
// neighbours among the states queued at that cost.
struct StateLists {
    ListHead out;
    ListHead in;  // may hold removed states
    std::uint32_t live = 0;
    std::int32_t before = -1;
    std::int32_t after = -1;
    std::uint16_t cost = 0;
    std::uint8_t outSize = 0;
    std::uint8_t inSize = 0;
};

// A list's entries: `capacity` states, then as many chances when the list has them, as bytes
// read and written whole, since one arena holds both.
class ListEntries {
  public:
    ListEntries(std::byte* room, std::uint32_t capacity) : room_(room), capacity_(capacity) {}

    const std::byte* address() const { return room_; }

    std::int32_t state(std::uint32_t k) const {
        std::int32_t state = 0;
        std::memcpy(&state, room_ + k * sizeof(std::int32_t), sizeof state);
        return state;
    }
    void setState(std::uint32_t k, std::int32_t state) {
        std::memcpy(room_ + k * sizeof(std::int32_t), &state, sizeof state);
    }
    double chance(std::uint32_t k) const {
        double chance = 0.0;
        std::memcpy(&chance, chances() + k * sizeof(double), sizeof chance);
        return chance;
    }
    void setChance(std::uint32_t k, double chance) {
        std::memcpy(chances() + k * sizeof(double), &chance, sizeof chance);
    }

    // The first of entries [first, end) whose state is not below `state`; they are sorted. Its
    // halving takes no branch, since which half it goes on in cannot be foreseen.
    std::uint32_t lowerBound(std::uint32_t first, std::uint32_t end, std::int32_t state) const {
        if (first == end) {
            return first;
        }
        std::uint32_t count = end - first;
        while (count > 1) {
            const std::uint32_t half = count / 2;
            first = this->state(first + half - 1) < state ? first + half : first;
            count -= half;
        }
        return this->state(first) < state ? first + 1 : first;
    }

    // The first `count` entries, from arrays of states and chances.
    void assign(const std::int32_t* states, const double* chances, std::uint32_t count) {
        std::memcpy(room_, states, count * sizeof(std::int32_t));
        std::memcpy(this->chances(), chances, count * sizeof(double));
    }

    // Entries [from, from + count) of a list with chances to `to` on; a run of a few is moved
    // entry by entry, a longer one at once.
    void moveMoves(std::uint32_t from, std::uint32_t count, std::uint32_t to) {
        constexpr std::uint32_t kFew = 4;
        if (count <= kFew) {
            if (to > from) {
                for (std::uint32_t k = count; k > 0; --k) {
                    setState(to + k - 1, state(from + k - 1));
                    setChance(to + k - 1, chance(from + k - 1));
                }
            } else {
                for (std::uint32_t k = 0; k < count; ++k) {
                    setState(to + k, state(from + k));
                    setChance(to + k, chance(from + k));
                }
            }
            return;
        }
        std::memmove(room_ + to * sizeof(std::int32_t), room_ + from * sizeof(std::int32_t),
                     count * sizeof(std::int32_t));
        std::memmove(chances() + to * sizeof(double), chances() + from * sizeof(double),
                     count * sizeof(double));
    }

  private:
    std::byte* chances() const { return room_ + capacity_ * sizeof(std::int32_t); }

    std::byte* room_;
    std::uint32_t capacity_;
};

// Every state's list of one kind (its moves out, with their chances, or its predecessors) in one
// arena, each list's entries together with room to grow to the capacity of its size. A list that
// outgrows its room moves to the arena's end; once the room left behind would do, the arena is
// compacted in place instead of grown, its lists slid down in the order they lie, each in the
// least room that holds it and one more entry. A room left behind is taken first by the next
// list that needs one of its size. So the lists take little more than their entries.
class ListArena {
  public:
    ListArena(std::pmr::vector<StateLists>& states, ListHead StateLists::*head,
              std::uint8_t StateLists::*size, bool withChances, HugePageMemory* memory)
        : states_(states),
          head_(head),
          size_(size),
          entryBytes_(sizeof(std::int32_t) + (withChances ? sizeof(double) : 0)),
          memory_(memory) {}
    ListArena(const ListArena&) = delete;
    ListArena& operator=(const ListArena&) = delete;
    ~ListArena() {
        if (bytes_ != nullptr) {
            memory_->deallocate(bytes_, capacity_ * entryBytes_, kAlignment);
        }
    }

    // Lays out lists of these counts, empty, in the order of the states.
    void layOut(const std::pmr::vector<std::uint32_t>& counts) {
        std::size_t end = 0;
        for (std::size_t s = 0; s < counts.size(); ++s) {
            StateLists& state = states_[s];
            state.*size_ = listSizeFor(counts[s]);
            (state.*head_).offset = static_cast<std::uint32_t>(end);
            end += kListCapacities[state.*size_];
        }
        end_ = static_cast<std::uint32_t>(end);
        resize(end + end / 4 + kSpare);
    }

    // Valid until the next call of reserve for any list.
    ListEntries entries(const StateLists& state) {
        return {bytes_ + std::size_t{(state.*head_).offset} * entryBytes_,
                kListCapacities[state.*size_]};
    }
    // Room for `wanted` entries in the list of states_[s], its entries kept.
    void reserve(std::size_t s, std::uint32_t wanted) {
        if (wanted > kListCapacities[states_[s].*size_]) {
            moveToRoom(s, wanted);
        }
    }

    // Empties the list of `state` and gives back its room.
    void release(StateLists& state) {
        leave(state);
        state.*size_ = 0;
        (state.*head_).count = 0;
    }

  private:
    // A list's chances lie on eight bytes, after as many states as its capacity, which is even.
    static constexpr std::size_t kAlignment = alignof(double);
    // Room to spare at the start, beyond a fourth of the lists'.
    static constexpr std::size_t kSpare = 1024;
    static constexpr std::uint32_t kNoRoom = std::numeric_limits<std::uint32_t>::max();

    // The list to a room that holds `wanted` entries: one left behind, else one at the end.
    void moveToRoom(std::size_t s, std::uint32_t wanted) {
        const std::uint8_t size = listSizeFor(wanted);
        const std::uint32_t room = kListCapacities[size];
        if (free_[size] != kNoRoom) {
            move(states_[s], size, takeFree(size));
            return;
        }
        if (end_ + room > capacity()) {
            // Compacting is worth it when it leaves a good share of the arena free.
            if (loose_ >= capacity() / 4) {
                compact();
            }
            if (end_ + room > capacity()) {
                resize(std::max<std::size_t>(end_ + room, capacity() + capacity() / 2));
            }
        }
        move(states_[s], size, end_);
        end_ += room;
    }

    ListEntries roomAt(std::uint32_t offset, std::uint8_t size) {
        return {bytes_ + std::size_t{offset} * entryBytes_, kListCapacities[size]};
    }

    // The list's entries to the room of `size` at `offset`; its old room is left behind.
    void move(StateLists& state, std::uint8_t size, std::uint32_t offset) {
        const ListEntries from = entries(state);
        ListEntries to = roomAt(offset, size);
        const std::uint32_t count = (state.*head_).count;
        for (std::uint32_t k = 0; k < count; ++k) {
            to.setState(k, from.state(k));
        }
        if (entryBytes_ > sizeof(std::int32_t)) {
            for (std::uint32_t k = 0; k < count; ++k) {
                to.setChance(k, from.chance(k));
            }
        }
        leave(state);
        (state.*head_).offset = offset;
        state.*size_ = size;
    }

    // A room left behind of `size`, taken again.
    std::uint32_t takeFree(std::uint8_t size) {
        const std::uint32_t offset = free_[size];
        free_[size] = static_cast<std::uint32_t>(roomAt(offset, size).state(1));
        loose_ -= kListCapacities[size];
        return offset;
    }

    std::size_t capacity() const { return capacity_; }

    // The room is left behind for a list of its size: its first entry tells how long it is, for
    // compact(), its second where the next room of its size is.
    void leave(const StateLists& state) {
        const std::uint8_t size = state.*size_;
        if (size != 0) {
            const std::uint32_t offset = (state.*head_).offset;
            ListEntries room = roomAt(offset, size);
            room.setState(0, static_cast<std::int32_t>(kListCapacities[size]));
            room.setState(1, static_cast<std::int32_t>(free_[size]));
            free_[size] = offset;
            loose_ += kListCapacities[size];
        }
    }

    // Only the rooms up to the end are kept: the rest is never read before it is written, and
    // is left untouched, so that the memory it takes is not made resident before it is used.
    void resize(std::size_t entries) {
        if (entries > std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();  // more than rooms' offsets tell; no chain within its bounds
        }
        bytes_ = static_cast<std::byte*>(
            bytes_ == nullptr
                ? memory_->allocate(entries * entryBytes_, kAlignment)
                : memory_->grow(bytes_, capacity_ * entryBytes_, entries * entryBytes_,
                                std::size_t{end_} * entryBytes_, kAlignment));
        capacity_ = entries;
    }

    // Each list's first entry is set aside for a mark of its state (negative, where a room left
    // behind holds its length), so that one pass in the order the lists lie slides them down.
    void compact() {
        for (std::size_t s = 0; s < states_.size(); ++s) {
            StateLists& state = states_[s];
            if (state.*size_ != 0) {
                ListEntries list = entries(state);
                (state.*head_).offset = static_cast<std::uint32_t>(list.state(0));
                list.setState(0, -1 - static_cast<std::int32_t>(s));
            }
        }
        std::uint32_t to = 0;
        for (std::uint32_t from = 0; from < end_;) {
            std::byte* room = bytes_ + std::size_t{from} * entryBytes_;
            const std::int32_t mark = ListEntries(room, 0).state(0);
            if (mark >= 0) {
                from += static_cast<std::uint32_t>(mark);
                continue;
            }
            StateLists& state = states_[static_cast<std::size_t>(-1 - mark)];
            const std::uint32_t capacity = kListCapacities[state.*size_];
            ListEntries(room, capacity)
                .setState(0, static_cast<std::int32_t>((state.*head_).offset));
            const std::uint32_t count = (state.*head_).count;
            // Room for one more, so that a list is not moved again at once to grow.
            const std::uint8_t size = std::min(state.*size_, listSizeFor(count + 1));
            std::byte* moved = bytes_ + std::size_t{to} * entryBytes_;
            std::memmove(moved, room, count * sizeof(std::int32_t));
            if (entryBytes_ > sizeof(std::int32_t)) {
                std::memmove(moved + kListCapacities[size] * sizeof(std::int32_t),
                             room + capacity * sizeof(std::int32_t), count * sizeof(double));
            }
            (state.*head_).offset = to;
            state.*size_ = size;
            to += kListCapacities[size];
            from += capacity;
        }
        end_ = to;
        loose_ = 0;
        free_.fill(kNoRoom);
    }

    std::pmr::vector<StateLists>& states_;
    ListHead StateLists::*head_;
    std::uint8_t StateLists::*size_;
    std::size_t entryBytes_;
    HugePageMemory* memory_;
    std::byte* bytes_ = nullptr;
    std::size_t capacity_ = 0;  // entries
    std::uint32_t end_ = 0;     // where the next room is taken when none is left behind
    std::size_t loose_ = 0;     // entries in rooms left behind
    std::array<std::uint32_t, kListSizes> free_ = freeRooms();  // the latest room of each size

    static constexpr std::array<std::uint32_t, kListSizes> freeRooms() {
        std::array<std::uint32_t, kListSizes> rooms{};
        rooms.fill(kNoRoom);
        return rooms;
    }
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
                     std::int64_t unit, double p, HugePageMemory* memory)
        : states_(moves.size(), memory),
          out_(states_, &StateLists::out, &StateLists::outSize, true, memory),
          in_(states_, &StateLists::in, &StateLists::inSize, false, memory),
          heads_(kMaxCost + 1, -1, memory),
          removed_(moves.size() / 64 + 1, 0, memory),
          values_(memory),
          touched_(memory),
          places_(memory),
          mergedStates_(memory),
          mergedChances_(memory) {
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
        for (StateLists& state : states_) {
            state.cost = kUnqueued;
        }
        for (std::size_t i = 1; i < moves.size(); ++i) {
            queue(static_cast<std::int32_t>(i));
        }
    }

    // The figures from the start, but for the count of states, which is the chain's to tell.
    std::optional<ExactStakeFigures> solve() {
        for (std::size_t left = states_.size() - 1; left > 0; --left) {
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
    using StateList = std::pmr::vector<std::int32_t>;

    // A state's cost is its in- times out-going moves, capped: the moves its removal may add.
    static constexpr std::size_t kMaxCost = 1 << 14;
    static constexpr std::uint16_t kRemoved = std::numeric_limits<std::uint16_t>::max();
    static constexpr std::uint16_t kUnqueued = kRemoved - 1;  // the start, kept to the last
    // A place among a state's moves, marked when the move is there already; none for a move
    // that is dropped.
    static constexpr std::uint32_t kKnown = std::uint32_t{1} << 31;
    static constexpr std::uint32_t kNoPlace = std::numeric_limits<std::uint32_t>::max();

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

    StateLists& lists(std::int32_t state) { return states_[at(state)]; }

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
        StateLists& state = lists(from);
        ListEntries moves = out_.entries(state);
        const std::uint32_t count = state.out.count;
        if (count == 1 && moves.state(0) == to) {
            moves.setChance(0, moves.chance(0) + chance);
            return;
        }
        std::uint32_t place = count;
        if (count == 1 && moves.state(0) > to) {
            moves.setState(1, moves.state(0));
            moves.setChance(1, moves.chance(0));
            place = 0;
        }
        moves.setState(place, to);
        moves.setChance(place, chance);
        state.out.count = count + 1;
        gainPredecessor(to, from);
    }

    void gainPredecessor(std::int32_t to, std::int32_t predecessor) {
        if (const StateLists& full = lists(to); full.in.count == kListCapacities[full.inSize] &&
                                                4 * (full.in.count - full.live) >= full.in.count) {
            dropRemoved(to);
        }
        const std::uint32_t count = lists(to).in.count;
        in_.reserve(at(to), count + 1);
        StateLists& state = lists(to);
        in_.entries(state).setState(count, predecessor);
        state.in.count = count + 1;
        ++state.live;
    }

    // A list of predecessors keeps those removed until they outnumber the live ones, since a
    // state that many removals lead through gathers hundreds, or until it would have to move to
    // grow with a fourth of it removed; the live ones keep their order, which decides the order
    // of removals.
    void losePredecessor(std::int32_t state) {
        StateLists& lists = this->lists(state);
        --lists.live;
        if (lists.in.count > 16 && lists.in.count > 2 * lists.live) {
            dropRemoved(state);
        }
    }

    void dropRemoved(std::int32_t state) {
        StateLists& lists = this->lists(state);
        ListEntries ids = in_.entries(lists);
        std::uint32_t kept = 0;
        for (std::uint32_t k = 0; k < lists.in.count; ++k) {
            const std::int32_t id = ids.state(k);
            if (!isRemoved(id)) {
                ids.setState(kept++, id);
            }
        }
        lists.in.count = kept;
    }

    // Told by a bit a state, since lists of predecessors are looked through for those removed:
    // the bits of a million states lie in a cache of the processor, their records do not.
    bool isRemoved(std::int32_t state) const {
        return ((removed_[at(state) / 64] >> (at(state) % 64)) & 1U) != 0;
    }

    static std::uint16_t costOf(const StateLists& state) {
        return static_cast<std::uint16_t>(
            std::min<std::uint64_t>(kMaxCost, std::uint64_t{state.live} * state.out.count));
    }

    // Every state but the start is in the bucket of its cost, latest first.
    void queue(std::int32_t id) {
        StateLists& state = lists(id);
        if (state.cost != kUnqueued) {
            unlink(state);
        }
        const std::uint16_t cost = costOf(state);
        state.cost = cost;
        const std::int32_t head = heads_[cost];
        state.after = head;
        state.before = -1;
        if (head >= 0) {
            lists(head).before = id;
        }
        heads_[cost] = id;
        lowest_ = std::min<std::size_t>(lowest_, cost);
    }

    void unlink(const StateLists& state) {
        (state.before >= 0 ? lists(state.before).after : heads_[state.cost]) = state.after;
        if (state.after >= 0) {
            lists(state.after).before = state.before;
        }
    }

    std::int32_t next() {
        while (heads_[lowest_] < 0) {
            ++lowest_;
        }
        const std::int32_t id = heads_[lowest_];
        unlink(lists(id));
        return id;
    }

    // What a removal reads besides the state itself: its neighbours, then their lists that it
    // changes, each set asked for at once.
    void prefetchAround(std::int32_t i) {
        const StateLists& removed = lists(i);
        const ListEntries ins = in_.entries(removed);
        const ListEntries outs = out_.entries(removed);
        prefetch(ins.address());
        prefetch(outs.address());
        prefetch(valuesOf(i));
        for (std::uint32_t k = 0; k < removed.in.count; ++k) {
            prefetch(&lists(ins.state(k)));
        }
        for (std::uint32_t w = 0; w < removed.out.count; ++w) {
            prefetch(&lists(outs.state(w)));
        }
        for (std::uint32_t k = 0; k < removed.in.count; ++k) {
            const std::int32_t j = ins.state(k);
            prefetch(valuesOf(j));
            prefetch(out_.entries(lists(j)).address());
        }
        for (std::uint32_t w = 0; w < removed.out.count; ++w) {
            const StateLists& to = lists(outs.state(w));
            prefetch(in_.entries(to).address());
            prefetch(to.before >= 0 ? &lists(to.before) : nullptr);
            prefetch(to.after >= 0 ? &lists(to.after) : nullptr);
        }
    }

    void eliminate(std::int32_t i) {
        prefetchAround(i);
        StateLists& removed = lists(i);
        removed.cost = kRemoved;
        removed_[at(i) / 64] |= std::uint64_t{1} << (at(i) % 64);
        const std::uint32_t ways = removed.out.count;
        double leaving = endsOf(valuesOf(i));
        {
            const ListEntries moves = out_.entries(removed);
            for (std::uint32_t w = 0; w < ways; ++w) {
                leaving += moves.chance(w);
            }
        }
        touched_.clear();
        // The lists move as they grow: each is found afresh.
        for (std::uint32_t k = 0; k < lists(i).in.count; ++k) {
            const std::int32_t j = in_.entries(lists(i)).state(k);
            if (!isRemoved(j)) {
                redirect(j, i, leaving);
                touched_.push_back(j);
            }
        }
        for (std::uint32_t w = 0; w < ways; ++w) {
            const std::int32_t to = out_.entries(lists(i)).state(w);
            losePredecessor(to);
            touched_.push_back(to);
        }
        out_.release(lists(i));
        in_.release(lists(i));
        for (const std::int32_t t : touched_) {
            const StateLists& state = lists(t);
            if (t != 0 && state.cost != kRemoved && costOf(state) != state.cost) {
                queue(t);
            }
        }
    }

    // j's move to i becomes moves to i's successors and ends: i's moves (but the one back to j)
    // merged into j's in order of the states they lead to. A few of i's moves among many of j's
    // are each placed by a binary search; else the two lists are merged in one pass.
    void redirect(std::int32_t j, std::int32_t i, double leaving) {
        const std::uint32_t own = lists(j).out.count;
        const std::uint32_t ways = lists(i).out.count;
        const ListEntries ownMoves = out_.entries(lists(j));
        const std::uint32_t skip = ownMoves.lowerBound(0, own, i);
        const double factor = ownMoves.chance(skip) / leaving;
        if (ways * static_cast<std::uint32_t>(std::bit_width(own)) < own + ways) {
            placeEach(j, i, skip, factor);
        } else {
            mergeAll(j, i, skip, factor);
        }
        const double* from = valuesOf(i);
        double* into = valuesOf(j);
        for (std::size_t k = 0; k < columns_; ++k) {
            into[k] += factor * from[k];
        }
    }

    // j's moves before its move to i, and after it, merged each with i's moves on the same side
    // of i, so that the move to i needs no test of its own.
    void mergeAll(std::int32_t j, std::int32_t i, std::uint32_t skip, double factor) {
        const std::uint32_t own = lists(j).out.count;
        const std::uint32_t ways = lists(i).out.count;
        const ListEntries ownMoves = out_.entries(lists(j));
        const ListEntries wayMoves = out_.entries(lists(i));
        if (mergedStates_.size() < own + ways) {
            mergedStates_.resize(own + ways);
            mergedChances_.resize(own + ways);
        }
        std::int32_t* states = mergedStates_.data();
        double* chances = mergedChances_.data();
        std::uint32_t count = 0;
        const auto merge = [&](std::uint32_t a, std::uint32_t ownEnd, std::uint32_t b,
                               std::uint32_t wayEnd) {
            while (a < ownEnd && b < wayEnd) {
                const std::int32_t ownTo = ownMoves.state(a);
                const std::int32_t wayTo = wayMoves.state(b);
                if (wayTo == j) {
                    ++b;
                } else if (ownTo < wayTo) {
                    states[count] = ownTo;
                    chances[count++] = ownMoves.chance(a++);
                } else if (wayTo < ownTo) {
                    states[count] = wayTo;
                    chances[count++] = factor * wayMoves.chance(b++);
                    gainPredecessor(wayTo, j);
                } else {
                    states[count] = ownTo;
                    chances[count++] = ownMoves.chance(a++) + factor * wayMoves.chance(b++);
                }
            }
            for (; a < ownEnd; ++a) {
                states[count] = ownMoves.state(a);
                chances[count++] = ownMoves.chance(a);
            }
            for (; b < wayEnd; ++b) {
                const std::int32_t wayTo = wayMoves.state(b);
                if (wayTo != j) {
                    states[count] = wayTo;
                    chances[count++] = factor * wayMoves.chance(b);
                    gainPredecessor(wayTo, j);
                }
            }
        };
        const std::uint32_t split = wayMoves.lowerBound(0, ways, i);
        merge(0, skip, 0, split);
        merge(skip + 1, own, split, ways);
        out_.reserve(at(j), count);
        out_.entries(lists(j)).assign(states, chances, count);
        lists(j).out.count = count;
    }

    // From the last, j's moves after where each of i's goes are moved up at once to make room.
    void placeEach(std::int32_t j, std::int32_t i, std::uint32_t skip, double factor) {
        const std::uint32_t own = lists(j).out.count;
        const std::uint32_t ways = lists(i).out.count;
        ListEntries ownMoves = out_.entries(lists(j));
        ListEntries wayMoves = out_.entries(lists(i));
        // Each of i's moves' place among j's once the move to i is gone, less one when the move
        // is j's already; none for the move back to j.
        places_.clear();
        std::uint32_t added = 0;
        for (std::uint32_t b = 0, from = 0; b < ways; ++b) {
            const std::int32_t to = wayMoves.state(b);
            from = ownMoves.lowerBound(from, own, to);
            const std::uint32_t place = from > skip ? from - 1 : from;
            const bool known = from < own && ownMoves.state(from) == to;
            added += to != j && !known ? 1 : 0;
            places_.push_back(to == j ? kNoPlace : known ? place | kKnown : place);
        }
        const std::uint32_t count = own - 1 + added;
        out_.reserve(at(j), count);
        ownMoves = out_.entries(lists(j));
        wayMoves = out_.entries(lists(i));
        ownMoves.moveMoves(skip + 1, own - 1 - skip, skip);
        // j's moves [0, a) are yet to place, `shift` places below where they end up.
        std::uint32_t a = own - 1;
        std::uint32_t shift = added;
        for (std::uint32_t b = ways; b > 0; --b) {
            const std::uint32_t found = places_[b - 1];
            if (found == kNoPlace) {
                continue;
            }
            const std::uint32_t place = found & ~kKnown;
            const bool known = (found & kKnown) != 0;
            const std::uint32_t above = known ? place + 1 : place;
            if (shift > 0) {
                ownMoves.moveMoves(above, a - above, above + shift);
            }
            a = place;
            const double chance = factor * wayMoves.chance(b - 1);
            if (known) {
                if (shift > 0) {
                    ownMoves.moveMoves(place, 1, place + shift);
                }
                ownMoves.setChance(place + shift, ownMoves.chance(place + shift) + chance);
            } else {
                --shift;
                const std::int32_t to = wayMoves.state(b - 1);
                ownMoves.setState(place + shift, to);
                ownMoves.setChance(place + shift, chance);
                gainPredecessor(to, j);
            }
        }
        lists(j).out.count = count;
    }

    std::pmr::vector<StateLists> states_;
    ListArena out_;
    ListArena in_;
    std::pmr::vector<std::int32_t> heads_;  // a bucket's latest
    std::pmr::vector<std::uint64_t> removed_;
    std::size_t lowest_ = 0;
    std::array<std::int8_t, kEnds> columnOf_{};  // -1 for an end no move comes to
    std::size_t ends_ = 0;
    std::size_t columns_ = 0;
    std::pmr::vector<double> values_;
    StateList touched_;
    std::pmr::vector<std::uint32_t> places_;
    std::pmr::vector<std::int32_t> mergedStates_;
    std::pmr::vector<double> mergedChances_;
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
