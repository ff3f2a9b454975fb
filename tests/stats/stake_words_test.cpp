// A staking session in words: the plan with only the limits it was given, labouchere's line, a
// single unit or bet in the singular, and each way a session ends.

#include "stake_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"

namespace kelvash {
namespace {

struct PlanCase {
    std::string name;
    StakeConfig config;
    std::string words;
};

StakeConfig config(PlanKind plan, std::int64_t unit, std::optional<std::int64_t> tableMax = {},
                   std::optional<std::int64_t> stopWin = {},
                   std::optional<std::int64_t> stopLoss = {}) {
    StakeConfig c;
    c.plan = plan;
    c.unit = unit;
    c.tableMax = tableMax;
    c.stopWin = stopWin;
    c.stopLoss = stopLoss;
    return c;
}

StakeConfig labouchere(std::vector<std::int64_t> line) {
    StakeConfig c = config(PlanKind::Labouchere, 2);
    c.line = std::move(line);
    c.bankroll = 40;
    return c;
}

class PlanWords : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanWords, NameWhatWasGiven) {
    EXPECT_EQ(describePlan(GetParam().config), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PlanWords,
    testing::Values(
        PlanCase{"FlatOneUnit", config(PlanKind::Flat, 1), "flat from 1 unit, bankroll 100"},
        PlanCase{"EveryLimit", config(PlanKind::Martingale, 5, 512, 50, 30),
                 "martingale from 5 units, bankroll 100, table maximum 512, stop at +50, stop "
                 "at -30"},
        PlanCase{"StopLossAlone", config(PlanKind::Paroli, 1, {}, {}, 7),
                 "paroli from 1 unit, bankroll 100, stop at -7"},
        PlanCase{"LabouchereLine", labouchere({2, 3, 5}),
                 "labouchere (line 2 3 5) from 2 units, bankroll 40"}),
    test::CaseName());

struct EndCase {
    std::string name;
    SessionEnd end;
    std::int64_t bets;
    std::string words;
};

class EndWords : public testing::TestWithParam<EndCase> {};

TEST_P(EndWords, SayHowAndWhen) {
    StakeResult result;
    result.end = GetParam().end;
    result.bets = GetParam().bets;
    EXPECT_EQ(sessionEndText(result), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndWords,
    testing::Values(
        EndCase{"Ruined", SessionEnd::Ruined, 9,
                "ruined after 9 bets: the bankroll could not cover the unit"},
        EndCase{"TargetAfterOneBet", SessionEnd::Target, 1, "at the target after 1 bet"},
        EndCase{"StopLoss", SessionEnd::StopLoss, 30, "at the stop-loss after 30 bets"},
        EndCase{"AtLimit", SessionEnd::AtLimit, 4, "at the table or bankroll limit after 4 bets"},
        EndCase{"OutOfBets", SessionEnd::OutOfBets, 0,
                "when the spins ran out, still playing after 0 bets"},
        EndCase{"StillPlaying", SessionEnd::Playing, 2,
                "when the spins ran out, still playing after 2 bets"}),
    test::CaseName());

// A session as the player staked it ends in one of two ways.
TEST(PlayedEndWords, SayWhetherTheBankrollRanOut) {
    StakeResult result;
    result.end = SessionEnd::Ruined;
    result.bets = 1;
    EXPECT_EQ(playedEndText(result), "the bankroll ran out after 1 bet");
    result.end = SessionEnd::Playing;
    result.bets = 12;
    EXPECT_EQ(playedEndText(result), "still playing at the last spin, after 12 bets");
}

TEST(LimitWords, TellTheTwoRulesApart) {
    EXPECT_EQ(limitRuleText(LimitRule::Reset), "the plan starts again at its first stake");
    EXPECT_EQ(limitRuleText(LimitRule::Stop), "the session stops");
}

}  // namespace
}  // namespace kelvash
