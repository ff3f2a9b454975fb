#include "session_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "fair_wheel.h"
#include "shown_bets.h"

namespace kelvash {

namespace {

// Spins between two updates of the shared count of spins done.
constexpr std::int64_t kProgressBatch = 4096;

// Results that may wait for an earlier session, at least, and for each thread: a session that
// runs long, as a staking session that is never ruined does, holds up no thread until the others
// have done this many.
constexpr std::size_t kLeastWaiting = 1024;
constexpr std::size_t kWaitingPerThread = 4;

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

// The sessions shared out to the threads and their results handed back in order through a ring
// of slots: session k waits in slot k mod the ring's size, and a thread takes session k only
// once the caller has taken every result up to k minus that size.
class SessionPool {
  public:
    SessionPool(const SessionRun& run, unsigned jobs, BankrollBands* bands)
        : run_(run),
          jobs_(jobs),
          bands_(bands),
          slots_(std::max(kLeastWaiting, kWaitingPerThread * jobs)) {}

    void run(const SessionSink& sink, const PoolProgress& progress) {
        std::vector<std::jthread> threads;
        threads.reserve(jobs_);
        try {
            for (unsigned j = 0; j < jobs_; ++j) {
                threads.emplace_back([this] { work(); });
            }
        } catch (const std::system_error& error) {
            const std::size_t started = threads.size();
            stop(nullptr);
            threads.clear();  // joins the threads that started, each after its session
            throw std::system_error(error.code(), "cannot start thread " +
                                                      std::to_string(started + 1) + " of " +
                                                      std::to_string(jobs_));
        }
        try {
            handOver(sink, progress);
        } catch (...) {
            stop(std::current_exception());
        }
        threads.clear();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

  private:
    // On the calling thread: each result in session order, and the progress now and then.
    void handOver(const SessionSink& sink, const PoolProgress& progress) {
        const std::size_t count = run_.sessions;
        const std::int64_t total = run_.spins * static_cast<std::int64_t>(count);
        using Clock = std::chrono::steady_clock;
        Clock::time_point nextReport = Clock::now() + progress.interval;
        const auto report = [&] {
            if (progress.report) {
                progress.report(done_, total);
            }
            nextReport = Clock::now() + progress.interval;
        };
        for (std::size_t k = 0; k < count; ++k) {
            std::unique_lock lock(mutex_);
            std::optional<SessionResult>& slot = slots_[k % slots_.size()];
            while (!ready_.wait_until(lock, nextReport,
                                      [&] { return failure_ || slot.has_value(); })) {
                report();
            }
            if (failure_) {
                return;
            }
            const SessionResult result = *slot;
            slot.reset();
            taken_ = k + 1;
            lock.unlock();
            room_.notify_all();
            sink(result);
            if (Clock::now() >= nextReport) {
                report();
            }
        }
    }

    // On each thread: sessions until there are none left or the run stops.
    void work() {
        // Each thread gathers its own bands; merged, they do not depend on which ran what.
        BankrollBands own;
        try {
            for (;;) {
                std::size_t k = 0;
                {
                    std::unique_lock lock(mutex_);
                    if (stopped_ || next_ >= run_.sessions) {
                        break;
                    }
                    k = next_++;
                    room_.wait(lock, [&] { return stopped_ || k < taken_ + slots_.size(); });
                    if (stopped_) {
                        break;
                    }
                }
                SessionResult result =
                    replayOne(run_, run_.firstSeed + k, done_, bands_ != nullptr ? &own : nullptr);
                const std::lock_guard lock(mutex_);
                slots_[k % slots_.size()] = result;
                if (k == taken_) {
                    ready_.notify_one();
                }
            }
        } catch (...) {
            stop(std::current_exception());
        }
        if (bands_ != nullptr) {
            const std::lock_guard lock(mutex_);
            bands_->merge(own);
        }
    }

    // Ends the run: no session is taken any more; the first failure is kept.
    void stop(std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
            if (!failure_) {
                failure_ = std::move(failure);
            }
        }
        room_.notify_all();
        ready_.notify_all();
    }

    const SessionRun& run_;
    unsigned jobs_;
    BankrollBands* bands_;
    std::atomic<std::int64_t> done_{0};
    std::mutex mutex_;
    std::condition_variable ready_;  // the caller waits for the next result
    std::condition_variable room_;   // a thread waits for its session's slot
    std::vector<std::optional<SessionResult>> slots_;
    std::size_t next_ = 0;   // the next session to take
    std::size_t taken_ = 0;  // results the caller has taken
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace

void replaySessions(const SessionRun& run, const SessionSink& sink, const PoolProgress& progress,
                    BankrollBands* bands) {
    if (run.sessions == 0) {
        return;
    }
    unsigned jobs = run.jobs != 0 ? run.jobs : std::thread::hardware_concurrency();
    jobs = static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, run.sessions));
    SessionPool pool(run, jobs, bands);
    pool.run(sink, progress);
}

}  // namespace kelvash
