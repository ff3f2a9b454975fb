// The summary's figures and the sentence they choose, against values worked out by hand.

#include "summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvash {
namespace {

// One row of the table below: a count of hits out of bets and the verdict it must give. The label
// ends up in the test's name, so it has to be unique and hold only letters, digits or underscores.
struct VerdictCase {
    std::string label;
    std::int64_t hits;
    std::int64_t bets;
    Verdict verdict;
};

class ChoosesTheVerdict : public testing::TestWithParam<VerdictCase> {};

// Over 1000 bets chance gives 486.49 hits with a standard deviation of
// sqrt(1000 18/37 19/37) = 15.806: 455 and 518 hits lie just outside 1.96 of them, 456 and 517
// just inside.
TEST_P(ChoosesTheVerdict, FromTheWilsonInterval) {
    const VerdictCase& c = GetParam();
    const HitFigures f = hitFigures(c.hits, c.bets);
    EXPECT_EQ(f.verdict, c.verdict);
    // Each hit gains one unit and each miss loses one, so the net is hits - (bets - hits): 455 of
    // 1000 gives -90.
    EXPECT_EQ(f.net(), 2 * c.hits - c.bets);
}

// The small samples test the interval far from its middle: for 10 of 10 its lower end is 10 / (10
// + 1.96²) = 0.72, still above 18/37, and for 0 of 10 its upper end is 0.28, below it.
INSTANTIATE_TEST_SUITE_P(Summary, ChoosesTheVerdict,
                         testing::Values(VerdictCase{"NoBets", 0, 0, Verdict::NothingToJudge},
                                         VerdictCase{"OneInTwo", 1, 2, Verdict::Chance},
                                         VerdictCase{"JustBelow", 455, 1000, Verdict::BelowChance},
                                         VerdictCase{"LowInside", 456, 1000, Verdict::Chance},
                                         VerdictCase{"HighInside", 517, 1000, Verdict::Chance},
                                         VerdictCase{"JustAbove", 518, 1000, Verdict::AboveChance},
                                         VerdictCase{"NoHitOfTen", 0, 10, Verdict::BelowChance},
                                         VerdictCase{"AllOfTen", 10, 10, Verdict::AboveChance}),
                         [](const testing::TestParamInfo<VerdictCase>& tested) {
                             return tested.param.label;
                         });

// The Wilson interval inverts the score test, so either way of asking gives the same answer.
TEST(Summary, WilsonAndZScoreAgree) {
    // Starts at one bet, since with none the z-score is empty and must not be dereferenced.
    for (std::int64_t bets = 1; bets <= 400; ++bets) {
        for (std::int64_t hits = 0; hits <= bets; ++hits) {
            const HitFigures f = hitFigures(hits, bets);
            const bool inside = std::abs(*f.zScore) < kZ95;
            ASSERT_EQ(f.verdict == Verdict::Chance, inside) << hits << " of " << bets;
        }
    }
}

// With no bets there is nothing to divide by, so the ratios stay empty rather than zero, while the
// expected net is a plain 0.
TEST(Summary, NothingToJudgeHasNoRate) {
    const HitFigures f = hitFigures(0, 0);
    EXPECT_FALSE(f.rate);
    EXPECT_FALSE(f.interval);
    EXPECT_FALSE(f.zScore);
    EXPECT_EQ(f.expected.mean, 0.0);
    EXPECT_NE(meaning(f.verdict).find("nothing to judge"), std::string_view::npos);
}

TEST(Summary, DescribesTheInput) {
    ReplayInput logs;
    logs.logs = {"monday.txt", "tuesday.txt"};
    EXPECT_EQ(describeInput(logs), "monday.txt, tuesday.txt");
    ReplayInput random;
    random.randomSpins = 1000;
    random.seed = 7;
    EXPECT_EQ(describeInput(random), "1000 random spins, seed 7");
    // Sessions take consecutive seeds, both ends named: 7 + 50 - 1 = 56.
    random.sessions = 50;
    EXPECT_EQ(describeInput(random), "50 sessions of 1000 random spins, seeds 7 to 56");
}

// Three sessions: 6 of 10 (net +2), 5 of 12 (-2), 4 of 11 (-3).
TEST(Summary, SessionsSetTheirNetsBesideChance) {
    // The last four values are spins, bets, hits and the longest run of misses.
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
    // The largest of 2, 4 and 3; runs are not added up across sessions as spins, bets and hits
    // are.
    EXPECT_EQ(summary.longestMissRun, 4);
    EXPECT_DOUBLE_EQ(summary.meanBets, 11.0);
    EXPECT_EQ(summary.chanceBets, 11);
    EXPECT_DOUBLE_EQ(summary.observed.mean, -1.0);
    // Of three sorted nets -3 -2 +2: ranks ceil(0.15) = 1, ceil(1.5) = 2, ceil(2.85) = 3.
    EXPECT_EQ(summary.observed.p5, -3);
    EXPECT_EQ(summary.observed.p50, -2);
    EXPECT_EQ(summary.observed.p95, 2);
    // Only the net of +2 is above zero.
    EXPECT_DOUBLE_EQ(summary.observed.ahead, 1.0 / 3.0);
    // A bet at chance nets 2 * 18/37 - 1 = -1/37 on average, here over 11 bets.
    EXPECT_DOUBLE_EQ(summary.chance.mean, -11.0 / 37.0);

    std::ostringstream text;
    writeText(text, summary);
    EXPECT_NE(text.str().find("over 11 bets"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("  sessions ahead"), std::string::npos);

    // No sessions means no mean or percentile to take, so an empty list is refused.
    EXPECT_THROW(summarizeSessions(input, {}), std::invalid_argument);
}

TEST(Summary, CsvCommentsPrefixEveryLine) {
    RunSummary summary;
    summary.input.logs = {"a.txt"};
    summary.judged = hitFigures(3, 4);
    std::ostringstream csv;
    writeText(csv, summary, "# ");
    std::istringstream lines(csv.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // Searching back from position 0 can match only at the line's start.
        EXPECT_EQ(line.rfind("# ", 0), 0u) << line;
    }
    // Without this, empty output would pass, as the loop would check nothing.
    EXPECT_GT(count, 10);
}

}  // namespace
}  // namespace kelvash
