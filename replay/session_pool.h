#pragma once
// Many independent sessions of random spins, each on its own engine and fair wheel, over a pool
// of threads.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "replay_session.h"
#include "replay_summary.h"

namespace kelvash {

struct SessionRun {
    ReplayOptions options;
    std::uint64_t firstSeed = 1;  // session k (from 0) is seeded firstSeed + k
    std::int64_t spins = 0;       // a session
    std::size_t sessions = 0;
    unsigned jobs = 0;  // threads; 0 for one a hardware thread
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
std::vector<SessionResult> replaySessions(const SessionRun& run, const PoolProgress& progress = {});

}  // namespace kelvash
