// The figures of flat even-money stakes against values worked out by hand from the textbook
// formulas.

#include "chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "case_name.h"
#include "net_distribution.h"

namespace kelvash {
namespace {

struct WilsonCase {
    std::string name;
    std::int64_t hits;
    std::int64_t bets;
    double low;
    double high;
};

class Wilson : public testing::TestWithParam<WilsonCase> {};

TEST_P(Wilson, MatchesTheScoreFormula) {
    const WilsonCase& c = GetParam();
    const std::optional<Interval> interval = wilsonInterval(c.hits, c.bets);
    ASSERT_TRUE(interval.has_value());
    EXPECT_NEAR(interval->low, c.low, 1e-12);
    EXPECT_NEAR(interval->high, c.high, 1e-12);
}

// With z^2 = 3.841458820694125, rate r = hits / n, s = 1 + z^2 / n:
// centre (r + z^2 / 2n) / s, half width z sqrt(r (1 - r) / n + z^2 / 4n^2) / s.
//  9/20: s = 1.192072941034706, centre 0.546036470517356 / s = 0.458056257902641,
//        half 1.959963984540054 * 0.121556208245132 / s = 0.199858399647017.
//  0/n:  the ends are 0 and z^2 / (n + z^2): 3.841458820694125 / 13.841458820694125 for n = 10.
//  n/n:  the mirror image, 1 - that and 1.
//  1/1:  low 1 / (1 + z^2) = 1 / 4.841458820694125.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, Wilson,
    testing::Values(WilsonCase{"NineOfTwenty", 9, 20, 0.258197858255624, 0.657914657549658},
                    WilsonCase{"NoneOfTen", 0, 10, 0.0, 0.277532799862889},
                    WilsonCase{"TenOfTen", 10, 10, 0.722467200137111, 1.0},
                    WilsonCase{"NoneOfOne", 0, 1, 0.0, 0.793450685622763},
                    WilsonCase{"OneOfOne", 1, 1, 0.206549314377237, 1.0},
                    WilsonCase{"EighteenOf37", 18, 37, 0.334464043030166, 0.641051033343812}),
    test::CaseName());

TEST(Wilson, HasNoIntervalForNoBets) {
    EXPECT_FALSE(wilsonInterval(0, 0).has_value());
}

TEST(Wilson, HoldsTheRateInsideZeroToOne) {
    for (const std::int64_t bets : {1, 2, 3, 7, 100, 1'000'000}) {
        for (const std::int64_t hits :
             {std::int64_t{0}, std::int64_t{1}, bets / 2, bets - 1, bets}) {
            const Interval interval = wilsonInterval(hits, bets).value();
            const double rate = static_cast<double>(hits) / static_cast<double>(bets);
            EXPECT_GE(interval.low, 0.0);
            EXPECT_LE(interval.low, rate);
            EXPECT_GE(interval.high, rate);
            EXPECT_LE(interval.high, 1.0);
        }
    }
}

TEST(Statistics, RefusesHitsOutsideTheBets) {
    EXPECT_THROW(wilsonInterval(3, 2), std::invalid_argument);
    EXPECT_THROW(wilsonInterval(-1, 2), std::invalid_argument);
    EXPECT_THROW(hitZScore(0, -1), std::invalid_argument);
    EXPECT_THROW(expectedNet(-1), std::invalid_argument);
    EXPECT_THROW(chanceNets(-1), std::invalid_argument);
}

struct NetCase {
    std::int64_t bets;
    double mean;
    double low;
    double high;
};

class ExpectedNet : public testing::TestWithParam<NetCase> {};

TEST_P(ExpectedNet, IsMinusOne37thABetWithItsBand) {
    const NetCase& c = GetParam();
    const NetExpectation net = expectedNet(c.bets);
    EXPECT_NEAR(net.mean, c.mean, 1e-12);
    EXPECT_NEAR(net.band.low, c.low, 1e-12);
    EXPECT_NEAR(net.band.high, c.high, 1e-12);
}

// Variance of one bet 1 - 1/1369 = 1368/1369; for 37 bets 37 * 1368 / 1369 = 36.97297297 and
// z sqrt(36.97297297) = 1.959963984540054 * 6.080540516514381 = 11.917640418904764.
// For one bet z sqrt(1368/1369) = 1.959248015937337; for 1000 bets z * 31.611224902083126
// = 61.956862315278622.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, ExpectedNet,
    testing::Values(NetCase{0, 0.0, 0.0, 0.0},
                    NetCase{1, -1.0 / 37, -1.986275042964364, 1.932220988910310},
                    NetCase{37, -1.0, -12.917640418904764, 10.917640418904764},
                    NetCase{1000, -1000.0 / 37, -88.983889342305649, 34.929835288251595}));

