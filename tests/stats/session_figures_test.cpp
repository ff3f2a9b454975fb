// A short session's figures, worked out by hand.

#include "session_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace kelvash {
namespace {

// Five spins: the first with no bet lit, then a lost bet, a won one and two lost ones.
TEST(SessionFigures, FiveSpinsByHand) {
    SessionFigures figures;
    const std::vector<std::pair<int, std::optional<bool>>> spins{
        {17, std::nullopt}, {0, false}, {32, true}, {5, false}, {5, false}};
    for (const auto& [number, won] : spins) {
        figures.addSpin(number, won);
    }
    EXPECT_EQ(figures.spins(), 5);
    EXPECT_EQ(figures.bets().count(), 4);
    EXPECT_EQ(figures.bets().hits(), 1);
    EXPECT_EQ(figures.bets().net(), -2);
    EXPECT_EQ(figures.hits().verdict, Verdict::Chance);
    EXPECT_EQ(figures.missRuns().currentRun(), 2);
    EXPECT_EQ(figures.missRuns().longestRun(), 2);
    // Two misses in a row within four bets, by where they first come: MM??, HMM?, ?HMM, so
    // q^2 + p q^2 + p q^2 with p = 18/37, q = 19/37.
    const double p = 18.0 / 37;
    const double q = 19.0 / 37;
    EXPECT_NEAR(figures.missRuns().chance(2), q * q * (1 + 2 * p), 1e-15);
    EXPECT_EQ(figures.absences().sinceNumber(5), 0);
    EXPECT_EQ(figures.absences().sinceNumber(17), 4);
    EXPECT_EQ(figures.pockets().counts()[5], 2);
    EXPECT_EQ(figures.wheel().spins, 5);
}

}  // namespace
}  // namespace kelvash
