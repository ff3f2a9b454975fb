#pragma once
// Many independent sessions of random spins, each on its own engine and fair wheel, over a pool
// of threads.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bankroll_bands.h"
#include "replay_session.h"
#include "replay_summary.h"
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
};

// Told, on the calling thread, how many spins of all the sessions' are done, about once an
// interval while they run.
struct PoolProgress {
    std::chrono::milliseconds interval{100};
    std::function<void(std::int64_t done, std::int64_t total)> report;
};

// The sessions' results in session order: each is stored at its session's place, so that the
// figures do not depend on the threads. An exception in any session stops the others and is
// thrown again here.
// With a staking plan, `bands`, when given, gathers every session's bankroll path.
std::vector<SessionResult> replaySessions(const SessionRun& run, const PoolProgress& progress = {},
                                          BankrollBands* bands = nullptr);

}  // namespace kelvash
