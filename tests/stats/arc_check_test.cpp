// The sector bias check against every sequence of a few spins, counted one by one, and against a
// long simulation; and the busiest arc found round the wheel, across zero included.

#include "arc_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "wheel.h"

namespace kelvash {
namespace {

// The chance that some arc of `length` gets `hits` or more, over all 37^spins sequences.
double everySequence(int spins, int length, std::int64_t hits) {
    std::vector<int> sequence(static_cast<std::size_t>(spins), 0);
    std::int64_t reached = 0;
    std::int64_t all = 0;
    while (true) {
        std::array<std::int64_t, kNumberCount> counts{};
        for (const int n : sequence) {
            ++counts[static_cast<std::size_t>(n)];
        }
        ++all;
        if (busiestArc(counts, length).hits >= hits) {
            ++reached;
        }
        std::size_t i = 0;
        while (i < sequence.size() && ++sequence[i] == kNumberCount) {
            sequence[i++] = 0;
        }
        if (i == sequence.size()) {
            break;
        }
    }
    return static_cast<double>(reached) / static_cast<double>(all);
}

TEST(ArcCheck, ExactAgainstEverySequence) {
    const struct {
        int spins;
        int length;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {2, 3}, {3, 2}, {3, 3}, {3, 5}, {3, 9}};
    for (const auto& c : cases) {
        for (std::int64_t hits = 0; hits <= c.spins + 1; ++hits) {
            const std::optional<double> exact = exactArcChance(c.spins, c.length, hits);
            ASSERT_TRUE(exact.has_value());
            EXPECT_NEAR(*exact, everySequence(c.spins, c.length, hits), 1e-12)
                << c.spins << " spins, arcs of " << c.length << ", " << hits << " hits";
        }
    }
    // Two spins on one pocket: 1 time in 37.
    EXPECT_NEAR(*exactArcChance(2, 1, 2), 1.0 / 37.0, 1e-15);
}

// Where both can be had, the exact chance lies within four standard errors of a long seeded
// simulation; and the figure for a few hundred spins, simulated, agrees with another simulation
// from another seed.
TEST(ArcCheck, ExactAndSimulatedAgree) {
    const std::optional<double> exact = exactArcChance(30, 3, 8);
    ASSERT_TRUE(exact.has_value());
    const ArcChance simulated = simulatedArcChance(30, 3, 8, 100'000, 7);
    ASSERT_TRUE(simulated.standardError.has_value());
    EXPECT_NEAR(simulated.chance, *exact, 4 * *simulated.standardError);
    EXPECT_GT(*exact, 0.01);
    EXPECT_LT(*exact, 0.99);

    const ArcChance shown = arcChance(300, kDefaultArc, 60);
    ASSERT_TRUE(shown.standardError.has_value()) << "too many hits an arc to count exactly";
    const ArcChance longer = simulatedArcChance(300, kDefaultArc, 60, 100'000, 11);
    const double apart = std::hypot(*shown.standardError, *longer.standardError);
    EXPECT_NEAR(shown.chance, longer.chance, 4 * apart);
    EXPECT_EQ(arcChance(300, kDefaultArc, 60).chance, shown.chance) << "seeded: the same figure";
}

// Hundreds or thousands of spins, few hits a pocket: the dealer's commonest distance over a
// session. The exact chance stays a chance, and the simulation finds it.
TEST(ArcCheck, ExactOverManySpins) {
    const struct {
        std::int64_t spins;
        int length;
        std::int64_t hits;
    } cases[] = {{500, 1, 25}, {1000, 1, 45}, {2999, 1, 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.spins << " spins, arcs of " << c.length << ", " << c.hits << " hits");
        const std::optional<double> exact = exactArcChance(c.spins, c.length, c.hits);
        ASSERT_TRUE(exact.has_value());
        EXPECT_GT(*exact, 0.001);
        EXPECT_LT(*exact, 0.999);
        const ArcChance simulated = simulatedArcChance(c.spins, c.length, c.hits, kArcWheels, 3);
        EXPECT_NEAR(simulated.chance, *exact, 4 * *simulated.standardError);
        EXPECT_EQ(arcChance(c.spins, c.length, c.hits).chance, *exact);
    }
}

// A chance too small to count or to see in the simulation is a bound above it, never "never".
TEST(ArcCheck, TooRareIsBoundedNotZero) {
    // All 40 spins on one pocket: 37 ways, each (1/37)^40.
    const ArcChance counted = arcChance(40, 1, 40);
    EXPECT_TRUE(counted.atMost);
    EXPECT_GE(counted.chance, 37.0 * std::pow(37.0, -40.0) * (1 - 1e-9));
    EXPECT_LT(counted.chance, 1e-50);
    const ArcChance simulated = arcChance(300, kDefaultArc, 150);
    EXPECT_TRUE(simulated.atMost);
    EXPECT_GT(simulated.chance, 0.0);
    EXPECT_LT(simulated.chance, 1e-20);
    EXPECT_FALSE(arcChance(300, kDefaultArc, 60).atMost);
    // A billion spins cost a simulated wheel no more than a few hundred do.
    const ArcChance billion = arcChance(1'000'000'000, kDefaultArc, 135'200'000);
    EXPECT_TRUE(billion.standardError.has_value() || billion.atMost);
    EXPECT_GE(billion.chance, 0.0);
    EXPECT_LE(billion.chance, 1.0);
    EXPECT_EQ(arcChance(3, 5, 4).chance, 0.0) << "more hits than spins";
    EXPECT_EQ(arcChance(3, 5, 0).chance, 1.0);
}

// 0, 32, 15 and 26 lie in zero's game and so among the neighbours of zero, 5 in the third
// opposite zero and 1 among the orphans.
TEST(ArcCheck, SectorHitsOfTheFrenchGame) {
    std::array<std::int64_t, kNumberCount> counts{};
    for (const int n : {0, 32, 15, 0, 26, 5, 1}) {
        ++counts[static_cast<std::size_t>(n)];
    }
    const struct {
        Sector sector;
        std::int64_t hits;
    } cases[] = {{Sector::NeighboursOfZero, 5},
                 {Sector::ThirdOpposite, 1},
                 {Sector::Orphans, 1},
                 {Sector::ZeroGame, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(sectorHits(counts, c.sector), c.hits) << sectorName(c.sector);
        EXPECT_EQ(sectorHits({}, c.sector), 0);
    }
}

TEST(ArcCheck, BusiestArcRoundTheWheel) {
    std::array<std::int64_t, kNumberCount> counts{};
    EXPECT_EQ(busiestArc(counts, 5).first, 0) << "on a tie, the first from zero";
    // 26, 0 and 32 are neighbours across zero; 5 stands alone.
    for (const int n : {26, 0, 32, 5, 5}) {
        ++counts[static_cast<std::size_t>(n)];
    }
    const BusiestArc three = busiestArc(counts, 3);
    EXPECT_EQ(three.first, 26);
    EXPECT_EQ(three.hits, 3);
    EXPECT_EQ(busiestArc(counts, 1).first, 5);
    EXPECT_EQ(busiestArc(counts, 1).hits, 2);
    EXPECT_THROW(busiestArc(counts, 0), std::invalid_argument);
    EXPECT_THROW(busiestArc(counts, 37), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
