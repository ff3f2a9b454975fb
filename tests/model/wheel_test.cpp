// The wheel against what a player knows of it: every number once, the colours alternating, the
// sectors as the French game names them, and the distances round it.

#include "wheel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kelvash {
namespace {

// Turns a set of numbers into a rising list, so that the tests can compare sets with plain
// literals and a failure shows numbers instead of bits. The tests take the wheel in three steps:
// the order of the pockets and its inverse, then neighbours and distances measured along that
// order, then the sectors, which are checked for size, overlap and exact members.
std::vector<int> numbersOf(const NumberSet& set) {
    std::vector<int> numbers;
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        if (set.test(static_cast<std::size_t>(n))) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

TEST(Wheel, EveryNumberOnceAndTheColoursAlternate) {
    // A set drops duplicates, so a repeated number would leave fewer than kNumberCount.
    std::set<int> seen(kWheelOrder.begin(), kWheelOrder.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kNumberCount));
    EXPECT_EQ(kWheelOrder.front(), 0);
    for (int place = 0; place < kNumberCount; ++place) {
        const int n = kWheelOrder[static_cast<std::size_t>(place)];
        EXPECT_EQ(wheelPlace(n), place);
        // A full turn either way must lead back to the same pocket, which covers places below zero
        // and past the last one; the last place plus 1 wraps to zero in the same way.
        EXPECT_EQ(pocketAt(place + kNumberCount), n);
        EXPECT_EQ(pocketAt(place - kNumberCount), n);
        const int next = pocketAt(place + 1);
        // Zero is green, so the two pairs it belongs to say nothing about red and black
        // alternating.
        if (n != 0 && next != 0) {
            EXPECT_NE(NumberColour(n), NumberColour(next)) << n << " then " << next;
        }
    }
}

TEST(Wheel, NeighboursAndDistances) {
    EXPECT_EQ(numbersOf(neighbours(0, 1)), (std::vector<int>{0, 26, 32}));
    // Bit n stands for number n. The shifts need 1ULL because 34 is past the width of a 32-bit
    // int.
    EXPECT_EQ(neighbours(17, 2),
              NumberSet((1ULL << 17) | (1ULL << 25) | (1ULL << 2) | (1ULL << 34) | (1ULL << 6)));
    EXPECT_EQ(neighbours(5, 0).count(), 1u);
    // Eighteen on each side and the number itself make 2 * 18 + 1 = 37, the whole wheel with none
    // counted twice.
    EXPECT_EQ(neighbours(5, 18).count(), 37u);
    // Distance runs one way round: 0 to 32 is 1, but 32 to 0 is the other 36 pockets.
    const struct {
        int from;
        int to;
        int distance;
    } cases[] = {{0, 0, 0},   {0, 32, 1},  {32, 0, 36}, {26, 0, 1},
                 {0, 26, 36}, {0, 10, 18}, {10, 5, 1},  {3, 15, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(wheelDistance(c.from, c.to), c.distance) << c.from << " to " << c.to;
    }
    for (int a = kMinNumber; a <= kMaxNumber; ++a) {
        for (int b = kMinNumber; b <= kMaxNumber; ++b) {
            // The two ways add up to 37, or to 0 when a equals b; the remainder accepts both.
            EXPECT_EQ((wheelDistance(a, b) + wheelDistance(b, a)) % kNumberCount, 0);
        }
    }
}

TEST(Wheel, SectorsOfTheFrenchGame) {
    const NumberSet zero = sectorNumbers(Sector::NeighboursOfZero);
    const NumberSet third = sectorNumbers(Sector::ThirdOpposite);
    const NumberSet orphans = sectorNumbers(Sector::Orphans);
    const NumberSet zeroGame = sectorNumbers(Sector::ZeroGame);
    EXPECT_EQ(zero.count(), 17u);
    EXPECT_EQ(third.count(), 12u);
    EXPECT_EQ(orphans.count(), 8u);
    EXPECT_EQ(zeroGame.count(), 7u);
    // With 17 + 12 + 8 = 37, no overlap and a full union, the three sectors split the wheel.
    // Zero's game is no fourth part, as it lies within the first.
    EXPECT_TRUE((zero & third).none());
    EXPECT_TRUE((zero & orphans).none());
    EXPECT_TRUE((third & orphans).none());
    EXPECT_TRUE((zero | third | orphans).all());
    EXPECT_EQ(zeroGame & zero, zeroGame) << "zero's game lies inside the neighbours of zero";
    EXPECT_EQ(numbersOf(orphans), (std::vector<int>{1, 6, 9, 14, 17, 20, 31, 34}));
    EXPECT_EQ(numbersOf(zeroGame), (std::vector<int>{0, 3, 12, 15, 26, 32, 35}));
    EXPECT_EQ(numbersOf(third), (std::vector<int>{5, 8, 10, 11, 13, 16, 23, 24, 27, 30, 33, 36}));
    for (const Sector sector : kSectors) {
        EXPECT_FALSE(sectorName(sector).empty());
    }
}

}  // namespace
}  // namespace kelvash
