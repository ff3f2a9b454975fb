// The observed spread of sessions' nets against hand-worked percentiles, and chance's exact
// distribution against a plain sum over every hit count.

#include "net_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bet_tally.h"
#include "case_name.h"
#include "fair_wheel.h"
#include "roulette.h"

namespace kelvash {
namespace {

struct ObservedCase {
    std::string name;
    std::vector<std::int64_t> nets;
    NetDistribution expected;
};

class Observed : public testing::TestWithParam<ObservedCase> {};

TEST_P(Observed, SummarisesTheSessions) {
    const ObservedCase& c = GetParam();
    const std::optional<NetDistribution> observed = observedNets(ValueCounts(c.nets));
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
    test::CaseName());

TEST(ObservedEdge, IsAbsentForNoSessions) {
    EXPECT_FALSE(observedNets(ValueCounts()).has_value());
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
    const NetDistribution observed = observedNets(ValueCounts(nets)).value();
    const NetDistribution chance = chanceNets(100);
    EXPECT_NEAR(observed.mean, chance.mean, 0.7);
    EXPECT_NEAR(static_cast<double>(observed.p5), static_cast<double>(chance.p5), 4.0);
    EXPECT_NEAR(static_cast<double>(observed.p50), static_cast<double>(chance.p50), 2.0);
    EXPECT_NEAR(static_cast<double>(observed.p95), static_cast<double>(chance.p95), 4.0);
    EXPECT_NEAR(observed.ahead, chance.ahead, 0.03);
}

}  // namespace
}  // namespace kelvash
