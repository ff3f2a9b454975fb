// The exact chain against an independent solve of the sessions' own chain: every session that
// StakeSession itself reaches from a position, by its codes, is a row of I - Q with its chances
// of each end, its bet and its chips staked, and the system is solved by Gaussian elimination in
// long double. Every figure agrees to 1e-12: each chance within 1e-12, the bets and chips staked
// within 1e-12 of their size. From the start and from positions along played sessions; and, for
// chains too large to solve densely, the first bet's average of the figures after it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "chance.h"
#include "small_stake_configs.h"
#include "stake_exact.h"
#include "stake_session.h"
#include "staking_plan.h"

namespace kelvash {
namespace {

// Ruin, target, stop-loss, at the limit, then the bets and the chips staked.
enum Figure : std::size_t { kRuin, kTarget, kStopLoss, kAtLimit, kBets, kStaked, kFigures };
using Row = std::array<long double, kFigures>;

std::size_t endFigure(SessionEnd end) {
    switch (end) {
        case SessionEnd::Ruined:
            return kRuin;
        case SessionEnd::Target:
            return kTarget;
        case SessionEnd::StopLoss:
            return kStopLoss;
        default:
            return kAtLimit;
    }
}

std::string codeOf(const StakeSession& session) {
    std::string code;
    session.appendState(code);
    return code;
}

// The figures from `from`, a session still playing, by a dense solve of the sessions it reaches.
ExactStakeFigures denseFigures(const StakeSession& from) {
    const long double p = kHitProbability;
    std::map<std::string, std::size_t> ids;
    std::vector<StakeSession> sessions;
    const auto idOf = [&](const StakeSession& session) {
        const auto [at, added] = ids.emplace(codeOf(session), sessions.size());
        if (added) {
            sessions.push_back(session);
        }
        return at->second;
    };
    idOf(from);
    std::vector<std::vector<std::pair<std::size_t, long double>>> moves;
    std::vector<Row> known;
    // Each session met, in turn, meets those its bets lead to.
    while (moves.size() < sessions.size()) {
        const StakeSession session = sessions[moves.size()];
        std::vector<std::pair<std::size_t, long double>> to;
        Row row{};
        for (const bool won : {true, false}) {
            const long double chance = won ? p : 1 - p;
            StakeSession next = session;
            const std::int64_t stake = next.bet(won);
            if (stake > 0) {
                row[kBets] += chance;
                row[kStaked] += chance * static_cast<long double>(stake);
            }
            if (next.over()) {
                row[endFigure(next.result().end)] += chance;
            } else {
                to.emplace_back(idOf(next), chance);
            }
        }
        moves.push_back(std::move(to));
        known.push_back(row);
    }
    const std::size_t n = sessions.size();
    // (I - Q) x = row, for every figure at once.
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n, 0.0L));
    for (std::size_t i = 0; i < n; ++i) {
        a[i][i] = 1.0L;
        for (const auto& [j, chance] : moves[i]) {
            a[i][j] -= chance;
        }
    }
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) {
                pivot = r;
            }
        }
        std::swap(a[c], a[pivot]);
        std::swap(known[c], known[pivot]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const long double factor = a[r][c] / a[c][c];
            if (factor == 0.0L) {
                continue;
            }
            for (std::size_t k = c; k < n; ++k) {
                a[r][k] -= factor * a[c][k];
            }
            for (std::size_t f = 0; f < kFigures; ++f) {
                known[r][f] -= factor * known[c][f];
            }
        }
    }
    for (std::size_t c = n; c-- > 0;) {
        for (std::size_t k = c + 1; k < n; ++k) {
            for (std::size_t f = 0; f < kFigures; ++f) {
                known[c][f] -= a[c][k] * known[k][f];
            }
        }
        for (std::size_t f = 0; f < kFigures; ++f) {
            known[c][f] /= a[c][c];
        }
    }
    const Row& start = known[0];
    ExactStakeFigures figures;
    figures.ruin = static_cast<double>(start[kRuin]);
    figures.target = static_cast<double>(start[kTarget]);
    figures.stopLoss = static_cast<double>(start[kStopLoss]);
    figures.atLimit = static_cast<double>(start[kAtLimit]);
    figures.expectedBets = static_cast<double>(start[kBets]);
    figures.expectedStaked = static_cast<double>(start[kStaked]);
    figures.states = static_cast<std::int64_t>(n);
    return figures;
}

void expectSameFigures(const ExactStakeFigures& exact, const ExactStakeFigures& reference) {
    EXPECT_NEAR(exact.ruin, reference.ruin, 1e-12);
    EXPECT_NEAR(exact.target, reference.target, 1e-12);
    EXPECT_NEAR(exact.stopLoss, reference.stopLoss, 1e-12);
    EXPECT_NEAR(exact.atLimit, reference.atLimit, 1e-12);
    EXPECT_NEAR(exact.expectedBets, reference.expectedBets, 1e-12 * reference.expectedBets);
    EXPECT_NEAR(exact.expectedStaked, reference.expectedStaked, 1e-12 * reference.expectedStaked);
    EXPECT_EQ(exact.states, reference.states);
}

using test::small;
using test::withLine;

StakeConfig from(StakeConfig c, std::int64_t bankroll, std::int64_t stopWin) {
    c.bankroll = bankroll;
    c.stopWin = stopWin;
    return c;
}

struct Plan {
    std::string name;
    StakeConfig config;
};

