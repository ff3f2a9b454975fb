// The sector bias check against every sequence of a few spins, counted one by one, and against a
// long simulation; the busiest arc found round the wheel, across zero included; and the spins the
// check needs to see a weighted arc, against seeded wheels with one.

#include "arc_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>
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

// A wheel's counts after `spins` spins, spin by spin, when each of the `length` pockets clockwise
// from `first` comes 1 + weight times as often as each other pocket.
std::array<std::int64_t, kNumberCount> weightedWheel(std::int64_t spins, int first, int length,
                                                     double weight, std::mt19937_64& random) {
    std::array<double, kNumberCount> odds{};
    odds.fill(1.0);
    for (int step = 0; step < length; ++step) {
        odds[static_cast<std::size_t>(pocketAt(wheelPlace(first) + step))] += weight;
    }
    std::discrete_distribution<int> pocket(odds.begin(), odds.end());
    std::array<std::int64_t, kNumberCount> counts{};
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        ++counts[static_cast<std::size_t>(pocket(random))];
    }
    return counts;
}

// The fewest hits for which the check flags the busiest arc after `spins` spins: the least with
// arcChance at most the level. arcChance is seeded, so it falls as the hits rise, and a walk from
// near the reckoned hits finds where it crosses the level. A call can simulate 20,000 fair wheels,
// a good part of a second, so each size's figure is found once for all the tests below and their
// runs are judged against it rather than each by arcChance: the same verdict, far sooner.
std::int64_t hitsFlagged(std::int64_t spins, int length) {
    static std::map<std::pair<std::int64_t, int>, std::int64_t> found;
    const auto [at, fresh] = found.try_emplace({spins, length}, 0);
    if (!fresh) {
        return at->second;
    }
    const auto flagged = [&](std::int64_t hits) {
        return arcChance(spins, length, hits).chance <= kWheelTestLevel;
    };
    // The reckoning is as often a little above the check's hits as below: from the whole number
    // below it, most sizes take two calls.
    auto hits = std::max<std::int64_t>(1, std::llround(std::floor(arcHitsToFlag(spins, length))));
    if (flagged(hits)) {
        while (hits > 1 && flagged(hits - 1)) {
            --hits;
        }
    } else {
        do {
            ++hits;
        } while (!flagged(hits));
    }
    at->second = hits;
    return hits;
}

// The share of `runs` seeded wheels, each with its weighted arc somewhere else round the wheel,
// whose busiest arc the check flags after `spins` spins; a weight of 0 is a fair wheel.
double shareFlagged(std::int64_t spins, int length, double weight, int runs, std::uint64_t seed) {
    const std::int64_t least = hitsFlagged(spins, length);
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> place(0, kNumberCount - 1);
    int flagged = 0;
    for (int run = 0; run < runs; ++run) {
        const int first = pocketAt(place(random));
        const auto counts = weightedWheel(spins, first, length, weight, random);
        flagged += busiestArc(counts, length).hits >= least ? 1 : 0;
    }
    return static_cast<double>(flagged) / runs;
}

// Three standard errors of a share of `runs` runs whose chance is `p`.
double threeErrors(double p, int runs) {
    return 3.0 * std::sqrt(p * (1.0 - p) / runs);
}

constexpr int kRuns = 400;

// The weighted arcs the reckoning is held to: the reckoned one, a short heavy one and a long one.
struct Weighted {
    int length;
    double weight;
};
constexpr Weighted kWeighted[] = {
    {kDefaultArc, kReckonedArcWeight}, {kLeastArc, 1.0}, {kMostArc, kReckonedArcWeight}};

// The sizes the tests below look at: the spins each weighted arc needs, half the reckoned arc's,
// and a spin a pocket, where the check counts exactly.
struct Size {
    std::int64_t spins;
    int length;
};
std::vector<Size> sizesLookedAt() {
    std::vector<Size> sizes{{kNumberCount, kLeastArc}};
    for (const Weighted& w : kWeighted) {
        sizes.push_back({arcSpinsToDetect(w.length, w.weight).value(), w.length});
    }
    sizes.push_back({arcSpinsToDetect(kDefaultArc, kReckonedArcWeight).value() / 2, kDefaultArc});
    return sizes;
}

// The hits the reckoning says the check flags lie within a hit of the check's own.
TEST(ArcPower, ReckonedHitsAreTheChecks) {
    for (const Size& size : sizesLookedAt()) {
        EXPECT_NEAR(arcHitsToFlag(size.spins, size.length),
                    static_cast<double>(hitsFlagged(size.spins, size.length)), 1.0)
            << size.spins << " spins, arcs of " << size.length;
    }
    EXPECT_EQ(arcHitsToFlag(0, kDefaultArc), 1.0) << "no spin, no hit";
    EXPECT_GT(arcHitsToFlag(1, kDefaultArc), 1.0) << "one spin is one hit, whatever the wheel";
}

