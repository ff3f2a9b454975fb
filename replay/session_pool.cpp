#include "session_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "spin_run.h"

namespace kelvash {

namespace {

// Results that may wait for an earlier session, at least, and for each thread's shares: a
// session that runs long, as a staking session that is never ruined does, holds up no thread
// until the others have done this many.
constexpr std::size_t kLeastWaiting = 1024;
constexpr std::size_t kSharesWaitingPerThread = 4;

// A thread takes its sessions a share at a time, so that short ones (a plan that ends a session
// after a few hundred spins leaves it microseconds) do not meet at the lock one by one: about 32
// shares a thread, of 64 sessions at most.
constexpr std::size_t kSharesPerThread = 32;
constexpr std::size_t kLargestShare = 64;

// Every session's spins done, added up from any thread.
class SharedCount final : public SpinBatches {
  public:
    explicit SharedCount(std::atomic<std::int64_t>& done) : done_(done) {}
    void played(std::int64_t spins) override { done_ += spins; }

  private:
    std::atomic<std::int64_t>& done_;
};

// One session's spins until they run out or its staking session ends; its path joins `bands`.
// `rest` gathers the spins to count as done beyond those `count` was told of.
SessionResult replayOne(const SessionRun& run, std::uint64_t seed, SharedCount& count,
                        std::int64_t& rest, BankrollBands* bands) {
    SpinRun spins(run.options, run.stake, {.bankrollPath = bands != nullptr}, &count, run.fixedBet);
    spins.playRandom(seed, run.spins);
    // A session ended early counts its spins not played as done too.
    rest += run.spins - spins.spins() / kProgressBatch * kProgressBatch;
    SessionResult result;
    result.seed = seed;
    result.spins = spins.spins();
    if (const std::optional<StakeSession>& stake = spins.stake()) {
        result.stake = stake->result();
        if (bands != nullptr) {
            bands->add(stake->path());
        }
    }
    const BetTally& judged = spins.bets().judged();
    result.judgedBets = judged.count();
    result.hits = judged.hits();
    result.longestMissRun = judged.longestMissRun();
    return result;
}

// The sessions shared out to the threads and their results handed over in order through a ring
// of slots: session k waits in slot k mod the ring's size, and a thread takes a share of sessions
// only once every result up to the share's last minus that size has been handed over. The
// thread that finishes the session next in order hands over that one and every one after it
// already there, so that no thread is woken for each session. Threads meet at the lock once a
// share, never on a spin.
class SessionPool {
  public:
    SessionPool(const SessionRun& run, unsigned jobs, const SessionSink& sink, BankrollBands* bands)
        : run_(run),
          jobs_(jobs),
          share_(std::clamp<std::size_t>(run.sessions / (std::size_t{jobs} * kSharesPerThread), 1,
                                         kLargestShare)),
          sink_(sink),
          bands_(bands),
          slots_(std::max(kLeastWaiting, kSharesWaitingPerThread * jobs * share_)) {}

    void run(const PoolProgress& progress) {
        std::vector<std::jthread> threads;
        threads.reserve(jobs_);
        try {
            for (unsigned j = 0; j < jobs_; ++j) {
                const std::lock_guard lock(mutex_);
                threads.emplace_back([this] { work(); });
                ++running_;
            }
        } catch (const std::system_error& error) {
            const std::size_t started = threads.size();
            stop(nullptr);
            threads.clear();  // joins the threads that started, each after its share
            throw std::system_error(error.code(), "cannot start thread " +
                                                      std::to_string(started + 1) + " of " +
                                                      std::to_string(jobs_));
        }
        {
            const std::int64_t total = run_.spins * static_cast<std::int64_t>(run_.sessions);
            std::unique_lock lock(mutex_);
            while (!finished_.wait_for(lock, progress.interval, [&] { return running_ == 0; })) {
                if (progress.report != nullptr) {
                    progress.report->update(done_, total);
                }
            }
        }
        threads.clear();
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

  private:
    // On each thread: shares of sessions until there are none left or the run stops.
    void work() {
        // Each thread gathers its own bands; merged, they do not depend on which ran what.
        BankrollBands own;
        SharedCount count(done_);
        std::vector<SessionResult> results;
        results.reserve(share_);
        try {
            for (;;) {
                std::size_t first = 0;
                std::size_t end = 0;
                {
                    std::unique_lock lock(mutex_);
                    if (stopped_ || next_ >= run_.sessions) {
                        break;
                    }
                    first = next_;
                    end = std::min(run_.sessions, first + share_);
                    next_ = end;
                    room_.wait(lock, [&] { return stopped_ || end <= handed_ + slots_.size(); });
                    if (stopped_) {
                        break;
                    }
                }
                results.clear();
                std::int64_t rest = 0;
                for (std::size_t k = first; k < end; ++k) {
                    results.push_back(replayOne(run_, run_.firstSeed + k, count, rest,
                                                bands_ != nullptr ? &own : nullptr));
                }
                done_ += rest;
                handOver(first, results);
            }
        } catch (...) {
            stop(std::current_exception());
        }
        const std::lock_guard lock(mutex_);
        if (bands_ != nullptr) {
            bands_->merge(own);
        }
        --running_;
        finished_.notify_all();
    }

    // Puts the results of the sessions from `first` on in their slots and, unless another
    // thread is handing over, hands over every result that is next in order, outside the lock.
    void handOver(std::size_t first, const std::vector<SessionResult>& results) {
        std::unique_lock lock(mutex_);
        for (std::size_t i = 0; i < results.size(); ++i) {
            slots_[(first + i) % slots_.size()] = results[i];
        }
        if (handing_) {
            return;  // the thread that is handing over finds them there
        }
        handing_ = true;
        for (std::optional<SessionResult>* slot = &slots_[handed_ % slots_.size()];
             slot->has_value() && !stopped_; slot = &slots_[handed_ % slots_.size()]) {
            const SessionResult next = **slot;
            slot->reset();
            ++handed_;
            lock.unlock();
            sink_(next);
            lock.lock();
        }
        handing_ = false;
        lock.unlock();
        room_.notify_all();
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
    }

    const SessionRun& run_;
    unsigned jobs_;
    std::size_t share_;  // sessions a thread takes at once
    const SessionSink& sink_;
    BankrollBands* bands_;
    std::atomic<std::int64_t> done_{0};
    std::mutex mutex_;
    std::condition_variable room_;      // a thread waits for its share's slots
    std::condition_variable finished_;  // the caller waits for the threads to end
    std::vector<std::optional<SessionResult>> slots_;
    std::size_t next_ = 0;    // the next session to take
    std::size_t handed_ = 0;  // results handed over
    bool handing_ = false;    // a thread is handing results over
    unsigned running_ = 0;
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
    SessionPool pool(run, jobs, sink, bands);
    pool.run(progress);
}

}  // namespace kelvash
