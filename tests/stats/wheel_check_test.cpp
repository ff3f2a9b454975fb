// The wheel check: the chi-squared statistic by hand, its p-value against the tables, and the
// spins a bias takes to show.

#include "wheel_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace kelvash {
namespace {

TEST(WheelCheck, TableValuesFor36DegreesOfFreedom) {
    EXPECT_NEAR(chiSquaredCritical(0.05), 51.00, 0.005);
    EXPECT_NEAR(chiSquaredCritical(0.01), 58.62, 0.005);
}

TEST(WheelCheck, EvenCountsAreAsFairAsCanBe) {
    std::array<std::int64_t, kNumberCount> counts{};
    counts.fill(10);
    const WheelCheck check = checkWheel(counts);
    EXPECT_EQ(check.spins, 370);
    EXPECT_EQ(check.chiSquared, 0.0);
    EXPECT_DOUBLE_EQ(check.pValue, 1.0);
    EXPECT_EQ(checkWheel({}).spins, 0);
    EXPECT_EQ(checkWheel({}).pValue, 1.0);
}

// What the even counts above are: a fair wheel's share, for one pocket or several.
TEST(WheelCheck, FairShareOfSomePockets) {
    const struct {
        std::int64_t spins;
        int pockets;
        double share;
    } cases[] = {{370, 1, 10.0}, {37, 17, 17.0}, {74, 5, 10.0}, {0, 12, 0.0}, {1, 1, 1.0 / 37}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(fairShare(c.spins, c.pockets), c.share) << c.spins << " " << c.pockets;
    }
    std::array<std::int64_t, kNumberCount> counts{};
    counts.fill(10);
    EXPECT_DOUBLE_EQ(fairShare(checkWheel(counts).spins, 1), 10.0) << "each even count";
}

// 36 pockets at 10 and one at 47: 407 spins, 11 expected each; (36 * 1 + 36^2) / 11 = 1332/11.
TEST(WheelCheck, OnePocketFarAhead) {
    std::array<std::int64_t, kNumberCount> counts{};
    counts.fill(10);
    counts[17] = 47;
    const WheelCheck check = checkWheel(counts);
    EXPECT_EQ(check.spins, 407);
    EXPECT_NEAR(check.chiSquared, 1332.0 / 11, 1e-9);
    EXPECT_LT(check.pValue, 1e-6);
}

// 740 spins, 20 expected a pocket, off by +-20, +-10, +-3 and +-1: (2 (400 + 100 + 9 + 1)) / 20
// = 51.00, the table's 5% value, so a fair wheel goes this far one time in twenty.
TEST(WheelCheck, PValueAtTheTablesFivePercent) {
    std::array<std::int64_t, kNumberCount> counts{};
    counts.fill(20);
    counts[1] = 40;
    counts[2] = 0;
    counts[3] = 30;
    counts[4] = 10;
    counts[5] = 23;
    counts[6] = 17;
    counts[7] = 21;
    counts[8] = 19;
    const WheelCheck check = checkWheel(counts);
    EXPECT_EQ(check.spins, 740);
    EXPECT_NEAR(check.chiSquared, 51.0, 1e-12);
    EXPECT_NEAR(check.pValue, 0.05, 0.0005);

    PocketCounts kept;
    for (int n = 0; n <= kMaxNumber; ++n) {
        for (std::int64_t i = 0; i < counts[static_cast<std::size_t>(n)]; ++i) {
            kept.add(n);
        }
    }
    EXPECT_EQ(kept.counts(), counts);
    EXPECT_EQ(kept.check().chiSquared, check.chiSquared);
}

// One number 20% more often needs about 24,000 spins for an 80% chance that the 5% test sees it.
TEST(WheelCheck, SpinsToDetectABias) {
    const std::int64_t spins = spinsToDetect(0.2);
    EXPECT_GT(spins, 23'000);
    EXPECT_LT(spins, 25'000);
    EXPECT_LT(spinsToDetect(0.5), spins / 5) << "a bias 2.5 times larger shows 6.25 times sooner";
    EXPECT_GT(spinsToDetect(0.2, 0.9), spins);
}

// The bias these many spins show is the one that needs these many spins: bias^2 / 36 a spin of
// non-centrality, so four times the spins show half the bias.
TEST(WheelCheck, DetectableBiasAnswersSpinsToDetect) {
    const std::int64_t spins = spinsToDetect(0.2);
    const std::optional<double> bias = detectableBias(spins);
    ASSERT_TRUE(bias);
    EXPECT_LE(*bias, 0.2);
    EXPECT_GT(*bias, 0.2 * 0.9999);
    EXPECT_NEAR(*detectableBias(4 * spins), *bias / 2, 1e-12);
    EXPECT_FALSE(detectableBias(0));
    EXPECT_FALSE(detectableBias(184)) << "below 5 spins a pocket the test's reckoning fails";
    EXPECT_TRUE(detectableBias(185));
}

}  // namespace
}  // namespace kelvash
