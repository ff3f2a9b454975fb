#include "session_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "fair_wheel.h"
#include "shown_bets.h"

namespace kelvash {

namespace {

// Spins between two updates of the shared count of spins done.
constexpr std::int64_t kProgressBatch = 4096;

// One session's spins until they run out or its staking session ends; its path joins `bands`.
SessionResult replayOne(const SessionRun& run, std::uint64_t seed, std::atomic<std::int64_t>& done,
                        BankrollBands* bands) {
    ReplaySession session(run.options);
    FairWheel wheel(seed);
    ShownBets bets;
    std::optional<StakeSession> stake;
    if (run.stake) {
        stake.emplace(*run.stake);
    }
    std::int64_t played = 0;
    while (played < run.spins && !(stake && stake->over())) {
        const std::optional<bool> settled = bets.add(session.spin(wheel.next()));
        if (stake && settled) {
            stake->bet(*settled);
        }
        if (++played % kProgressBatch == 0) {
            done += kProgressBatch;
        }
    }
    // A session ended early counts its spins not played as done too.
    done += run.spins - played / kProgressBatch * kProgressBatch;
    SessionResult result;
    result.seed = seed;
    result.spins = played;
    if (stake) {
        result.stake = stake->result();
        if (bands != nullptr) {
            bands->add(stake->path());
        }
    }
    result.judgedBets = bets.judged().count();
    result.hits = bets.judged().hits();
    result.longestMissRun = bets.judged().longestMissRun();
    return result;
}

}  // namespace

std::vector<SessionResult> replaySessions(const SessionRun& run, const PoolProgress& progress,
                                          BankrollBands* bands) {
    const std::size_t count = run.sessions;
    std::vector<SessionResult> results(count);
    if (count == 0) {
        return results;
    }
    unsigned jobs = run.jobs != 0 ? run.jobs : std::thread::hardware_concurrency();
    jobs = static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, count));

    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = jobs;
    std::exception_ptr failure;
    const auto work = [&] {
        // Each thread gathers its own bands; merged, they do not depend on which ran what.
        BankrollBands own;
        try {
            for (std::size_t k = next++; k < count; k = next++) {
                results[k] =
                    replayOne(run, run.firstSeed + k, done, bands != nullptr ? &own : nullptr);
            }
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            next = count;
        }
        const std::lock_guard lock(mutex);
        if (bands != nullptr) {
            bands->merge(own);
        }
        --running;
        finished.notify_all();
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(jobs);
        for (unsigned j = 0; j < jobs; ++j) {
            threads.emplace_back(work);
        }
        std::unique_lock lock(mutex);
        const std::int64_t total = run.spins * static_cast<std::int64_t>(count);
        while (!finished.wait_for(lock, progress.interval, [&] { return running == 0; })) {
            if (progress.report) {
                progress.report(done, total);
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return results;
}

}  // namespace kelvash
