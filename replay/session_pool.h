#pragma once
// Many independent sessions of random spins, each on its own engine and fair wheel, over a pool
// of threads.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "bankroll_bands.h"
#include "replay_session.h"
#include "replay_summary.h"
#include "run_progress.h"
#include "stake_session.h"

namespace kelvash {

struct SessionRun {
    ReplayOptions options;
    std::uint64_t firstSeed = 1;  // session k (from 0) is seeded firstSeed + k
    std::int64_t spins = 0;       // a session
    std::size_t sessions = 0;
    unsigned jobs = 0;  // threads; 0 for one a hardware thread
    // Each session's bets placed staked by this plan; a session ends with its staking session.
    std::optional<StakeConfig> stake;
    // Every spin a bet on this, in place of the window's picks.
    std::optional<BetCode> fixedBet;
};

// Told, on the calling thread, how many spins of all the sessions' are done, about once an
// interval while they run.
struct PoolProgress {
    std::chrono::milliseconds interval{100};
    RunProgress* report = nullptr;
};

// Each session's result, handed over in session order, one at a time, from whichever thread
// ran it.
using SessionSink = std::function<void(const SessionResult&)>;

// Replays the sessions over a pool of threads and hands each result to `sink` as soon as it and
// every session before it are done. Only a bounded number of results wait for their turn, so the
// memory does not grow with the sessions, and the order does not depend on the threads.
// `progress` is told on the calling thread. With a staking plan, `bands`, when given, gathers
// every session's bankroll path. The caller keeps spins times sessions within 64 bits.
// An exception in any session or in `sink` stops the others and is thrown again here; a thread
// that cannot be started throws std::system_error, saying which, once the others have stopped.
void replaySessions(const SessionRun& run, const SessionSink& sink,
                    const PoolProgress& progress = {}, BankrollBands* bands = nullptr);

}  // namespace kelvash
