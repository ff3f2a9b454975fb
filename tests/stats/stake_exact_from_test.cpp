// The exact chain solved from a position reached mid-session: against the solve from the start,
// the gambler's ruin from any bankroll, the first-step equation along played sessions, the
// positions that have ended already, and what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "small_stake_configs.h"
#include "stake_exact.h"
#include "stake_session.h"
#include "staking_plan.h"

namespace kelvash {
namespace {

constexpr double kP = 18.0 / 37.0;
constexpr double kQ = 19.0 / 37.0;

ExactStakeFigures solvedFrom(const StakeConfig& config, const StakePosition& from,
                             const ExactStakeOptions& options = {}) {
    const ExactStakeAnswer answer = solveStakesFrom(config, from, options);
    EXPECT_TRUE(answer.figures.has_value()) << answer.problem;
    return answer.figures.value_or(ExactStakeFigures{});
}

StakePosition startOf(const StakeConfig& config) {
    return {config.bankroll, StakingPlan(config.plan, config.line)};
}

StakeConfig flat(std::int64_t unit, std::int64_t bankroll, std::int64_t stopWin,
                 std::optional<std::int64_t> stopLoss = std::nullopt) {
    StakeConfig c;
    c.unit = unit;
    c.bankroll = bankroll;
    c.stopWin = stopWin;
    c.stopLoss = stopLoss;
    return c;
}

// From 12 to 21, as a few units of U; the table maximum and the stop-loss in units too.
using test::small;
using test::withLine;

struct Plan {
    std::string name;
    StakeConfig config;
};

// Every plan, where the table, the bankroll or the stop-loss bites often.
std::vector<Plan> plans() {
    return {
        {"Flat", small(PlanKind::Flat, LimitRule::Reset, std::nullopt, 7)},
        {"MartingaleReset", small(PlanKind::Martingale, LimitRule::Reset, 8)},
        {"MartingaleStop", small(PlanKind::Martingale, LimitRule::Stop, 8)},
        {"MartingaleBankrollOnly",
         small(PlanKind::Martingale, LimitRule::Reset, std::nullopt, 7, 3)},
        {"ParoliReset", small(PlanKind::Paroli, LimitRule::Reset, 2)},
        {"ParoliStopLoss", small(PlanKind::Paroli, LimitRule::Stop, std::nullopt, 5)},
        {"DalembertReset", small(PlanKind::Dalembert, LimitRule::Reset, 4)},
        {"DalembertStop", small(PlanKind::Dalembert, LimitRule::Stop, 4, 7)},
        {"FibonacciReset", small(PlanKind::Fibonacci, LimitRule::Reset, 5)},
        {"FibonacciStop", small(PlanKind::Fibonacci, LimitRule::Stop, std::nullopt)},
        {"LabouchereReset", small(PlanKind::Labouchere, LimitRule::Reset, 8)},
        {"LabouchereStop", small(PlanKind::Labouchere, LimitRule::Stop, 9, 6)},
        {"LabouchereShortLine",
         withLine(small(PlanKind::Labouchere, LimitRule::Reset, std::nullopt, 7, 2), {1, 2})},
    };
}

class FromTheStart : public testing::TestWithParam<Plan> {};

TEST_P(FromTheStart, IsTheSessionsSolve) {
    const StakeConfig& config = GetParam().config;
    const ExactStakeAnswer whole = solveStakes(config);
    ASSERT_TRUE(whole.figures.has_value()) << whole.problem;
    const ExactStakeFigures from = solvedFrom(config, startOf(config));
    EXPECT_EQ(from.ruin, whole.figures->ruin);
    EXPECT_EQ(from.target, whole.figures->target);
    EXPECT_EQ(from.stopLoss, whole.figures->stopLoss);
    EXPECT_EQ(from.atLimit, whole.figures->atLimit);
    EXPECT_EQ(from.expectedBets, whole.figures->expectedBets);
    EXPECT_EQ(from.expectedStaked, whole.figures->expectedStaked);
    EXPECT_EQ(from.states, whole.figures->states);
    EXPECT_GT(from.expectedBets, 1.0);
}

INSTANTIATE_TEST_SUITE_P(EveryPlan, FromTheStart, testing::ValuesIn(plans()), test::CaseName());

// Flat from a bankroll b: a walk of steps of U from k steps above where it ends below (ruin,
// or the stop-loss) to n steps above it, where it reaches the target (or passes it, off the
// start's steps). With r = q/p, P = (1 - r^k) / (1 - r^n) and E = k / (q - p) - n / (q - p) P;
// at p = 1/2, P = k / n and E = k (n - k).
struct FlatCase {
    std::string name;
    StakeConfig config;
    std::int64_t bankroll;
    double p;
    std::int64_t k;
    std::int64_t n;
    SessionEnd below;
};

class FlatFromMidway : public testing::TestWithParam<FlatCase> {};

TEST_P(FlatFromMidway, MatchesTheGamblersRuin) {
    const FlatCase& c = GetParam();
    const double k = static_cast<double>(c.k);
    const double n = static_cast<double>(c.n);
    const double q = 1.0 - c.p;
    double target = k / n;
    double bets = k * (n - k);
    if (c.p != 0.5) {
        const double r = q / c.p;
        target = (1 - std::pow(r, k)) / (1 - std::pow(r, n));
        bets = k / (q - c.p) - n / (q - c.p) * target;
    }
    const ExactStakeFigures f =
        solvedFrom(c.config, {c.bankroll, StakingPlan(PlanKind::Flat)}, {c.p});
    EXPECT_NEAR(f.target, target, 1e-12 * target + 1e-15);
    EXPECT_NEAR(c.below == SessionEnd::Ruined ? f.ruin : f.stopLoss, 1 - target, 1e-12);
    EXPECT_EQ(c.below == SessionEnd::Ruined ? f.stopLoss : f.ruin, 0.0);
    EXPECT_EQ(f.atLimit, 0.0);
    EXPECT_NEAR(f.expectedBets, bets, 1e-9 * bets);
    EXPECT_NEAR(f.expectedStaked, bets * static_cast<double>(c.config.unit), 1e-9 * bets * 5);
    EXPECT_EQ(f.states, c.n - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Flat, FlatFromMidway,
    testing::Values(
        // 100 to 150: ruin at 0.
        FlatCase{"BelowTheStart", flat(1, 100, 50), 37, kP, 37, 150, SessionEnd::Ruined},
        FlatCase{"AboveTheStart", flat(1, 100, 50), 120, kP, 120, 150, SessionEnd::Ruined},
        FlatCase{"OneBelowTheTarget", flat(1, 100, 50), 149, kP, 149, 150, SessionEnd::Ruined},
        FlatCase{"OneUnitLeft", flat(1, 100, 50), 1, kP, 1, 150, SessionEnd::Ruined},
        // The floor at 40.
        FlatCase{"AboveTheFloor", flat(1, 100, 50, 60), 75, kP, 35, 110, SessionEnd::StopLoss},
        FlatCase{"OneAboveTheFloor", flat(1, 100, 50, 60), 41, kP, 1, 110, SessionEnd::StopLoss},
        // U = 5 from 52 to 102: from 27 ruin comes at 2, 5 steps down; the target 20 steps up.
        FlatCase{"UnitOfFive", flat(5, 52, 50), 27, kP, 5, 20, SessionEnd::Ruined},
        // From 28 ruin comes at 3, and the target is passed at 103.
        FlatCase{"OffTheStartsSteps", flat(5, 52, 50), 28, kP, 5, 20, SessionEnd::Ruined},
        // The floor at 22, 9 steps below 67; the target 16 steps above the floor.
        FlatCase{"UnitOfFiveAboveTheFloor", flat(5, 52, 50, 30), 67, kP, 9, 16,
                 SessionEnd::StopLoss},
        FlatCase{"Fair", flat(1, 20, 10), 5, 0.5, 5, 30, SessionEnd::Ruined}),
    test::CaseName());

// The figures from a position are one bet's average of the figures from the two positions it
// leads to: with p to the win's, with q to the loss's, one bet and its stake more. Checked at
// every position of seeded sessions played to their end, where the limit may reset the plan or
// end the session, and where the next bet may end it.
class FirstStep : public testing::TestWithParam<Plan> {};

void expectFirstStep(const StakeConfig& config, const StakePosition& at) {
    const ExactStakeFigures here = solvedFrom(config, at);
    StakingPlan plan = at.plan;
    const StakeAsk ask = StakeRules(config).ask(plan, at.bankroll);
    if (ask.stake == 0) {
        EXPECT_EQ(here.atLimit, 1.0);
        EXPECT_EQ(here.expectedBets, 0.0);
        EXPECT_EQ(here.expectedStaked, 0.0);
        return;
    }
    StakingPlan won = plan;
    won.settle(true);
    StakingPlan lost = plan;
    lost.settle(false);
    const ExactStakeFigures w = solvedFrom(config, {at.bankroll + ask.stake, won});
    const ExactStakeFigures l = solvedFrom(config, {at.bankroll - ask.stake, lost});
    const auto near = [](double actual, double expected) {
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::abs(expected)));
    };
    near(here.ruin, kP * w.ruin + kQ * l.ruin);
    near(here.target, kP * w.target + kQ * l.target);
    near(here.stopLoss, kP * w.stopLoss + kQ * l.stopLoss);
    near(here.atLimit, kP * w.atLimit + kQ * l.atLimit);
    near(here.expectedBets, 1.0 + kP * w.expectedBets + kQ * l.expectedBets);
    near(here.expectedStaked,
         static_cast<double>(ask.stake) + kP * w.expectedStaked + kQ * l.expectedStaked);
}

TEST_P(FirstStep, HoldsAlongPlayedSessions) {
    const StakeConfig& config = GetParam().config;
    std::mt19937_64 wheel(20250314);
    std::bernoulli_distribution win(kP);
    std::int64_t positions = 0;
    for (int session = 0; session < 4; ++session) {
        StakeSession played(config);
        while (!played.over()) {
            SCOPED_TRACE(testing::Message()
                         << "session " << session << ", bankroll " << played.bankroll()
                         << ", asking " << played.plan().stake());
            expectFirstStep(config, {played.bankroll(), played.plan()});
            ++positions;
            played.bet(win(wheel));
        }
    }
    EXPECT_GT(positions, 8);
}

INSTANTIATE_TEST_SUITE_P(EveryPlan, FirstStep, testing::ValuesIn(plans()), test::CaseName());

// A plan asking more than the table is reset before the bet, as in play: martingale after
// four losses asks 16 over a table of 8, and from 20 plays on as the first stake would. That
// pair is one state more, since no session from 12 to 21 stands at 20 after four losses.
TEST(SolveFrom, PlanAboveTheTableIsResetAsInPlay) {
    const StakeConfig config = small(PlanKind::Martingale, LimitRule::Reset, 8);
    StakingPlan asking16(PlanKind::Martingale);
    for (int bet = 0; bet < 4; ++bet) {
        asking16.settle(false);
    }
    ASSERT_EQ(asking16.stake(), 16);
    const ExactStakeFigures reset = solvedFrom(config, {20, asking16});
    const ExactStakeFigures first = solvedFrom(config, {20, StakingPlan(PlanKind::Martingale)});
    EXPECT_DOUBLE_EQ(reset.ruin, first.ruin);
    EXPECT_DOUBLE_EQ(reset.target, first.target);
    EXPECT_DOUBLE_EQ(reset.expectedBets, first.expectedBets);
    EXPECT_DOUBLE_EQ(reset.expectedStaked, first.expectedStaked);
    EXPECT_EQ(reset.states, first.states + 1);
    EXPECT_GT(first.target, 0.5);
}

// A position that has ended already answers its end for certain, with nothing more staked.
struct EndedCase {
    std::string name;
    StakeConfig config;
    std::int64_t bankroll;
    std::int64_t losses;  // the plan's losses in a row before the position, from its start
    SessionEnd end;
    std::int64_t states;  // the pair where the limit ends the session is one
};

class EndedPosition : public testing::TestWithParam<EndedCase> {};

TEST_P(EndedPosition, IsItsEndForCertain) {
    const EndedCase& c = GetParam();
    StakingPlan plan(c.config.plan, c.config.line);
    for (std::int64_t bet = 0; bet < c.losses; ++bet) {
        plan.settle(false);
    }
    const ExactStakeFigures f = solvedFrom(c.config, {c.bankroll, plan});
    EXPECT_EQ(f.ruin, c.end == SessionEnd::Ruined ? 1.0 : 0.0);
    EXPECT_EQ(f.target, c.end == SessionEnd::Target ? 1.0 : 0.0);
    EXPECT_EQ(f.stopLoss, c.end == SessionEnd::StopLoss ? 1.0 : 0.0);
    EXPECT_EQ(f.atLimit, c.end == SessionEnd::AtLimit ? 1.0 : 0.0);
    EXPECT_EQ(f.expectedBets, 0.0);
    EXPECT_EQ(f.expectedStaked, 0.0);
    EXPECT_EQ(f.states, c.states);
}

// U = 5 from 100 to 150, the floor at 40; martingale from 12 to 21 at a table of 8;
// labouchere's 1 2 3 4 asks 5 at its start.
INSTANTIATE_TEST_SUITE_P(
    SolveFrom, EndedPosition,
    testing::Values(EndedCase{"BelowTheUnit", flat(5, 100, 50, 60), 4, 0, SessionEnd::Ruined, 0},
                    EndedCase{"OneChip", flat(5, 100, 50, 60), 1, 0, SessionEnd::Ruined, 0},
                    // Where losing a stake of the whole bankroll leaves a session.
                    EndedCase{"NothingLeft", small(PlanKind::Martingale, LimitRule::Reset, 8), 0, 3,
                              SessionEnd::Ruined, 0},
                    EndedCase{"AtTheTarget", flat(5, 100, 50, 60), 150, 0, SessionEnd::Target, 0},
                    EndedCase{"PastTheTarget", flat(5, 100, 50, 60), 153, 0, SessionEnd::Target, 0},
                    EndedCase{"FarPastTheTarget", flat(5, 100, 50, 60),
                              std::numeric_limits<std::int64_t>::max(), 0, SessionEnd::Target, 0},
                    EndedCase{"AtTheFloor", flat(5, 100, 50, 60), 40, 0, SessionEnd::StopLoss, 0},
                    EndedCase{"BelowTheFloor", flat(5, 100, 50, 60), 5, 0, SessionEnd::StopLoss, 0},
                    EndedCase{"StopAboveTheTable", small(PlanKind::Martingale, LimitRule::Stop, 8),
                              15, 4, SessionEnd::AtLimit, 1},
                    EndedCase{"StopAboveTheBankroll",
                              small(PlanKind::Martingale, LimitRule::Stop, 8), 3, 2,
                              SessionEnd::AtLimit, 1},
                    EndedCase{"FirstStakeAboveTheBankroll",
                              small(PlanKind::Labouchere, LimitRule::Reset, std::nullopt), 4, 1,
                              SessionEnd::AtLimit, 1}),
    test::CaseName());

TEST(SolveFrom, SaysWhyThereAreNoFigures) {
    const StakeConfig config = small(PlanKind::Martingale, LimitRule::Reset, 8);
    const StakingPlan plan(PlanKind::Martingale);
    const auto problem = [](const StakeConfig& c, const StakePosition& from,
                            const ExactStakeOptions& options = {}) {
        const ExactStakeAnswer answer = solveStakesFrom(c, from, options);
        EXPECT_FALSE(answer.figures.has_value());
        return answer.problem;
    };
    EXPECT_EQ(problem(config, {-1, plan}), "the bankroll to solve from cannot be negative");
    EXPECT_EQ(problem(config, {std::numeric_limits<std::int64_t>::min(), plan}),
              "the bankroll to solve from cannot be negative");
    EXPECT_EQ(problem(config, {12, StakingPlan(PlanKind::Fibonacci)}),
              "the plan to solve from is fibonacci, not the session's martingale");

    const StakeConfig lines = small(PlanKind::Labouchere, LimitRule::Reset, 8);
    const std::vector<std::int64_t> other{1, 2, 3};
    EXPECT_EQ(problem(lines, {12, StakingPlan(PlanKind::Labouchere, other)}),
              "the labouchere line to solve from did not start as the session's, 1 2 3 4");

    StakeConfig invalid = config;
    invalid.unit = 0;
    EXPECT_EQ(problem(invalid, {12, plan}), stakeConfigProblem(invalid).value_or("none"));
    StakeConfig noTarget = config;
    noTarget.stopWin.reset();
    EXPECT_NE(problem(noTarget, {12, plan}).find("stop-win"), std::string::npos);

    // From 30 to 60 labouchere's lines make thousands of states, from mid-session too.
    StakeConfig many = lines;
    many.tableMax.reset();
    many.bankroll = 30;
    many.stopWin = 30;
    StakingPlan lost(PlanKind::Labouchere);
    lost.settle(false);
    EXPECT_EQ(problem(many, {25, lost}, {kP, 100}), "not solved: more than 100 states");
    EXPECT_GT(solvedFrom(many, {25, lost}).states, 100);
}

}  // namespace
}  // namespace kelvash
