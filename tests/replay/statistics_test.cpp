// The statistics of flat even-money stakes against values worked out by hand from the textbook
// formulas, and the exact chance distribution against a plain sum over every hit count.

#include "statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fair_wheel.h"
#include "roulette.h"

namespace kelvash {
namespace {

struct TallyCase {
    std::string label;
    std::string bets;  // H a hit, M a miss, oldest first
    std::int64_t hits;
    std::int64_t misses;
    std::int64_t net;
    std::int64_t longestMissRun;
};

class Tally : public testing::TestWithParam<TallyCase> {};

TEST_P(Tally, CountsTheBets) {
    const TallyCase& c = GetParam();
    BetTally tally;
    for (const char bet : c.bets) {
        tally.add(bet == 'H');
    }
    EXPECT_EQ(tally.count(), static_cast<std::int64_t>(c.bets.size()));
    EXPECT_EQ(tally.hits(), c.hits);
    EXPECT_EQ(tally.misses(), c.misses);
    EXPECT_EQ(tally.net(), c.net);
    EXPECT_EQ(tally.longestMissRun(), c.longestMissRun);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Tally,
                         testing::Values(TallyCase{"None", "", 0, 0, 0, 0},
                                         TallyCase{"OneHit", "H", 1, 0, 1, 0},
                                         TallyCase{"OneMiss", "M", 0, 1, -1, 1},
                                         TallyCase{"LongestRunFirst", "MMMHMMH", 2, 5, -3, 3},
                                         TallyCase{"LongestRunLast", "HMMHMMMHMMMM", 3, 9, -6, 4},
                                         TallyCase{"AllHits", "HHHH", 4, 0, 4, 0}),
                         [](const testing::TestParamInfo<TallyCase>& row) {
                             return row.param.label;
                         });

struct WilsonCase {
    std::string label;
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
    [](const testing::TestParamInfo<WilsonCase>& row) { return row.param.label; });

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

struct ObservedCase {
    std::string label;
    std::vector<std::int64_t> nets;
    NetDistribution expected;
};

class Observed : public testing::TestWithParam<ObservedCase> {};

TEST_P(Observed, SummarisesTheSessions) {
    const ObservedCase& c = GetParam();
    const std::optional<NetDistribution> observed = observedNets(c.nets);
    ASSERT_TRUE(observed.has_value());
    EXPECT_DOUBLE_EQ(observed->mean, c.expected.mean);
    EXPECT_EQ(observed->p5, c.expected.p5);
    EXPECT_EQ(observed->p50, c.expected.p50);
    EXPECT_EQ(observed->p95, c.expected.p95);
    EXPECT_DOUBLE_EQ(observed->ahead, c.expected.ahead);
}

// The k-th percentile of N sessions is the ceil(N k / 100)-th smallest net.
//  One session: every percentile is it.
//  Seven (sorted -5 -3 -1 0 0 2 4): ranks ceil(0.35) = 1, ceil(3.5) = 4, ceil(6.65) = 7;
//    mean -3/7, two of seven ahead (zero is not ahead).
//  Twenty (-10..9 shuffled): ranks 1, 10, 19 give -10, -1, 8; mean -0.5; 9 of 20 ahead.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, Observed,
    testing::Values(ObservedCase{"OneSession", {-4}, {-4.0, -4, -4, -4, 0.0}},
                    ObservedCase{"Seven", {0, 4, -3, 2, -5, 0, -1}, {-3.0 / 7, -5, 0, 4, 2.0 / 7}},
                    ObservedCase{
                        "Twenty",
                        {3, -10, 7, -1, 0, 9, -6, 2, -2, 5, -9, 1, -4, 8, -7, 4, -3, 6, -8, -5},
                        {-0.5, -10, -1, 8, 9.0 / 20}}),
    [](const testing::TestParamInfo<ObservedCase>& row) { return row.param.label; });

TEST(ObservedEdge, IsAbsentForNoSessions) {
    EXPECT_FALSE(observedNets({}).has_value());
}

// The plain way: every hit count's binomial probability from its own log-factorials, summed in
// order of hits. Slow and only as precise as lgamma, but built on nothing the code under test
// uses.
NetDistribution bruteForce(std::int64_t bets) {
    const double n = static_cast<double>(bets);
    const double logP = std::log(18.0 / 37.0);
    const double logQ = std::log(19.0 / 37.0);
    std::vector<double> pmf;
    for (std::int64_t k = 0; k <= bets; ++k) {
        const double kk = static_cast<double>(k);
        pmf.push_back(std::exp(std::lgamma(n + 1) - std::lgamma(kk + 1) - std::lgamma(n - kk + 1) +
                               kk * logP + (n - kk) * logQ));
    }
    NetDistribution d;
    double cumulative = 0.0;
    bool found5 = false;
    bool found50 = false;
    bool found95 = false;
    for (std::int64_t k = 0; k <= bets; ++k) {
        const double p = pmf[static_cast<std::size_t>(k)];
        const std::int64_t net = 2 * k - bets;
        cumulative += p;
        d.mean += static_cast<double>(net) * p;
        if (net > 0) {
            d.ahead += p;
        }
        if (!found5 && cumulative >= 0.05) {
            d.p5 = net;
            found5 = true;
        }
        if (!found50 && cumulative >= 0.5) {
            d.p50 = net;
            found50 = true;
        }
        if (!found95 && cumulative >= 0.95) {
            d.p95 = net;
            found95 = true;
        }
    }
    return d;
}

class ChanceAgainstBruteForce : public testing::TestWithParam<std::int64_t> {};

TEST_P(ChanceAgainstBruteForce, Agrees) {
    const std::int64_t bets = GetParam();
    const NetDistribution chance = chanceNets(bets);
    const NetDistribution plain = bruteForce(bets);
    EXPECT_NEAR(chance.mean, plain.mean, 1e-9 * static_cast<double>(bets));
    EXPECT_EQ(chance.p5, plain.p5);
    EXPECT_EQ(chance.p50, plain.p50);
    EXPECT_EQ(chance.p95, plain.p95);
    EXPECT_NEAR(chance.ahead, plain.ahead, 1e-9 * plain.ahead);
}

INSTANTIATE_TEST_SUITE_P(SmallCounts, ChanceAgainstBruteForce,
                         testing::Values(1, 2, 3, 4, 5, 10, 36, 37, 38, 101, 1000, 10'000,
                                         100'000));

TEST(Chance, OneBetByHand) {
    // Miss with 19/37 > 1/2: the 5th and 50th percentiles are the loss; the 95th the win.
    const NetDistribution chance = chanceNets(1);
    EXPECT_DOUBLE_EQ(chance.mean, -1.0 / 37);
    EXPECT_EQ(chance.p5, -1);
    EXPECT_EQ(chance.p50, -1);
    EXPECT_EQ(chance.p95, 1);
    EXPECT_DOUBLE_EQ(chance.ahead, 18.0 / 37);
}

TEST(Chance, TwoBetsByHand) {
    // 0, 1, 2 hits with 361, 684, 324 in 1369: cumulative 0.264, 0.763, 1.
    const NetDistribution chance = chanceNets(2);
    EXPECT_EQ(chance.p5, -2);
    EXPECT_EQ(chance.p50, 0);
    EXPECT_EQ(chance.p95, 2);
    EXPECT_NEAR(chance.ahead, 324.0 / 1369, 1e-15);
}

TEST(Chance, NoBetsIsNoChange) {
    const NetDistribution chance = chanceNets(0);
    EXPECT_EQ(chance.mean, 0.0);
    EXPECT_EQ(chance.p5, 0);
    EXPECT_EQ(chance.p50, 0);
    EXPECT_EQ(chance.p95, 0);
    EXPECT_EQ(chance.ahead, 0.0);
}

TEST(Chance, TenMillionBetsFollowTheNormalShape) {
    // sd of the hits sqrt(10^7 * 342 / 1369) = 1580.56; the skew is 0.00002, so the normal
    // quantiles land within a hit or two of the exact ones. The median is round(n p) =
    // round(4864864.86) = 4864865 hits (the binomial median rule |np - m| <= min(p, q)).
    constexpr std::int64_t kBets = 10'000'000;
    const NetDistribution chance = chanceNets(kBets);
    const double n = static_cast<double>(kBets);
    const double mean = n * 18 / 37;
    const double sd = std::sqrt(n * 18 / 37 * 19 / 37);
    const auto net = [&](double hits) { return 2 * hits - n; };
    EXPECT_NEAR(static_cast<double>(chance.p5), net(mean - 1.6448536269514722 * sd), 6.0);
    EXPECT_EQ(chance.p50, std::int64_t{2} * 4864865 - kBets);
    EXPECT_NEAR(static_cast<double>(chance.p95), net(mean + 1.6448536269514722 * sd), 6.0);
    // Ahead needs 85 standard deviations: e^-3600, below the least positive double.
    EXPECT_EQ(chance.ahead, 0.0);
}

TEST(Chance, FairWheelSessionsMatchIt) {
    // 4000 sessions of 100 bets on Red: the observed summary lies within its sampling error of
    // chance (nets move in steps of 2; the share ahead has a standard error near 0.007).
    FairWheel wheel(11);
    std::vector<std::int64_t> nets;
    for (int session = 0; session < 4000; ++session) {
        BetTally tally;
        for (int bet = 0; bet < 100; ++bet) {
            tally.add(BetWins(kBetRed, wheel.next()));
        }
        nets.push_back(tally.net());
    }
    const NetDistribution observed = observedNets(nets).value();
    const NetDistribution chance = chanceNets(100);
    EXPECT_NEAR(observed.mean, chance.mean, 0.7);
    EXPECT_NEAR(static_cast<double>(observed.p5), static_cast<double>(chance.p5), 4.0);
    EXPECT_NEAR(static_cast<double>(observed.p50), static_cast<double>(chance.p50), 2.0);
    EXPECT_NEAR(static_cast<double>(observed.p95), static_cast<double>(chance.p95), 4.0);
    EXPECT_NEAR(observed.ahead, chance.ahead, 0.03);
}

}  // namespace
}  // namespace kelvash
