// The pool of threads that replays many sessions: results in session order whatever the
// threads, nothing kept for sessions not yet handed over, and a run that ends with its reason
// when a session, the receiver or a thread fails.

#include "session_pool.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace kelvash {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

SessionRun sessions(std::size_t count, std::int64_t spins, unsigned jobs) {
    SessionRun run;
    run.firstSeed = 7;
    run.spins = spins;
    run.sessions = count;
    run.jobs = jobs;
    return run;
}

std::vector<SessionResult> everyResult(const SessionRun& run) {
    std::vector<SessionResult> results;
    replaySessions(run, [&](const SessionResult& r) { results.push_back(r); });
    return results;
}

// More sessions than wait at once, so that the ring of results goes round several times.
TEST(SessionPool, HandsOverInSessionOrderWhateverTheThreads) {
    const std::vector<SessionResult> alone = everyResult(sessions(3000, 9, 1));
    ASSERT_EQ(alone.size(), 3000u);
    for (std::size_t k = 0; k < alone.size(); ++k) {
        ASSERT_EQ(alone[k].seed, 7 + k);
        ASSERT_EQ(alone[k].spins, 9);
    }
    for (const unsigned jobs : {2u, 5u}) {
        SCOPED_TRACE(jobs);
        const std::vector<SessionResult> shared = everyResult(sessions(3000, 9, jobs));
        ASSERT_EQ(shared.size(), alone.size());
        for (std::size_t k = 0; k < alone.size(); ++k) {
            ASSERT_EQ(shared[k].seed, alone[k].seed);
            ASSERT_EQ(shared[k].judgedBets, alone[k].judgedBets);
            ASSERT_EQ(shared[k].hits, alone[k].hits);
            ASSERT_EQ(shared[k].longestMissRun, alone[k].longestMissRun);
        }
    }
}

struct Enough {};

// A trillion sessions asked for: the first are handed over at once, with nothing made for the
// others, and a receiver that has had enough ends the run with its own exception.
TEST(SessionPool, KeepsNothingForSessionsToCome) {
    std::int64_t taken = 0;
    const auto takeSome = [&](const SessionResult& result) {
        EXPECT_EQ(result.seed, 7 + static_cast<std::uint64_t>(taken));
        if (++taken == 2500) {
            throw Enough{};
        }
    };
    EXPECT_THROW(replaySessions(sessions(1'000'000'000'000, 3, 2), takeSome), Enough);
    EXPECT_EQ(taken, 2500);
}

TEST(SessionPool, ASessionsFailureEndsTheRun) {
    SessionRun run = sessions(5000, 5, 3);
    run.options.mode = 3;
    std::int64_t taken = 0;
    EXPECT_THROW(replaySessions(run, [&](const SessionResult&) { ++taken; }),
                 std::invalid_argument);
    EXPECT_EQ(taken, 0);
}

// The address space this process has mapped.
rlim_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Under a cap on the address space that leaves room for a few threads' stacks and no more.
[[noreturn]] void startThreadsBeyondTheCap() {
    const rlimit cap{mappedBytes() + (rlim_t{128} << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &cap) != 0) {
        std::fputs("no cap on the address space\n", stderr);
        std::exit(2);
    }
    try {
        replaySessions(sessions(100'000, 1, 4096), [](const SessionResult&) {});
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::exit(0);
    }
    std::exit(1);
}

TEST(SessionPoolDeathTest, AThreadThatCannotStartEndsTheRunSayingWhich) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers map more address space than any cap leaves";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startThreadsBeyondTheCap(), testing::ExitedWithCode(0),
                "cannot start thread [0-9]+ of 4096: ");
}

}  // namespace
}  // namespace kelvash
