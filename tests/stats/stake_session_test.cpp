// A session's endings on short paths worked out by hand, and the configurations refused.

#include "stake_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"

namespace kelvash {
namespace {

StakeConfig config(PlanKind plan, std::int64_t unit, std::int64_t bankroll) {
    StakeConfig c;
    c.plan = plan;
    c.unit = unit;
    c.bankroll = bankroll;
    return c;
}

StakeConfig withTarget(StakeConfig c, std::int64_t stopWin) {
    c.stopWin = stopWin;
    return c;
}

StakeConfig withStopLoss(StakeConfig c, std::int64_t stopLoss) {
    c.stopLoss = stopLoss;
    return c;
}

StakeConfig withTable(StakeConfig c, std::int64_t tableMax, LimitRule rule) {
    c.tableMax = tableMax;
    c.atLimit = rule;
    return c;
}

StakeConfig atLimit(StakeConfig c, LimitRule rule) {
    c.atLimit = rule;
    return c;
}

struct PathCase {
    std::string name;
    StakeConfig config;
    std::string outcomes;              // W won, L lost
    std::vector<std::int64_t> stakes;  // returned by each bet; 0 once over
    StakeResult expected;
};

class SessionPath : public testing::TestWithParam<PathCase> {};

TEST_P(SessionPath, EndsAsWorkedOut) {
    const PathCase& c = GetParam();
    ASSERT_EQ(c.stakes.size(), c.outcomes.size());
    StakeSession session(c.config);
    for (std::size_t bet = 0; bet < c.outcomes.size(); ++bet) {
        EXPECT_EQ(session.bet(c.outcomes[bet] == 'W'), c.stakes[bet]) << "bet " << bet + 1;
    }
    const StakeResult r = session.result();
    const StakeResult& e = c.expected;
    EXPECT_EQ(sessionEndName(r.end), sessionEndName(e.end));
    EXPECT_EQ(r.bets, e.bets);
    EXPECT_EQ(r.staked, e.staked);
    EXPECT_EQ(r.startBankroll, c.config.bankroll);
    EXPECT_EQ(r.finalBankroll, e.finalBankroll);
    EXPECT_EQ(r.peakBankroll, e.peakBankroll);
    EXPECT_EQ(r.maxDrawdown, e.maxDrawdown);
    EXPECT_EQ(r.limitHits, e.limitHits);
    EXPECT_EQ(r.net(), e.finalBankroll - c.config.bankroll);
    EXPECT_DOUBLE_EQ(r.expectedNet(), -static_cast<double>(e.staked) / 37.0);
    EXPECT_EQ(session.over(), e.end != SessionEnd::OutOfBets);
    EXPECT_EQ(session.bankroll(), e.finalBankroll);
}

// {end, bets, staked, start (checked against the config), final, peak, drawdown, limit hits}
INSTANTIATE_TEST_SUITE_P(
    HandWorked, SessionPath,
    testing::Values(
        // U = 2 from 5: 3, then 1, which cannot cover U: ruined after 2 bets, the third not
        // staked.
        PathCase{"RuinedBelowOneUnit",
                 config(PlanKind::Flat, 2, 5),
                 "LLL",
                 {2, 2, 0},
                 {SessionEnd::Ruined, 2, 4, 5, 1, 5, 4, 0}},
        // From 2: 1, 0 at the last bet is ruin all the same.
        PathCase{"RuinedAtTheLastBet",
                 config(PlanKind::Flat, 1, 2),
                 "LL",
                 {1, 1},
                 {SessionEnd::Ruined, 2, 2, 2, 0, 2, 2, 0}},
        // U = 2 from 5 with stop-loss 4 (floor 1): 3, then 1, both ruin and stop-loss: ruin.
        PathCase{"RuinBeforeStopLoss",
                 withStopLoss(config(PlanKind::Flat, 2, 5), 4),
                 "LL",
                 {2, 2},
                 {SessionEnd::Ruined, 2, 4, 5, 1, 5, 4, 0}},
        // From 3 to 5: 4 3 4 5, the target after 4 bets.
        PathCase{"Target",
                 withTarget(config(PlanKind::Flat, 1, 3), 2),
                 "WLWWL",
                 {1, 1, 1, 1, 0},
                 {SessionEnd::Target, 4, 4, 3, 5, 5, 1, 0}},
        // From 10, stop-loss 3 (floor 7): 9 10 9 8 7.
        PathCase{"StopLoss",
                 withStopLoss(config(PlanKind::Flat, 1, 10), 3),
                 "LWLLLW",
                 {1, 1, 1, 1, 1, 0},
                 {SessionEnd::StopLoss, 5, 5, 10, 7, 10, 3, 0}},
        // Martingale at table maximum 4: 1 2 4 lost (93), then 8 is asked: stop.
        PathCase{"StopAtTheTableMaximum",
                 withTable(config(PlanKind::Martingale, 1, 100), 4, LimitRule::Stop),
                 "LLLW",
                 {1, 2, 4, 0},
                 {SessionEnd::AtLimit, 3, 7, 100, 93, 100, 7, 1}},
        // The same under reset: 1 2 4 lost (93), 8 asked: 1 lost (92), 2 won (94), 1 2 4 lost
        // (87), 8 asked: 1 won (88). Two hits; the lowest point 87.
        PathCase{"ResetAtTheTableMaximum",
                 withTable(config(PlanKind::Martingale, 1, 100), 4, LimitRule::Reset),
                 "LLLLWLLLW",
                 {1, 2, 4, 1, 2, 1, 2, 4, 1},
                 {SessionEnd::OutOfBets, 9, 18, 100, 88, 100, 13, 2}},
        // No table maximum; the bankroll is the limit: 1 2 4 lost (3), 8 asked: reset, 1 lost
        // (2), 2 lost (0).
        PathCase{"ResetAtTheBankroll",
                 atLimit(config(PlanKind::Martingale, 1, 10), LimitRule::Reset),
                 "LLLLLW",
                 {1, 2, 4, 1, 2, 0},
                 {SessionEnd::Ruined, 5, 10, 10, 0, 10, 10, 1}},
        // Labouchere 1 2 3 4 from 6: 5 lost (1); 6 asked, reset, and even the first stake, 5,
        // is more than 1: the session ends at the limit though 1 covers U.
        PathCase{"FirstStakeOutOfReachAfterReset",
                 atLimit(config(PlanKind::Labouchere, 1, 6), LimitRule::Reset),
                 "LW",
                 {5, 0},
                 {SessionEnd::AtLimit, 1, 5, 6, 1, 6, 5, 1}},
        // 11 12 13 12 11 10 9 10 11 12 13 14 13: the deepest fall is 13 to 9 (4), not the
        // peak less the final (1), nor the highest less the lowest (5).
        PathCase{"DrawdownAlongThePath",
                 config(PlanKind::Flat, 1, 10),
                 "WWWLLLLWWWWWL",
                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                 {SessionEnd::OutOfBets, 13, 13, 10, 13, 14, 4, 0}}),
    test::CaseName());

struct ProblemCase {
    std::string name;
    StakeConfig config;
    std::string says;  // a part of the sentence
};

class RefusedConfig : public testing::TestWithParam<ProblemCase> {};

TEST_P(RefusedConfig, IsToldWhy) {
    const ProblemCase& c = GetParam();
    const std::optional<std::string> problem = stakeConfigProblem(c.config);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    EXPECT_THROW(StakeSession{c.config}, std::invalid_argument);
}

StakeConfig labouchere(std::vector<std::int64_t> line) {
    StakeConfig c = config(PlanKind::Labouchere, 1, 100);
    c.line = std::move(line);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedConfig,
    testing::Values(
        ProblemCase{"ZeroUnit", config(PlanKind::Flat, 0, 100), "base stake"},
        ProblemCase{"NegativeUnit", config(PlanKind::Flat, -1, 100), "base stake"},
        ProblemCase{"ZeroBankroll", config(PlanKind::Flat, 1, 0), "bankroll"},
        ProblemCase{"NegativeBankroll", config(PlanKind::Flat, 1, -5), "bankroll"},
        ProblemCase{"BankrollBelowUnit", config(PlanKind::Flat, 5, 3), "below the plan's first"},
        ProblemCase{"BankrollBelowFirstStake", config(PlanKind::Labouchere, 1, 4),
                    "below the plan's first stake, 5 chips"},
        ProblemCase{"TableMaxBelowUnit",
                    withTable(config(PlanKind::Martingale, 5, 100), 4, LimitRule::Stop),
                    "table maximum of 4 chips is below the plan's first stake, 5 chips"},
        ProblemCase{"TableMaxBelowFirstStake",
                    withTable(config(PlanKind::Labouchere, 1, 100), 4, LimitRule::Reset),
                    "table maximum"},
        ProblemCase{"ZeroTableMax", withTable(config(PlanKind::Flat, 1, 100), 0, LimitRule::Stop),
                    "table maximum"},
        ProblemCase{"ZeroStopWin", withTarget(config(PlanKind::Flat, 1, 100), 0), "stop-win"},
        ProblemCase{"NegativeStopLoss", withStopLoss(config(PlanKind::Flat, 1, 100), -3),
                    "stop-loss"},
        ProblemCase{"LineWithZero", labouchere({1, 0, 3}), "line"},
        ProblemCase{"LineWithNegative", labouchere({2, -1}), "line"},
        ProblemCase{"EmptyLine", labouchere({}), "line"},
        ProblemCase{"HugeBankroll", config(PlanKind::Flat, 1, 2'000'000'000'000'000), "above"}),
    test::CaseName());

TEST(AcceptedConfig, HasNoProblem) {
    EXPECT_EQ(stakeConfigProblem(StakeConfig{}), std::nullopt);
    // The table maximum may equal the first stake; a line may be any positive numbers; the
    // line does not matter to the other plans.
    EXPECT_EQ(
        stakeConfigProblem(withTable(config(PlanKind::Labouchere, 1, 100), 5, LimitRule::Reset)),
        std::nullopt);
    EXPECT_EQ(stakeConfigProblem(labouchere({7})), std::nullopt);
    StakeConfig flat = withStopLoss(withTarget(config(PlanKind::Flat, 3, 3), 1), 500);
    flat.line = {0};
    EXPECT_EQ(stakeConfigProblem(flat), std::nullopt);
}

// The plan as the bets left it, before the next bet's limit: martingale after four losses asks
// 16 over a table of 8; the next bet resets it to 1, and losing that asks 2.
TEST(SessionPlan, IsAsTheBetsLeftIt) {
    StakeSession session(withTable(config(PlanKind::Martingale, 1, 100), 8, LimitRule::Reset));
    EXPECT_EQ(session.plan().stake(), 1);
    for (const std::int64_t stake : {1, 2, 4, 8}) {
        EXPECT_EQ(session.bet(false), stake);
    }
    EXPECT_EQ(session.plan().stake(), 16);
    EXPECT_EQ(session.bet(false), 1);
    EXPECT_EQ(session.plan().stake(), 2);
    EXPECT_EQ(session.bankroll(), 84);
}

}  // namespace
}  // namespace kelvash
