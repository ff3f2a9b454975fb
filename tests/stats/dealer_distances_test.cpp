// The dealer's distances from spins whose distances are known by hand, their test against a
// table worked out by hand, and the commonest distance's chance against every sequence.

#include "dealer_distances.h"

#include <gtest/gtest.h>

#include <vector>

#include "wheel.h"

namespace kelvash {
namespace {

DealerDistances of(const std::vector<int>& spins) {
    DealerDistances distances;
    for (const int n : spins) {
        distances.add(n);
    }
    return distances;
}

TEST(DealerDistances, CountedClockwiseFromTheSpinBefore) {
    EXPECT_FALSE(of({}).commonest().has_value());
    EXPECT_FALSE(of({17}).commonest().has_value()) << "one spin has no distance";
    // 0 to 32 is one pocket, 32 to 15 one more, 15 to 0 thirty-five; 26 to 0 one.
    const DealerDistances d = of({0, 32, 15, 0, 26, 0});
    EXPECT_EQ(d.count(), 5);
    EXPECT_EQ(d.counts()[1], 3);
    EXPECT_EQ(d.counts()[35], 1);
    EXPECT_EQ(d.counts()[36], 1);
    const auto commonest = d.commonest();
    ASSERT_TRUE(commonest.has_value());
    EXPECT_EQ(commonest->distance, 1);
    EXPECT_EQ(commonest->times, 3);
    EXPECT_EQ(commonest->tied, 1);
    EXPECT_EQ(commonest->among, 5);
    EXPECT_FALSE(commonestChance(*commonest).standardError.has_value()) << "exact";
    EXPECT_EQ(commonestChance(*commonest).chance, *exactArcChance(5, 1, 3));
}

// Two sessions' spins, 0 32 then 15 0: 0 to 32 is one pocket and 15 to 0 thirty-five, but
// the 32 to 15 between them (one more pocket) was never dealt.
TEST(DealerDistances, AFreshStartMeasuresNothingAcrossIt) {
    DealerDistances d;
    d.startAfresh();  // before any spin: nothing to forget
    d.add(0);
    d.add(32);
    d.startAfresh();
    d.add(15);
    d.add(0);
    EXPECT_EQ(d.count(), 2);
    EXPECT_EQ(d.counts()[1], 1);
    EXPECT_EQ(d.counts()[35], 1);
    EXPECT_EQ(of({0, 32, 15, 0}).counts()[1], 2) << "without it, 32 to 15 is counted";

    DealerDistances single;
    for (const int n : {17, 4, 9}) {
        single.startAfresh();
        single.add(n);
    }
    EXPECT_EQ(single.count(), 0) << "a spin a session has no distance";
    EXPECT_FALSE(single.commonest().has_value());
}

// The same number 38 times: 37 distances of 0. Against an even share of 1 a cell, the statistic
// is (37 - 1)^2 for that cell and 1 for each of the other 36: 1332.
TEST(DealerDistances, TestedAsThePocketsAre) {
    const DealerDistances same = of(std::vector<int>(38, 7));
    EXPECT_EQ(same.check().spins, 37);
    EXPECT_DOUBLE_EQ(same.check().chiSquared, 1332.0);
    EXPECT_LT(same.check().pValue, 1e-12);
    // Once round the wheel in order: every distance 1 but the first, an even share is far away.
    std::vector<int> round;
    for (int lap = 0; lap < 2; ++lap) {
        for (const std::uint8_t n : kWheelOrder) {
            round.push_back(n);
        }
    }
    const DealerDistances lap = of(round);
    EXPECT_EQ(lap.counts()[1], 73);
    EXPECT_EQ(lap.commonest()->tied, 1);
    // Far too rare to count: bounded, never "never".
    const ArcChance rare = commonestChance(*lap.commonest());
    EXPECT_TRUE(rare.atMost);
    EXPECT_GT(rare.chance, 0.0);
    EXPECT_LT(rare.chance, 1e-100);
}

}  // namespace
}  // namespace kelvash
