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

SessionResult replayOne(const ReplayOptions& options, std::uint64_t seed, std::int64_t spins,
                        std::atomic<std::int64_t>& done) {
    ReplaySession session(options);
    FairWheel wheel(seed);
    ShownBets bets;
    for (std::int64_t i = 1; i <= spins; ++i) {
        bets.add(session.spin(wheel.next()));
        if (i % kProgressBatch == 0) {
            done += kProgressBatch;
        }
    }
    done += spins % kProgressBatch;
    SessionResult result;
    result.seed = seed;
    result.spins = spins;
    result.judgedBets = bets.judged().count();
    result.hits = bets.judged().hits();
    result.longestMissRun = bets.judged().longestMissRun();
    return result;
}

}  // namespace

std::vector<SessionResult> replaySessions(const SessionRun& run, const PoolProgress& progress) {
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
        try {
            for (std::size_t k = next++; k < count; k = next++) {
                results[k] = replayOne(run.options, run.firstSeed + k, run.spins, done);
            }
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            next = count;
        }
        const std::lock_guard lock(mutex);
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