// Every plan where the table, the bankroll or the stop-loss bites often, and a few longer walks
// whose removals gather long lists of moves.
std::vector<Plan> plans() {
    return {
        {"Flat", small(PlanKind::Flat, LimitRule::Reset, std::nullopt, 7)},
        {"FlatLong", from(small(PlanKind::Flat, LimitRule::Reset, std::nullopt), 150, 100)},
        {"MartingaleReset", small(PlanKind::Martingale, LimitRule::Reset, 8)},
        {"MartingaleStop", small(PlanKind::Martingale, LimitRule::Stop, 8)},
        {"MartingaleBankrollOnly",
         small(PlanKind::Martingale, LimitRule::Reset, std::nullopt, 7, 3)},
        {"ParoliReset", small(PlanKind::Paroli, LimitRule::Reset, 2)},
        {"ParoliStopLoss", small(PlanKind::Paroli, LimitRule::Stop, std::nullopt, 5)},
        {"DalembertReset", small(PlanKind::Dalembert, LimitRule::Reset, 4)},
        {"DalembertStop", small(PlanKind::Dalembert, LimitRule::Stop, 4, 7)},
        {"DalembertWide", from(small(PlanKind::Dalembert, LimitRule::Reset, std::nullopt), 24, 24)},
        {"FibonacciReset", small(PlanKind::Fibonacci, LimitRule::Reset, 5)},
        {"FibonacciStop", small(PlanKind::Fibonacci, LimitRule::Stop, std::nullopt)},
        {"LabouchereReset", small(PlanKind::Labouchere, LimitRule::Reset, 8)},
        {"LabouchereStop", small(PlanKind::Labouchere, LimitRule::Stop, 9, 6)},
        {"LabouchereShortLine",
         withLine(small(PlanKind::Labouchere, LimitRule::Reset, std::nullopt, 7, 2), {1, 2})},
        {"LabouchereWide",
         from(small(PlanKind::Labouchere, LimitRule::Reset, std::nullopt), 16, 14)},
    };
}

class AgainstADenseSolve : public testing::TestWithParam<Plan> {};

TEST_P(AgainstADenseSolve, FromTheStart) {
    const StakeConfig& config = GetParam().config;
    const ExactStakeAnswer answer = solveStakes(config);
    ASSERT_TRUE(answer.figures.has_value()) << answer.problem;
    expectSameFigures(*answer.figures, denseFigures(StakeSession(config)));
}

// At every position of a seeded session until it ends or has made ten bets.
TEST_P(AgainstADenseSolve, FromPositionsAlongAPlayedSession) {
    const StakeConfig& config = GetParam().config;
    std::mt19937_64 wheel(20251218);
    std::bernoulli_distribution win(kHitProbability);
    StakeSession played(config);
    int positions = 0;
    for (; positions < 10 && !played.over(); ++positions) {
        SCOPED_TRACE(testing::Message()
                     << "bankroll " << played.bankroll() << ", asking " << played.plan().stake());
        const ExactStakeAnswer answer = solveStakesFrom(config, {played.bankroll(), played.plan()});
        ASSERT_TRUE(answer.figures.has_value()) << answer.problem;
        expectSameFigures(*answer.figures, denseFigures(played));
        played.bet(win(wheel));
    }
    EXPECT_GT(positions, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPlan, AgainstADenseSolve, testing::ValuesIn(plans()),
                         test::CaseName());

// Chains of tens of thousands of states, whose lists outgrow the room they were first given and
// are moved and compacted many times: their figures from the start are the first bet's average
// of the figures from where it leads, with p and q, one bet and its stake more.
struct LargeChain {
    std::string name;
    StakeConfig config;
    std::int64_t fewestStates;
};

class ManyStates : public testing::TestWithParam<LargeChain> {};

TEST_P(ManyStates, FiguresAreTheFirstBetsAverage) {
    const StakeConfig& config = GetParam().config;
    const ExactStakeAnswer start = solveStakes(config);
    ASSERT_TRUE(start.figures.has_value()) << start.problem;
    EXPECT_GE(start.figures->states, GetParam().fewestStates);
    StakingPlan plan(config.plan, config.line);
    const std::int64_t stake = plan.stake() * config.unit;
    StakingPlan won = plan;
    won.settle(true);
    StakingPlan lost = plan;
    lost.settle(false);
    const ExactStakeAnswer w = solveStakesFrom(config, {config.bankroll + stake, won});
    const ExactStakeAnswer l = solveStakesFrom(config, {config.bankroll - stake, lost});
    ASSERT_TRUE(w.figures.has_value() && l.figures.has_value());
    const double p = kHitProbability;
    const double q = 1 - p;
    const ExactStakeFigures& f = *start.figures;
    EXPECT_NEAR(f.ruin, p * w.figures->ruin + q * l.figures->ruin, 1e-12);
    EXPECT_NEAR(f.target, p * w.figures->target + q * l.figures->target, 1e-12);
    EXPECT_NEAR(f.atLimit, p * w.figures->atLimit + q * l.figures->atLimit, 1e-12);
    EXPECT_NEAR(f.ruin + f.target + f.stopLoss + f.atLimit, 1.0, 1e-12);
    const double bets = 1 + p * w.figures->expectedBets + q * l.figures->expectedBets;
    EXPECT_NEAR(f.expectedBets, bets, 1e-12 * bets);
    const double staked =
        static_cast<double>(stake) + p * w.figures->expectedStaked + q * l.figures->expectedStaked;
    EXPECT_NEAR(f.expectedStaked, staked, 1e-12 * staked);
}

INSTANTIATE_TEST_SUITE_P(
    ExactStakes, ManyStates,
    testing::Values(
        LargeChain{"Dalembert",
                   from(small(PlanKind::Dalembert, LimitRule::Reset, std::nullopt), 150, 150),
                   25'000},
        LargeChain{"Labouchere",
                   from(small(PlanKind::Labouchere, LimitRule::Reset, std::nullopt), 50, 50),
                   40'000}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
