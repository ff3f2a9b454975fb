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

// One configuration and the whole sentence expected for it. The comparison is exact, so the order
// of the limits, the commas and the signs all count.
struct PlanCase {
    std::string name;
    StakeConfig config;
    std::string words;
};

// The three limits default to absent, so a case names only those it wants in the words; {} skips
// an earlier one to reach a later. The bankroll is left at the StakeConfig default, which the
// expected sentences give as 100.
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

// Sets a unit of 2 and a bankroll of 40 instead of the default, so the sentence has to take both
// from the configuration.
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

// Limits that are set appear in a fixed order: table maximum, target with a plus, stop-loss with a
// minus although it is stored as a positive 7 or 30. One that is not set leaves no words behind.
// Only labouchere shows its line.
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

// Only the ending and the number of bets are filled in; the rest of the result keeps its defaults.
TEST_P(EndWords, SayHowAndWhen) {
    StakeResult result;
    result.end = GetParam().end;
    result.bets = GetParam().bets;
    EXPECT_EQ(sessionEndText(result), GetParam().words);
}

// OutOfBets and Playing share one wording, since in both the session had not ended by itself. The
// counts 0, 1 and 2 pin the plural: only 1 gives "bet".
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

// The outcomes bring the table to the moment whose ask is put into words; an empty string leaves
// it before the first bet.
struct AskCase {
    std::string name;
    StakeConfig config;
    std::string outcomes;  // W won, L lost, each staked as the plan asks
    std::string words;
};

class AskWords : public testing::TestWithParam<AskCase> {};

TEST_P(AskWords, SayWhatThePlanAsksAndWhyNot) {
    TableMoney money(GetParam().config);
    for (const char outcome : GetParam().outcomes) {
        // The ask is read anew before each bet because the previous one moved the plan. Staking
        // exactly that amount keeps bankroll and plan in step; a stake of 0 would count as sitting
        // out.
        money.play(money.next().stake, outcome == 'W');
    }
    EXPECT_EQ(planAskText(money), GetParam().words);
}

// With a unit of 1, losses in a row cost 1, 2, 4 and so on, so bankroll and table maximum alone
// decide which limit is met first.
StakeConfig martingale(std::int64_t bankroll, std::optional<std::int64_t> tableMax, LimitRule rule,
                       std::optional<std::int64_t> stopWin = {}) {
    StakeConfig c = config(PlanKind::Martingale, 1, tableMax, stopWin);
    c.bankroll = bankroll;
    c.atLimit = rule;
    return c;
}

// Five losses from 100 leave 69, which covers the 32 asked, so only the table maximum of 25 stands
// in the way. In the last case two wins of 1 chip reach 102, the target of +2.
INSTANTIATE_TEST_SUITE_P(
    Asks, AskWords,
    testing::Values(
        AskCase{"OneChip", martingale(100, {}, LimitRule::Reset), "", "the plan asks 1 chip"},
        // 1 + 2 + 4 + 8 + 16 lost: 32 asked, over the table.
        AskCase{"OverTheTable", martingale(100, 25, LimitRule::Reset), "LLLLL",
                "the plan asks 32 chips, over the table maximum of 25 chips: it starts again at "
                "1 chip"},
        // 1 + 2 + 4 + 8 lost from 20: 16 asked of the 5 left.
        AskCase{"OverTheBankroll", martingale(20, {}, LimitRule::Reset), "LLLL",
                "the plan asks 16 chips, over the bankroll of 5 chips: it starts again at 1 chip"},
        AskCase{"Stops", martingale(100, 25, LimitRule::Stop), "LLLLL",
                "the plan asks 32 chips, over the table maximum of 25 chips: it stops here"},
        AskCase{"Ended", martingale(100, {}, LimitRule::Reset, 2), "WW",
                "the plan has ended, at the target after 2 bets: it asks no more stakes"}),
    test::CaseName());

// The fair wheel's share is the total staked over 37: 46 / 37 = 1.243, written 1.24, and 1 / 37 =
// 0.027, written 0.03.
TEST(MoneyWords, SayTheBankrollAndWhatAFairWheelKeeps) {
    StakeResult result;
    result.startBankroll = 100;
    result.finalBankroll = 112;
    result.staked = 46;
    result.bets = 12;
    EXPECT_EQ(bankrollText(result), "112 chips, +12 since the start with 100 chips");
    EXPECT_EQ(stakedText(result),
              "46 chips over 12 bets; a fair wheel keeps 1/37 of every "
              "stake, 1.24 chips of these on average");
    // The start of 100 carries over, so 99 gives a signed -1, while one chip and one bet need the
    // singular.
    result.finalBankroll = 99;
    result.staked = 1;
    result.bets = 1;
    EXPECT_EQ(bankrollText(result), "99 chips, -1 since the start with 100 chips");
    EXPECT_EQ(stakedText(result),
              "1 chip over 1 bet; a fair wheel keeps 1/37 of every stake, "
              "0.03 chips of these on average");
}

// Chances are written as percentages with two decimals, 0.61234 as 61.23%, and expected bets as a
// whole number, 86.6 as 87. Without a stop-loss the losing side is the whole starting bankroll.
TEST(FromHereWords, SayTheChanceOfTheTargetFirst) {
    ExactStakeFigures figures;
    figures.target = 0.61234;
    figures.ruin = 1 - figures.target;
    figures.expectedBets = 86.6;
    StakeConfig c = config(PlanKind::Flat, 1, {}, 50);
    EXPECT_EQ(fromHereText(figures, c),
              "from here, a session reaches +50 before losing the 100 chips it started with: "
              "61.23% of the time. It lasts 87 more bets on average.");
    // A stop-loss replaces the loss of the whole bankroll as the losing side, and a chance of
    // ending at the limit adds a closing clause that the first sentence lacks.
    c.stopLoss = 40;
    figures.atLimit = 0.05;
    // Rounds to 1, and the singular "bet" follows the rounded number, not the 1.2.
    figures.expectedBets = 1.2;
    EXPECT_EQ(fromHereText(figures, c),
              "from here, a session reaches +50 before falling to -40: 61.23% of the time. It "
              "lasts 1 more bet on average and stops at the limit 5.00% of the time.");
}

}  // namespace
}  // namespace kelvash