// Seeded wheels with one arc weighted are flagged by the check, at the spins arcSpinsToDetect
// gives, in about kDetectionPower of the runs: 400 runs put three standard errors at 0.06, and the
// reckoning leaves room for a hundredth or two more. At half the spins, a figure half the right
// one, the wheel is found in under three runs of five, as arcDetectionChance says.
TEST(ArcPower, WeightedArcFoundAsOftenAsReckoned) {
    constexpr double kLeftOut = 0.02;  // the arcs the reckoning leaves out
    std::uint64_t seed = 1;
    for (const Weighted& w : kWeighted) {
        SCOPED_TRACE(testing::Message() << "arcs of " << w.length << ", weight " << w.weight);
        const std::optional<std::int64_t> spins = arcSpinsToDetect(w.length, w.weight);
        ASSERT_TRUE(spins.has_value());
        EXPECT_NEAR(shareFlagged(*spins, w.length, w.weight, kRuns, ++seed), kDetectionPower,
                    threeErrors(kDetectionPower, kRuns) + kLeftOut);
    }
    const std::int64_t half = arcSpinsToDetect(kDefaultArc, kReckonedArcWeight).value() / 2;
    const double reckoned = arcDetectionChance(half, kDefaultArc, kReckonedArcWeight);
    EXPECT_LT(reckoned, kDetectionPower - 0.2);
    EXPECT_NEAR(shareFlagged(half, kDefaultArc, kReckonedArcWeight, kRuns, ++seed), reckoned,
                threeErrors(reckoned, kRuns) + kLeftOut);
}

// A fair wheel is flagged no more often than the level, give or take three standard errors of
// 400 runs, at each size looked at.
TEST(ArcPower, FairWheelFlaggedAtMostAtTheLevel) {
    for (const Size& size : sizesLookedAt()) {
        EXPECT_LE(shareFlagged(size.spins, size.length, 0.0, kRuns, 99),
                  kWheelTestLevel + threeErrors(kWheelTestLevel, kRuns))
            << size.spins << " spins, arcs of " << size.length;
    }
}

// The heavier the arc's weight or the longer the arc, the fewer the spins; more power or a
// stricter level, the more. Once the weight is small the spins go as its inverse square, the
// weighted arc's excess over its fair share being weight (37 - length) / (37 + length weight) of
// that share; to within 2%, what the spins still move the level's hits by.
TEST(ArcPower, SpinsFallWithWeightAndLength) {
    const auto spins = [](int length, double weight, double power = kDetectionPower,
                          double alpha = kWheelTestLevel) {
        return arcSpinsToDetect(length, weight, power, alpha).value();
    };
    const double weights[] = {0.1, 0.2, 0.3, 0.5, 1.0};
    for (int length = kLeastArc; length <= kMostArc; ++length) {
        for (std::size_t i = 1; i < std::size(weights); ++i) {
            EXPECT_LT(spins(length, weights[i]), spins(length, weights[i - 1]))
                << "arcs of " << length << ", weight " << weights[i];
        }
        if (length > kLeastArc) {
            EXPECT_LT(spins(length, kReckonedArcWeight), spins(length - 1, kReckonedArcWeight))
                << "arcs of " << length;
        }
        // Twice the weight, twice the excess less the little the weight takes from the others.
        const double excess = 2.0 * (kNumberCount + length * 0.01) / (kNumberCount + length * 0.02);
        const double ratio =
            static_cast<double>(spins(length, 0.01)) / static_cast<double>(spins(length, 0.02));
        EXPECT_NEAR(ratio, excess * excess, 0.02 * excess * excess) << "arcs of " << length;
    }
    const std::int64_t reckoned = spins(kDefaultArc, kReckonedArcWeight);
    EXPECT_GT(spins(kDefaultArc, kReckonedArcWeight, 0.9), reckoned);
    EXPECT_GT(spins(kDefaultArc, kReckonedArcWeight, kDetectionPower, 0.01), reckoned);
    EXPECT_GE(arcDetectionChance(reckoned, kDefaultArc, kReckonedArcWeight), kDetectionPower);
    EXPECT_LT(arcDetectionChance(reckoned - 1, kDefaultArc, kReckonedArcWeight), kDetectionPower)
        << "the fewest spins, not just enough";
}

// A fair wheel is flagged no more often than the level however long it runs, so no spins will
// do; nor will a weight so slight it needs more than a trillion. What the reckoning does not
// cover is refused: a cold arc, a power the level already gives, lengths beyond 3 to 9.
TEST(ArcPower, NeverAndRefusals) {
    EXPECT_FALSE(arcSpinsToDetect(kDefaultArc, 0.0).has_value());
    EXPECT_FALSE(arcSpinsToDetect(kDefaultArc, 1e-6).has_value());
    EXPECT_TRUE(arcSpinsToDetect(kDefaultArc, 1e-4).has_value());
    EXPECT_EQ(arcDetectionChance(0, kDefaultArc, kReckonedArcWeight), 0.0);
    EXPECT_EQ(arcDetectionChance(1, kDefaultArc, 1e6), 0.0) << "one hit is never flagged";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(arcSpinsToDetect(kDefaultArc, nan), std::invalid_argument);
    EXPECT_THROW(arcSpinsToDetect(kDefaultArc, -0.3), std::invalid_argument);
    EXPECT_THROW(arcSpinsToDetect(kDefaultArc, 0.3, kWheelTestLevel), std::invalid_argument);
    EXPECT_THROW(arcDetectionChance(100, kDefaultArc, 0.0), std::invalid_argument);
    EXPECT_THROW(arcSpinsToDetect(kLeastArc - 1, 0.3), std::invalid_argument);
    EXPECT_THROW(arcSpinsToDetect(kMostArc + 1, 0.3), std::invalid_argument);
    EXPECT_THROW(arcSpinsToDetect(kDefaultArc, 0.3, 1.0), std::invalid_argument);
    EXPECT_THROW(arcSpinsToDetect(kDefaultArc, 0.3, kDetectionPower, 0.0), std::invalid_argument);
    EXPECT_THROW(arcHitsToFlag(-1, kDefaultArc), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
