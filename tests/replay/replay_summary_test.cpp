// The summaries of a run and of many sessions, against values worked out by hand.

#include "replay_summary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kelvash {
namespace {

TEST(ReplaySummary, DescribesTheInput) {
    ReplayInput logs;
    logs.logs = {"monday.txt", "tuesday.txt"};
    EXPECT_EQ(describeInput(logs), "monday.txt, tuesday.txt");
    ReplayInput random;
    random.randomSpins = 1000;
    random.seed = 7;
    EXPECT_EQ(describeInput(random), "1000 random spins, seed 7");
    random.sessions = 50;
    EXPECT_EQ(describeInput(random), "50 sessions of 1000 random spins, seeds 7 to 56");
}

// Three sessions: 6 of 10 (net +2), 5 of 12 (-2), 4 of 11 (-3).
TEST(ReplaySummary, SessionsSetTheirNetsBesideChance) {
    std::vector<SessionResult> results(3);
    results[0] = {1, 40, 10, 6, 2};
    results[1] = {2, 40, 12, 5, 4};
    results[2] = {3, 40, 11, 4, 3};
    ReplayInput input;
    input.randomSpins = 40;
    input.sessions = 3;
    const SessionsSummary summary = summarizeSessions(input, results);
    EXPECT_EQ(summary.spins, 120);
    EXPECT_EQ(summary.pooled.bets, 33);
    EXPECT_EQ(summary.pooled.hits, 15);
    EXPECT_EQ(summary.longestMissRun, 4);
    EXPECT_DOUBLE_EQ(summary.meanBets, 11.0);
    EXPECT_EQ(summary.chanceBets, 11);
    EXPECT_DOUBLE_EQ(summary.observed.mean, -1.0);
    // Of three sorted nets -3 -2 +2: ranks ceil(0.15) = 1, ceil(1.5) = 2, ceil(2.85) = 3.
    EXPECT_EQ(summary.observed.p5, -3);
    EXPECT_EQ(summary.observed.p50, -2);
    EXPECT_EQ(summary.observed.p95, 2);
    EXPECT_DOUBLE_EQ(summary.observed.ahead, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(summary.chance.mean, -11.0 / 37.0);

    EXPECT_THROW(summarizeSessions(input, {}), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