struct ZCase {
    std::int64_t hits;
    std::int64_t bets;
    double z;
};

class HitZScore : public testing::TestWithParam<ZCase> {};

TEST_P(HitZScore, CountsStandardDeviationsFromTheExpectedHits) {
    const std::optional<double> z = hitZScore(GetParam().hits, GetParam().bets);
    ASSERT_TRUE(z.has_value());
    EXPECT_NEAR(*z, GetParam().z, 1e-12);
}

// sd = sqrt(n * 18/37 * 19/37). For 100 bets sd = sqrt(24.981738495252) = 4.998173515920792
// around 48.648648648648649 hits: 60 hits lie 11.351351351351351 / sd = 2.271099895830676
// above, 40 hits -8.648648648648649 / sd = -1.730361825394800. For one bet sd = sqrt(342) / 37 =
// 0.499817351592079, a hit lies 19/37 / sd = 1.027402333828163 above and a miss -18/37 / sd =
// -0.973328526784575 below. 18 of 37 is exactly the expected count.
INSTANTIATE_TEST_SUITE_P(HandWorked, HitZScore,
                         testing::Values(ZCase{60, 100, 2.271099895830676},
                                         ZCase{40, 100, -1.730361825394800}, ZCase{18, 37, 0.0},
                                         ZCase{1, 1, 1.027402333828163},
                                         ZCase{0, 1, -0.973328526784575}));

TEST(HitZScoreEdge, IsAbsentForNoBets) {
    EXPECT_FALSE(hitZScore(0, 0).has_value());
}

// The band holds at least 99%: neither tail beyond it is more than 0.5%, by a sum over every
// count; and it is no wider than that needs (one count further in, a tail is more than 0.5%).
// Binomial(40, 1/2) by the same sum: P(X <= 11) = 0.0032, P(X <= 12) = 0.0083, so 12..28.
TEST(CheckShare, BandHoldsNinetyNinePercentAndNoMore) {
    for (const auto& [count, chance] :
         {std::pair{40, 0.5}, std::pair{1000, 0.0628}, std::pair{250, 0.001}, std::pair{7, 0.9}}) {
        const int sessions = count;
        const double p = chance;
        const ShareCheck band = checkShare(0, sessions, p);
        const double n = sessions;
        const auto pmf = [&](int k) {
            return std::exp(std::lgamma(n + 1) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1) +
                            k * std::log(p) + (n - k) * std::log1p(-p));
        };
        double below = 0.0;
        double above = 0.0;
        for (int k = 0; k <= sessions; ++k) {
            below += k < band.low ? pmf(k) : 0.0;
            above += k > band.high ? pmf(k) : 0.0;
        }
        EXPECT_LE(below, 0.005) << sessions << " at " << p;
        EXPECT_LE(above, 0.005) << sessions << " at " << p;
        if (band.low > 0) {
            EXPECT_GT(below + pmf(static_cast<int>(band.low)), 0.005) << sessions << " at " << p;
        }
        if (band.high < sessions) {
            EXPECT_GT(above + pmf(static_cast<int>(band.high)), 0.005) << sessions << " at " << p;
        }
    }
    const ShareCheck fair = checkShare(12, 40, 0.5);
    EXPECT_EQ(fair.low, 12);
    EXPECT_EQ(fair.high, 28);
    EXPECT_TRUE(fair.within);
    EXPECT_FALSE(checkShare(11, 40, 0.5).within);
    EXPECT_FALSE(checkShare(29, 40, 0.5).within);
}

TEST(CheckShare, CertainChancesAndWrongCounts) {
    EXPECT_TRUE(checkShare(0, 50, 0.0).within);
    EXPECT_FALSE(checkShare(1, 50, 0.0).within);
    EXPECT_TRUE(checkShare(50, 50, 1.0).within);
    EXPECT_FALSE(checkShare(49, 50, 1.0).within);
    EXPECT_THROW(checkShare(5, 4, 0.5), std::invalid_argument);
    EXPECT_THROW(checkShare(1, 4, 1.5), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
