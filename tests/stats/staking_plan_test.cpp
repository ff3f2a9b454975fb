// Every plan's stakes over one short run of wins and losses, worked out by hand from the plan's
// rule, asked of the plan alone and of a session that places them at U = 2.

#include "staking_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "stake_session.h"

namespace kelvash {
namespace {

// Lost, lost, won, lost, lost, lost, won, won, won, lost, won, won.
constexpr std::string_view kOutcomes = "LLWLLLWWWLWW";

struct StakesCase {
    std::string name;
    PlanKind plan;
    std::vector<std::int64_t> line;  // labouchere's
    std::vector<std::int64_t> stakes;
};

class PlanStakes : public testing::TestWithParam<StakesCase> {};

TEST_P(PlanStakes, FollowTheRule) {
    const StakesCase& c = GetParam();
    ASSERT_EQ(c.stakes.size(), kOutcomes.size());
    StakingPlan plan(c.plan, c.line);
    StakeConfig config;
    config.plan = c.plan;
    config.line = c.line;
    config.unit = 2;
    config.bankroll = 1000;
    StakeSession session(config);
    for (std::size_t bet = 0; bet < kOutcomes.size(); ++bet) {
        const bool won = kOutcomes[bet] == 'W';
        EXPECT_EQ(plan.stake(), c.stakes[bet]) << "bet " << bet + 1;
        plan.settle(won);
        EXPECT_EQ(session.bet(won), 2 * c.stakes[bet]) << "bet " << bet + 1;
    }
}

// By hand, bet by bet (L lost, W won):
//  martingale  1L 2L 4W 1L 2L 4L 8W 1W 1W 1L 2W 1
//  paroli      1L 1L 1W 2L 1L 1L 1W 2W 4W (three in a row: back to 1) 1L 1W 2
//  dalembert   1L 2L 3W 2L 3L 4L 5W 4W 3W 2L 3W 2
//  fibonacci   terms 1 1 2 3: 1L 1L 2W(back to the first) 1L 1L 2L 3W(two back: the second
//              term, 1) 1W(no further back than the first) 1W 1L 1W 1
//  labouchere 1 2 3 4: 5L(1..5) 6L(1..6) 7W(2 3 4 5) 7L(2 3 4 5 7) 9L(.. 9) 11L(.. 11)
//              13W(3 4 5 7 9) 12W(4 5 7) 11W(5) 5L(5 5, the one left) 10W(empty: 1 2 3 4
//              again) 5
//  labouchere 3: 3L(3 3) 6L(3 3 6) 9W(3) 3L(3 3) 6L(3 3 6) 9L(3 3 6 9) 12W(3 6) 9W(empty:
//              3) 3W(3) 3L(3 3) 6W(3) 3
INSTANTIATE_TEST_SUITE_P(
    HandWorked, PlanStakes,
    testing::Values(
        StakesCase{"Flat", PlanKind::Flat, {1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        StakesCase{"Martingale", PlanKind::Martingale, {1}, {1, 2, 4, 1, 2, 4, 8, 1, 1, 1, 2, 1}},
        StakesCase{"Paroli", PlanKind::Paroli, {1}, {1, 1, 1, 2, 1, 1, 1, 2, 4, 1, 1, 2}},
        StakesCase{"Dalembert", PlanKind::Dalembert, {1}, {1, 2, 3, 2, 3, 4, 5, 4, 3, 2, 3, 2}},
        StakesCase{"Fibonacci", PlanKind::Fibonacci, {1}, {1, 1, 2, 1, 1, 2, 3, 1, 1, 1, 1, 1}},
        StakesCase{"Labouchere",
                   PlanKind::Labouchere,
                   {1, 2, 3, 4},
                   {5, 6, 7, 7, 9, 11, 13, 12, 11, 5, 10, 5}},
        StakesCase{"LabouchereOneNumber",
                   PlanKind::Labouchere,
                   {3},
                   {3, 6, 9, 3, 6, 9, 12, 9, 3, 3, 6, 3}}),
    test::CaseName());

TEST(StakingPlan, ResetStartsAgainAndStateCodesTellStatesApart) {
    StakingPlan plan(PlanKind::Labouchere, defaultLine());
    const StakingPlan fresh = plan;
    plan.settle(false);
    plan.settle(true);
    std::string played;
    std::string start;
    plan.appendState(played);
    fresh.appendState(start);
    EXPECT_NE(played, start);
    plan.reset();
    EXPECT_EQ(plan.stake(), 5);
    played.clear();
    plan.appendState(played);
    EXPECT_EQ(played, start);
}

TEST(StakingPlan, NamesReadBack) {
    for (const PlanKind kind : allPlans()) {
        EXPECT_EQ(planFromName(planName(kind)), kind);
        EXPECT_FALSE(planRule(kind).empty());
    }
    EXPECT_FALSE(planFromName("Martingale").has_value());
    EXPECT_EQ(limitRuleFromName("stop"), LimitRule::Stop);
    EXPECT_EQ(limitRuleFromName("reset"), LimitRule::Reset);
    EXPECT_FALSE(limitRuleFromName("clamp").has_value());
}

struct LineCase {
    std::string name;
    std::string text;
    std::vector<std::int64_t> line;
    std::optional<std::string> problem;
};

class WrittenLines : public testing::TestWithParam<LineCase> {};

// Spaces, tabs and commas separate the numbers, any run of them as one; the numbers are taken
// as written, a refusal names the first entry that is not a whole number.
TEST_P(WrittenLines, ReadAsWritten) {
    const LineCase& c = GetParam();
    const WrittenLine written = readLine(c.text);
    EXPECT_EQ(written.problem, c.problem);
    if (!c.problem) {
        EXPECT_EQ(written.line, c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WrittenLines,
    testing::Values(LineCase{"Spaces", "1 2 3 4", {1, 2, 3, 4}, std::nullopt},
                    LineCase{"Commas", "1,2,3,4", {1, 2, 3, 4}, std::nullopt},
                    LineCase{"MixedRuns", " 5,, 7\t\t9 ,", {5, 7, 9}, std::nullopt},
                    LineCase{"OneNumber", "3", {3}, std::nullopt},
                    LineCase{"Nothing", " , ", {}, std::nullopt},
                    LineCase{"NegativeLeftToTheCheck", "2 -1", {2, -1}, std::nullopt},
                    LineCase{"Letter", "1 x 3", {}, "'x' is no whole number"},
                    LineCase{"Trailing", "1 2a", {}, "'2a' is no whole number"},
                    LineCase{"PlusSign", "+2", {}, "'+2' is no whole number"},
                    LineCase{"Decimal", "1.5", {}, "'1.5' is no whole number"},
                    LineCase{"TooLarge",
                             "1 99999999999999999999",
                             {},
                             "'99999999999999999999' is no whole "
                             "number"}),
    test::CaseName());

TEST(StakingPlan, DefaultLineWritesOutAndReadsBack) {
    EXPECT_EQ(lineText(defaultLine()), "1 2 3 4");
    EXPECT_EQ(lineText(defaultLine(), ","), "1,2,3,4");
    EXPECT_EQ(lineText(std::vector<std::int64_t>{}), "");
    const std::vector<std::int64_t> line{7, 10, 1};
    EXPECT_EQ(readLine(lineText(line, ", ")).line, line);
}

}  // namespace
}  // namespace kelvash
