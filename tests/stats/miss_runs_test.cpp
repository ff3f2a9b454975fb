// The chance of a run of misses against every sequence of hits and misses summed by hand, and
// kept bet by bet exactly as worked out from scratch.

#include "miss_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "fair_wheel.h"
#include "roulette.h"

namespace kelvash {
namespace {

// Every one of the 2^bets sequences, weighted by its chance, that holds a run of `run` misses
// (summed over thousands of terms, so good to about 1e-13).
double enumerated(std::int64_t run, std::int64_t bets, double q) {
    double chance = 0.0;
    for (std::uint32_t misses = 0; misses < (1u << bets); ++misses) {
        std::int64_t streak = 0;
        std::int64_t longest = 0;
        double weight = 1.0;
        for (std::int64_t i = 0; i < bets; ++i) {
            const bool miss = ((misses >> i) & 1u) != 0;
            weight *= miss ? q : 1.0 - q;
            streak = miss ? streak + 1 : 0;
            longest = std::max(longest, streak);
        }
        chance += longest >= run ? weight : 0.0;
    }
    return chance;
}

TEST(MissRunChance, AgreesWithEverySequenceForSmallCounts) {
    for (const double q : {kMissProbability, 0.5, 0.9}) {
        for (std::int64_t bets = 0; bets <= 14; ++bets) {
            for (std::int64_t run = 1; run <= bets + 1; ++run) {
                EXPECT_NEAR(missRunChance(run, bets, q), enumerated(run, bets, q), 1e-12)
                    << run << " in " << bets << " at q " << q;
            }
        }
    }
}

// By hand with q = 19/37, p = 18/37: r bets all miss with q^r; one more bet adds the sequences
// that hit first, p q^r. A run of 0 is always there.
TEST(MissRunChance, HandWorked) {
    const double q = 19.0 / 37;
    const double p = 18.0 / 37;
    EXPECT_DOUBLE_EQ(missRunChance(3, 3), q * q * q);
    EXPECT_DOUBLE_EQ(missRunChance(3, 4), q * q * q * (1 + p));
    EXPECT_EQ(missRunChance(5, 4), 0.0);
    EXPECT_EQ(missRunChance(0, 0), 1.0);
    // A run of 1 is any miss at all: 1 - p^n.
    EXPECT_NEAR(missRunChance(1, 10), 1 - std::pow(p, 10), 1e-15);
    // A long run in few bets keeps its digits: 40 misses in 40 bets.
    EXPECT_NEAR(missRunChance(40, 40) / std::pow(q, 40), 1.0, 1e-12);
}

// Sessions of 3, 4 and 4 bets: no run of 3 in any is the product of each session's chance of
// none, (1 - q^3)(1 - q^3 (1 + p))^2; the order of the sessions does not matter.
TEST(MissRunChance, InAnyOfSeveralSessions) {
    const double q = 19.0 / 37;
    const double p = 18.0 / 37;
    const ValueCounts bets(std::vector<std::int64_t>{4, 3, 4});
    const double none = (1 - q * q * q) * std::pow(1 - q * q * q * (1 + p), 2);
    EXPECT_NEAR(missRunChanceInAny(3, bets), 1 - none, 1e-15);
    EXPECT_EQ(missRunChanceInAny(3, ValueCounts(std::vector<std::int64_t>{4})),
              missRunChance(3, 4));
    EXPECT_EQ(missRunChanceInAny(5, bets), 0.0);
    EXPECT_EQ(missRunChanceInAny(2, ValueCounts()), 0.0) << "no session holds no run";
    // A thousand sessions each with a small chance: the chance of one somewhere keeps its digits.
    const ValueCounts many(std::vector<std::int64_t>(1000, 20));
    const double one = missRunChance(18, 20);
    EXPECT_NEAR(missRunChanceInAny(18, many) / -std::expm1(1000 * std::log1p(-one)), 1.0, 1e-12);
    EXPECT_THROW(missRunChanceInAny(2, ValueCounts(std::vector<std::int64_t>{3, -1})),
                 std::invalid_argument);
}

TEST(MissRunChance, RefusesWhatIsNoCount) {
    EXPECT_THROW(missRunChance(-1, 5), std::invalid_argument);
    EXPECT_THROW(missRunChance(2, -5), std::invalid_argument);
    EXPECT_THROW(missRunChance(2, 5, 1.5), std::invalid_argument);
    EXPECT_THROW(MissRunChances(-0.1), std::invalid_argument);
}

// Bet by bet over a fair wheel's reds: the runs and every kept chance are what a count from
// scratch gives at that bet.
TEST(MissRunChances, KeptBetByBetAsFromScratch) {
    MissRunChances runs;
    FairWheel wheel(5);
    std::int64_t current = 0;
    std::int64_t longest = 0;
    for (std::int64_t bet = 1; bet <= 600; ++bet) {
        const bool hit = BetWins(kBetRed, wheel.next());
        runs.add(hit);
        current = hit ? 0 : current + 1;
        longest = std::max(longest, current);
        ASSERT_EQ(runs.bets(), bet);
        ASSERT_EQ(runs.currentRun(), current);
        ASSERT_EQ(runs.longestRun(), longest);
        if (bet % 37 == 0 || current == longest) {
            for (const std::int64_t run : {current, longest, longest + 1, longest + 3}) {
                ASSERT_NEAR(runs.chance(run), missRunChance(run, bet), 1e-13)
                    << run << " at bet " << bet;
            }
        }
    }
    EXPECT_GE(longest, 5) << "the wheel gave the runs the test needs";
}

}  // namespace
}  // namespace kelvash
