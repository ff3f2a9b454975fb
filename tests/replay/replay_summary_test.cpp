// The summaries of a run, of a session record and of many sessions, against values worked out
// by hand.

#include "replay_summary.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace kelvash {
namespace {

TEST(ReplaySummary, DescribesTheInput) {
    ReplayInput logs;
    logs.logs = {"monday.txt", "tuesday.txt"};
    EXPECT_EQ(describeInput(logs), "monday.txt, tuesday.txt");
    logs.logs = {std::string(kStandardInput), "tuesday.txt"};
    EXPECT_EQ(describeInput(logs), "standard input, tuesday.txt");
    ReplayInput random;
    random.randomSpins = 1000;
    random.seed = 7;
    EXPECT_EQ(describeInput(random), "1000 random spins, seed 7");
    random.sessions = 50;
    EXPECT_EQ(describeInput(random), "50 sessions of 1000 random spins, seeds 7 to 56");
    EXPECT_EQ(describeInput(random, SessionSpins::UpTo),
              "50 sessions of up to 1000 random spins, seeds 7 to 56");
    // One of each is said as one.
    random.sessions = 1;
    EXPECT_EQ(describeInput(random, SessionSpins::UpTo),
              "1 session of up to 1000 random spins, seed 7");
    random.randomSpins = 1;
    EXPECT_EQ(describeInput(random), "1 session of 1 random spin, seed 7");
    random.sessions.reset();
    EXPECT_EQ(describeInput(random), "1 random spin, seed 7");
}

// Eight rows of a session record worked by hand, one unit on each judged shown bet:
//   1  17 none       no bet lit
//   2  22 Even  won  hit                    misses in a row 0
//   3   4 Odd   lost miss                   1
//   4   9 Red        lit, judged by nothing 1 (no judgement breaks no run)
//   5   0 Black lost miss                   2
//   6   8 1-18  won  hit                    0
//   7  30 none       no bet lit
//   8  25 19-36 won  hit                    0
// Spins 8; bets shown 6 (rows 2-6 and 8); judged 5 (rows 2, 3, 5, 6, 8), 3 of them hits, so
// net +1; the longest miss run is 2 (rows 3 and 5).
TEST(ReplaySummary, FromASmallHandCheckedRecord) {
    const std::vector<AsPlayedSpin> rows{
        {"2026-12-15 17:06:11", 17, kNoBet, std::nullopt, std::nullopt},
        {"2026-12-15 17:06:30", 22, kBetEven, true, std::nullopt},
        {"2026-12-15 17:06:49", 4, kBetOdd, false, std::nullopt},
        {"2026-12-15 17:07:08", 9, kBetRed, std::nullopt, std::nullopt},
        {"2026-12-15 17:07:27", 0, kBetBlack, false, std::nullopt},
        {"2026-12-15 17:07:46", 8, kBet_1_18, true, std::nullopt},
        {"2026-12-15 17:08:05", 30, kNoBet, std::nullopt, std::nullopt},
        {"2026-12-15 17:08:24", 25, kBet_19_36, true, std::nullopt}};
    ReplayInput input;
    input.logs = {"monday-as-played.csv"};
    const RunSummary summary = summarizeAsPlayed(input, rows);
    EXPECT_EQ(summary.input.logs, input.logs);
    EXPECT_EQ(summary.spins, 8);
    EXPECT_EQ(summary.shown, 6);
    EXPECT_EQ(summary.judged.bets, 5);
    EXPECT_EQ(summary.judged.hits, 3);
    EXPECT_EQ(summary.judged.net(), 1);
    EXPECT_EQ(summary.longestMissRun, 2);
    EXPECT_EQ(summary.judgedSpins, 5) << "a record keeps no judgement but of its lit bets";
}

// Three sessions: 6 of 10 (net +2), 5 of 12 (-2), 4 of 11 (-3).
TEST(ReplaySummary, SessionsSetTheirNetsBesideChance) {
    std::vector<SessionResult> results(3);
    results[0] = {1, 40, 10, 6, 2, std::nullopt};
    results[1] = {2, 40, 12, 5, 4, std::nullopt};
    results[2] = {3, 40, 11, 4, 3, std::nullopt};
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
