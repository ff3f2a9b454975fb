// The exact chain against closed forms worked out by hand, against the distribution of the
// sessions themselves carried bet by bet, and against seeded simulations; and what it refuses.

#include "stake_exact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "small_stake_configs.h"

namespace kelvash {
namespace {

constexpr double kP = 18.0 / 37.0;
constexpr double kQ = 19.0 / 37.0;

ExactStakeFigures solved(const StakeConfig& config, const ExactStakeOptions& options = {}) {
    const ExactStakeAnswer answer = solveStakes(config, options);
    EXPECT_TRUE(answer.figures.has_value()) << answer.problem;
    return answer.figures.value_or(ExactStakeFigures{});
}

StakeConfig flat(std::int64_t unit, std::int64_t bankroll, std::int64_t stopWin) {
    StakeConfig c;
    c.unit = unit;
    c.bankroll = bankroll;
    c.stopWin = stopWin;
    return c;
}

// Gambler's ruin in units: from b to b + w, winning with p. With r = q/p,
// P = (1 - r^b) / (1 - r^(b+w)) and E = b / (q - p) - (b + w) / (q - p) P; at p = 1/2,
// P = b / (b + w) and E = b w.
struct RuinCase {
    std::string name;
    StakeConfig config;
    double p;
    std::int64_t units;  // the start in units of U above ruin
    std::int64_t goal;   // the target in units above ruin
};

class GamblersRuin : public testing::TestWithParam<RuinCase> {};

TEST_P(GamblersRuin, MatchesTheClosedForm) {
    const RuinCase& c = GetParam();
    const double b = static_cast<double>(c.units);
    const double n = static_cast<double>(c.goal);
    const double q = 1.0 - c.p;
    double target = b / n;
    double bets = b * (n - b);
    if (c.p != 0.5) {
        const double r = q / c.p;
        target = (1 - std::pow(r, b)) / (1 - std::pow(r, n));
        bets = b / (q - c.p) - n / (q - c.p) * target;
    }
    const ExactStakeFigures f = solved(c.config, {c.p, kDefaultMaxStates});
    EXPECT_NEAR(f.target, target, 1e-12 * target + 1e-15);
    EXPECT_NEAR(f.ruin, 1 - target, 1e-12);
    EXPECT_EQ(f.stopLoss, 0.0);
    EXPECT_EQ(f.atLimit, 0.0);
    EXPECT_NEAR(f.expectedBets, bets, 1e-9 * bets);
    EXPECT_NEAR(f.expectedStaked, bets * static_cast<double>(c.config.unit), 1e-9 * bets * 5);
    EXPECT_EQ(f.states, c.goal - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Flat, GamblersRuin,
    testing::Values(RuinCase{"FiftyToOneHundred", flat(1, 50, 50), kP, 50, 100},
                    RuinCase{"OneBetToGo", flat(1, 1, 1), kP, 1, 2},
                    RuinCase{"TenToForty", flat(1, 10, 30), kP, 10, 40},
                    RuinCase{"Fair", flat(1, 7, 5), 0.5, 7, 12},
                    // Long enough that the solver's arrays take blocks of megabytes.
                    RuinCase{"FairLongWalk", flat(1, 150'000, 50'000), 0.5, 150'000, 200'000},
                    // U = 5 from 52 to 102: ruin below 5, at 2; so 10 units above it, to 20.
                    RuinCase{"LeftoverBelowOneUnit", flat(5, 52, 50), kP, 10, 20}),
    test::CaseName());

// The figures a player is told: from 50 to 100 a flat player gets there 6.28% of the time,
// after about 1,618 bets.
TEST(ExactStakes, FlatFiftyToOneHundredAsTold) {
    const ExactStakeFigures f = solved(flat(1, 50, 50));
    EXPECT_NEAR(f.target, 0.0628, 0.00005);
    EXPECT_NEAR(f.expectedBets, 1618, 0.5);
}

// Martingale at table maximum 512, U = 1, stop at the limit, to +100: 10 stakes fit
// (1..512). With a bankroll of 1023 or more each cycle is covered, wins 1 unless all 10 bets
// lose, so P(target) = (1 - q^10)^100 = 0.880. From 2000 a lost cycle leaves at least 977:
// the rest stops at the limit. From 1023 exactly, losing the first cycle leaves 0, ruin,
// with q^10 (later cycles start at 1024 or more). From 1000 the bankroll covers only 9
// stakes until it reaches 1023: the 23 cycles from 1000..1022 are lost with q^9.
StakeConfig martingaleToTheLimit(std::int64_t bankroll) {
    StakeConfig c;
    c.plan = PlanKind::Martingale;
    c.bankroll = bankroll;
    c.tableMax = 512;
    c.atLimit = LimitRule::Stop;
    c.stopWin = 100;
    return c;
}

TEST(ExactStakes, MartingaleCyclesAsTold) {
    const double cycleLost = std::pow(kQ, 10);
    EXPECT_NEAR(1 / cycleLost, 784, 1);
    const double target = std::pow(1 - cycleLost, 100);
    EXPECT_NEAR(target, 0.880, 0.0005);

    const ExactStakeFigures wide = solved(martingaleToTheLimit(2000));
    EXPECT_NEAR(wide.target, target, 1e-12);
    EXPECT_NEAR(wide.atLimit, 1 - target, 1e-12);
    EXPECT_EQ(wide.ruin, 0.0);

    const ExactStakeFigures exact = solved(martingaleToTheLimit(1023));
    EXPECT_NEAR(exact.target, target, 1e-12);
    EXPECT_NEAR(exact.ruin, cycleLost, 1e-14);
    EXPECT_NEAR(exact.atLimit, 1 - target - cycleLost, 1e-12);

    const ExactStakeFigures short9 = solved(martingaleToTheLimit(1000));
    EXPECT_NEAR(short9.target, std::pow(1 - std::pow(kQ, 9), 23) * std::pow(1 - cycleLost, 77),
                1e-12);
    EXPECT_LT(short9.target, target - 0.02);
}

// The distribution over the sessions' states carried bet by bet by StakeSession itself:
// sessions in the same state (bankroll and plan) are merged, and each bet splits each into a
// win with p and a loss with q, until less than 1e-15 of the chance is still playing. Its
// states are every state a session stood in before a bet.
ExactStakeFigures carried(const StakeConfig& config) {
    struct Mass {
        double chance;
        StakeSession session;
    };
    std::map<std::string, Mass> playing;
    const StakeSession start(config);
    std::string startKey;
    start.appendState(startKey);
    playing.emplace(startKey, Mass{1.0, start});
    std::set<std::string> met{startKey};
    ExactStakeFigures f;
    const auto end = [&f](SessionEnd e, double chance) {
        (e == SessionEnd::Ruined     ? f.ruin
         : e == SessionEnd::Target   ? f.target
         : e == SessionEnd::StopLoss ? f.stopLoss
                                     : f.atLimit) += chance;
    };
    for (int bet = 0; bet < 1'000'000; ++bet) {
        std::map<std::string, Mass> next;
        double left = 0.0;
        for (const auto& [code, mass] : playing) {
            for (const bool won : {true, false}) {
                const double chance = mass.chance * (won ? kP : kQ);
                StakeSession session = mass.session;
                const std::int64_t stake = session.bet(won);
                if (stake > 0) {
                    f.expectedBets += chance;
                    f.expectedStaked += chance * static_cast<double>(stake);
                }
                if (session.over()) {
                    end(session.result().end, chance);
                    continue;
                }
                std::string key;
                session.appendState(key);
                auto [at, added] = next.emplace(key, Mass{0.0, session});
                at->second.chance += chance;
                left += chance;
            }
        }
        for (const auto& entry : next) {
            met.insert(entry.first);
        }
        playing.swap(next);
        if (left < 1e-15) {
            break;
        }
    }
    f.states = static_cast<std::int64_t>(met.size());
    return f;
}

struct SmallChain {
    std::string name;
    StakeConfig config;
};

class AgainstTheSessions : public testing::TestWithParam<SmallChain> {};

TEST_P(AgainstTheSessions, EveryFigureAgrees) {
    const StakeConfig& config = GetParam().config;
    const ExactStakeFigures exact = solved(config);
    const ExactStakeFigures bruteForce = carried(config);
    EXPECT_NEAR(exact.ruin, bruteForce.ruin, 1e-12);
    EXPECT_NEAR(exact.target, bruteForce.target, 1e-12);
    EXPECT_NEAR(exact.stopLoss, bruteForce.stopLoss, 1e-12);
    EXPECT_NEAR(exact.atLimit, bruteForce.atLimit, 1e-12);
    EXPECT_NEAR(exact.ruin + exact.target + exact.stopLoss + exact.atLimit, 1.0, 1e-12);
    EXPECT_NEAR(exact.expectedBets, bruteForce.expectedBets, 1e-9 * bruteForce.expectedBets);
    EXPECT_NEAR(exact.expectedStaked, bruteForce.expectedStaked, 1e-9 * bruteForce.expectedStaked);
    EXPECT_EQ(exact.states, bruteForce.states);
}

using test::small;
using test::withLine;

// From 12 to 21: the table maximum of 8 (or the bankroll) bites often; a stop-loss of 7.
INSTANTIATE_TEST_SUITE_P(
    EveryPlan, AgainstTheSessions,
    testing::Values(
        SmallChain{"Flat", small(PlanKind::Flat, LimitRule::Reset, std::nullopt, 7)},
        SmallChain{"MartingaleReset", small(PlanKind::Martingale, LimitRule::Reset, 8)},
        SmallChain{"MartingaleStop", small(PlanKind::Martingale, LimitRule::Stop, 8)},
        SmallChain{"MartingaleBankrollOnly",
                   small(PlanKind::Martingale, LimitRule::Reset, std::nullopt, 7, 3)},
        SmallChain{"ParoliReset", small(PlanKind::Paroli, LimitRule::Reset, 2)},
        SmallChain{"ParoliStopLoss", small(PlanKind::Paroli, LimitRule::Stop, std::nullopt, 5)},
        SmallChain{"DalembertReset", small(PlanKind::Dalembert, LimitRule::Reset, 4)},
        SmallChain{"DalembertStop", small(PlanKind::Dalembert, LimitRule::Stop, 4, 7)},
        SmallChain{"FibonacciReset", small(PlanKind::Fibonacci, LimitRule::Reset, 5)},
        SmallChain{"FibonacciStop", small(PlanKind::Fibonacci, LimitRule::Stop, std::nullopt)},
        SmallChain{"LabouchereReset", small(PlanKind::Labouchere, LimitRule::Reset, 8)},
        SmallChain{"LabouchereStop", small(PlanKind::Labouchere, LimitRule::Stop, 9, 6)},
        SmallChain{
            "LabouchereShortLine",
            withLine(small(PlanKind::Labouchere, LimitRule::Reset, std::nullopt, 7, 2), {1, 2})}),
    test::CaseName());

// Many sessions played to their end on a seeded wheel: the share of each ending lies in the
// 99% band of its exact chance. (Eight such checks all pass by luck alone 92% of the time; the
// seed is fixed.)
TEST(ExactStakes, SimulatedSharesLieInTheBand) {
    std::mt19937_64 wheel(20240611);
    std::bernoulli_distribution win(kP);
    StakeConfig martingale = small(PlanKind::Martingale, LimitRule::Stop, 16);
    martingale.bankroll = 60;
    martingale.stopWin = 40;
    const StakeConfig dalembert = small(PlanKind::Dalembert, LimitRule::Stop, 6, 7);
    for (const StakeConfig& config : {martingale, dalembert}) {
        const ExactStakeFigures exact = solved(config);
        constexpr std::int64_t kSessions = 4000;
        std::map<SessionEnd, std::int64_t> ended;
        for (std::int64_t k = 0; k < kSessions; ++k) {
            StakeSession session(config);
            while (!session.over()) {
                session.bet(win(wheel));
            }
            ++ended[session.result().end];
        }
        EXPECT_EQ(ended[SessionEnd::OutOfBets], 0);
        for (const auto& [end, chance] : {std::pair{SessionEnd::Ruined, exact.ruin},
                                          std::pair{SessionEnd::Target, exact.target},
                                          std::pair{SessionEnd::StopLoss, exact.stopLoss},
                                          std::pair{SessionEnd::AtLimit, exact.atLimit}}) {
            EXPECT_TRUE(checkShare(ended[end], kSessions, chance).within)
                << planName(config.plan) << " " << sessionEndName(end) << ": " << ended[end]
                << " of " << kSessions << " against " << chance;
        }
    }
}

TEST(ExactStakes, SaysWhyThereAreNoFigures) {
    StakeConfig noTarget;
    ExactStakeAnswer answer = solveStakes(noTarget);
    EXPECT_FALSE(answer.figures.has_value());
    EXPECT_NE(answer.problem.find("stop-win"), std::string::npos) << answer.problem;

    StakeConfig invalid = flat(0, 10, 10);
    answer = solveStakes(invalid);
    EXPECT_FALSE(answer.figures.has_value());
    EXPECT_EQ(answer.problem, stakeConfigProblem(invalid).value_or(""));

    // From 30 to 60 labouchere's lines make thousands of states.
    StakeConfig lines;
    lines.plan = PlanKind::Labouchere;
    lines.bankroll = 30;
    lines.stopWin = 30;
    answer = solveStakes(lines, {kP, 100});
    EXPECT_FALSE(answer.figures.has_value());
    EXPECT_EQ(answer.problem, "not solved: more than 100 states");
    EXPECT_GT(solved(lines).states, 100);

    answer = solveStakes(flat(1, 5, 5), {0.0, 100});
    EXPECT_FALSE(answer.figures.has_value());
}

// labouchere's line of a thousand numbers, 1 to 1000: its first stake is 1001.
StakeConfig longLine(std::int64_t bankroll, std::int64_t stopWin) {
    StakeConfig c;
    c.plan = PlanKind::Labouchere;
    c.line.clear();
    for (std::int64_t n = 1; n <= 1000; ++n) {
        c.line.push_back(n);
    }
    c.bankroll = bankroll;
    c.stopWin = stopWin;
    return c;
}

// The memory the states would take is bounded as they are met, as their count is: a plan whose
// state is large (a line of a thousand numbers takes 8 kilobytes a state) reaches it long before
// the count, and many small states reach a small bound too.
struct MemoryCase {
    std::string name;
    StakeConfig config;
    std::size_t maxMemory;
    std::string problem;
};

class BoundedMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(BoundedMemory, IsRefusedWithItsBound) {
    const MemoryCase& c = GetParam();
    const ExactStakeAnswer answer = solveStakes(c.config, {kP, kDefaultMaxStates, c.maxMemory});
    EXPECT_FALSE(answer.figures.has_value());
    EXPECT_EQ(answer.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    ExactStakes, BoundedMemory,
    testing::Values(MemoryCase{"LongLine", longLine(100'000, 100), std::size_t{16} << 20,
                               "not solved: its states would take more than 16 MiB of memory"},
                    MemoryCase{"ManySmallStates", flat(1, 100'000, 100'000), std::size_t{1} << 20,
                               "not solved: its states would take more than 1 MiB of memory"}),
    test::CaseName());

// A long line is no refusal by itself: from a bankroll of one first stake to twice it, the first
// bet decides.
TEST(ExactStakes, LongLineOfFewStatesIsSolved) {
    const ExactStakeFigures f = solved(longLine(1001, 1001));
    EXPECT_EQ(f.states, 1);
    EXPECT_DOUBLE_EQ(f.target, kP);
    EXPECT_DOUBLE_EQ(f.ruin, kQ);
    EXPECT_DOUBLE_EQ(f.expectedStaked, 1001.0);
}

}  // namespace
}  // namespace kelvash
