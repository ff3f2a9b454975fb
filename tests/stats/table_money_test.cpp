// Money at the table: staked as the plan asks it is a staking session to the chip; the player's
// own stakes, bets sat out and play after the plan's end are worked out by hand.

#include "table_money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "stake_words.h"

namespace kelvash {
namespace {

StakeConfig config(PlanKind plan, std::int64_t unit, std::int64_t bankroll) {
    StakeConfig c;
    c.plan = plan;
    c.unit = unit;
    c.bankroll = bankroll;
    return c;
}

// Every plan under both limit rules, with a table maximum, a target and a stop-loss that bite
// now and then over a few hundred bets.
std::vector<StakeConfig> limitedConfigs() {
    std::vector<StakeConfig> configs;
    for (const PlanKind plan : allPlans()) {
        for (const LimitRule rule : {LimitRule::Reset, LimitRule::Stop}) {
            StakeConfig c = config(plan, 2, 200);
            c.tableMax = 40;
            c.atLimit = rule;
            c.stopWin = 60;
            c.stopLoss = 150;
            configs.push_back(c);
            StakeConfig open = config(plan, 1, 50);
            open.atLimit = rule;
            configs.push_back(open);
        }
    }
    return configs;
}

TEST(TableMoney, StakedAsThePlanAsksIsAStakingSession) {
    std::mt19937 random(11);
    std::bernoulli_distribution wins(18.0 / 37.0);
    for (const StakeConfig& c : limitedConfigs()) {
        for (int run = 0; run < 20; ++run) {
            StakeSession session(c);
            TableMoney money(c);
            for (int bet = 0; bet < 300 && !session.over(); ++bet) {
                const bool won = wins(random);
                const PlanAsk ask = money.next();
                const std::int64_t staked = session.bet(won);
                ASSERT_EQ(ask.stake, staked) << describePlan(c) << " bet " << bet;
                money.play(ask.stake, won);
                ASSERT_EQ(money.bankroll(), session.bankroll());
            }
            const StakeResult expected = session.result();
            const StakeResult got = money.result();
            EXPECT_EQ(got.end, expected.end);
            EXPECT_EQ(got.bets, expected.bets);
            EXPECT_EQ(got.staked, expected.staked);
            EXPECT_EQ(got.peakBankroll, expected.peakBankroll);
            EXPECT_EQ(got.maxDrawdown, expected.maxDrawdown);
            EXPECT_EQ(got.limitHits, expected.limitHits);
            if (session.over()) {
                EXPECT_EQ(money.next().stake, 0) << "nothing asked once the plan has ended";
            }
        }
    }
}

struct PlayedCase {
    std::string name;
    StakeConfig config;
    // Each bet: the amount put down and whether it won.
    std::vector<std::pair<std::int64_t, bool>> bets;
    // What the plan asks after each bet.
    std::vector<std::int64_t> asks;
    std::int64_t bankroll;
    SessionEnd end;
};

class TableMoneyPlayed : public testing::TestWithParam<PlayedCase> {};

TEST_P(TableMoneyPlayed, FollowsWhatWasStaked) {
    const PlayedCase& c = GetParam();
    ASSERT_EQ(c.bets.size(), c.asks.size());
    TableMoney money(c.config);
    for (std::size_t i = 0; i < c.bets.size(); ++i) {
        money.play(c.bets[i].first, c.bets[i].second);
        EXPECT_EQ(money.next().stake, c.asks[i]) << "after bet " << i + 1;
    }
    EXPECT_EQ(money.bankroll(), c.bankroll);
    EXPECT_EQ(money.planEnd(), c.end);
}

StakeConfig martingaleTo(std::int64_t bankroll, std::int64_t stopWin,
                         std::optional<std::int64_t> tableMax = std::nullopt) {
    StakeConfig c = config(PlanKind::Martingale, 5, bankroll);
    c.stopWin = stopWin;
    c.tableMax = tableMax;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Bets, TableMoneyPlayed,
    testing::Values(
        // Sat out after two losses: the plan still asks 20 when play resumes.
        PlayedCase{"SatOutLeavesThePlan",
                   martingaleTo(100, 50),
                   {{5, false}, {10, false}, {0, true}, {20, true}},
                   {10, 20, 20, 5},
                   105,
                   SessionEnd::Playing},
        // The player's own 30 where the plan asked 10: the plan moves on a loss as asked, the
        // bankroll by what was put down.
        PlayedCase{"OwnStakeMovesTheBankrollOnly",
                   martingaleTo(100, 50),
                   {{5, false}, {30, false}, {20, true}},
                   {10, 20, 5},
                   85,
                   SessionEnd::Playing},
        // The target at 150 reached: the plan stops, the player's stakes still count.
        PlayedCase{"PlayAfterTheTarget",
                   martingaleTo(100, 10),
                   {{5, true}, {5, true}, {25, false}},
                   {5, 0, 0},
                   85,
                   SessionEnd::Target},
        // More than the bankroll is taken as the bankroll: ruined.
        PlayedCase{"NoMoreThanTheBankroll",
                   martingaleTo(20, 50),
                   {{500, false}},
                   {0},
                   0,
                   SessionEnd::Ruined},
        // 70 put down where the table takes 40: 40 are staked, and won.
        PlayedCase{"NoMoreThanTheTableTakes",
                   martingaleTo(100, 50, 40),
                   {{70, true}},
                   {5},
                   140,
                   SessionEnd::Playing}),
    test::CaseName());

TEST(TableMoney, TellsWhenTheLimitBites) {
    StakeConfig c = config(PlanKind::Martingale, 1, 100);
    c.tableMax = 4;
    for (const LimitRule rule : {LimitRule::Reset, LimitRule::Stop}) {
        c.atLimit = rule;
        TableMoney money(c);
        for (int i = 0; i < 3; ++i) {
            money.play(money.next().stake, false);
        }
        const PlanAsk ask = money.next();
        EXPECT_TRUE(ask.limitBit);
        EXPECT_EQ(ask.wanted, 8);
        EXPECT_EQ(ask.stake, rule == LimitRule::Reset ? 1 : 0);
        money.play(ask.stake, true);
        EXPECT_EQ(money.planEnd(),
                  rule == LimitRule::Reset ? SessionEnd::Playing : SessionEnd::AtLimit);
        EXPECT_EQ(money.bankroll(), rule == LimitRule::Reset ? 94 : 93);
    }
}

TEST(TableMoney, RefusesAConfigThatCannotBePlayed) {
    EXPECT_THROW(TableMoney(config(PlanKind::Flat, 0, 100)), std::invalid_argument);
    EXPECT_THROW(TableMoney(config(PlanKind::Flat, 10, 5)), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
