// Absences: the spins since each number and group, and the chances of staying away that long,
// against values worked out by hand.

#include "absences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "wheel.h"

namespace kelvash {
namespace {

TEST(AbsenceChance, IsTheShareLeftOutToThePowerOfTheSpins) {
    EXPECT_DOUBLE_EQ(absenceChance(1, 0), 1.0);
    EXPECT_DOUBLE_EQ(absenceChance(1, 37), std::pow(36.0 / 37, 37));   // about 0.363
    EXPECT_DOUBLE_EQ(absenceChance(18, 10), std::pow(19.0 / 37, 10));  // about 0.00128
    EXPECT_DOUBLE_EQ(absenceChance(12, 5), std::pow(25.0 / 37, 5));    // about 0.141
    EXPECT_NEAR(absenceChance(1, 100), 0.0645, 0.0001);
    EXPECT_THROW(absenceChance(38, 1), std::invalid_argument);
    EXPECT_THROW(absenceChance(1, -1), std::invalid_argument);
}

TEST(AnyNumberAbsent, CertainUntilEveryNumberCouldHaveCome) {
    // Fewer than 37 spins cannot show all 37 numbers.
    for (const std::int64_t spins : {0, 1, 10, 36}) {
        EXPECT_EQ(anyNumberAbsentChance(spins), 1.0) << spins;
    }
    // 37 spins show every number only in one of their 37! orders: 1 - 37!/37^37.
    double allOnce = 1.0;
    for (int k = 1; k <= 37; ++k) {
        allOnce *= k / 37.0;
    }
    EXPECT_NEAR(anyNumberAbsentChance(37), 1.0 - allOnce, 1e-16);
    // The chance falls with every spin, with no step where its two ways of reckoning meet.
    double before = 1.0;
    for (std::int64_t spins = 37; spins <= 1000; ++spins) {
        const double chance = anyNumberAbsentChance(spins);
        ASSERT_LT(chance, before) << spins;
        ASSERT_GT(chance, before * 0.95) << spins;
        before = chance;
    }
    // Far out one number's chance dominates: 37 (36/37)^g less the pairs' 666 (35/37)^g.
    const double g = 400;
    EXPECT_NEAR(
        anyNumberAbsentChance(400),
        37 * std::pow(36.0 / 37, g) - 666 * std::pow(35.0 / 37, g) + 7770 * std::pow(34.0 / 37, g),
        1e-9);
}

TEST(Groups, CoverTheirNumbersAndNeverZero) {
    for (int g = 0; g < kGroupCount; ++g) {
        const auto group = static_cast<Group>(g);
        int covered = 0;
        for (int n = 0; n <= kMaxNumber; ++n) {
            covered += groupWins(group, n) ? 1 : 0;
        }
        EXPECT_EQ(covered, groupSize(group)) << g;
        EXPECT_FALSE(groupWins(group, 0));
    }
    EXPECT_TRUE(groupWins(Group::Dozen1, 12));
    EXPECT_TRUE(groupWins(Group::Dozen2, 13));
    EXPECT_TRUE(groupWins(Group::Dozen3, 36));
    EXPECT_TRUE(groupWins(Group::Column1, 34));
    EXPECT_TRUE(groupWins(Group::Column2, 2));
    EXPECT_TRUE(groupWins(Group::Column3, 36));
    EXPECT_TRUE(groupWins(Group::Red, 1));
    EXPECT_TRUE(groupWins(Group::Black, 2));
}

TEST(Absences, CountSpinsSinceEachNumberAndGroup) {
    Absences absences;
    EXPECT_FALSE(absences.longestAbsent().has_value());
    for (const int n : std::vector<int>{17, 0, 32, 17, 5}) {
        absences.add(n);
    }
    EXPECT_EQ(absences.spins(), 5);
    EXPECT_EQ(absences.sinceNumber(5), 0);
    EXPECT_EQ(absences.sinceNumber(17), 1);
    EXPECT_EQ(absences.sinceNumber(32), 2);
    EXPECT_EQ(absences.sinceNumber(0), 3);
    EXPECT_EQ(absences.sinceNumber(36), 5);  // never came: every spin
    EXPECT_EQ(absences.longestAbsent(), 1);  // the smallest of the numbers never seen
    // 5: red, odd, low, first dozen, second column; 17: black, odd, low, second dozen.
    EXPECT_EQ(absences.sinceGroup(Group::Red), 0);
    EXPECT_EQ(absences.sinceGroup(Group::Black), 1);
    EXPECT_EQ(absences.sinceGroup(Group::Even), 2);  // 32
    EXPECT_EQ(absences.sinceGroup(Group::High), 2);
    EXPECT_EQ(absences.sinceGroup(Group::Dozen2), 1);
    EXPECT_EQ(absences.sinceGroup(Group::Column2), 0);
    EXPECT_EQ(absences.sinceGroup(Group::Column3), 5);
    // Sectors of the wheel: 5 is in the third opposite zero, 17 an orphan, 0 and 32 in zero's
    // game; no number of the set never seen counts every spin.
    EXPECT_EQ(absences.sinceAnyOf(sectorNumbers(Sector::ThirdOpposite)), 0);
    EXPECT_EQ(absences.sinceAnyOf(sectorNumbers(Sector::Orphans)), 1);
    EXPECT_EQ(absences.sinceAnyOf(sectorNumbers(Sector::ZeroGame)), 2);
    EXPECT_EQ(absences.sinceAnyOf(NumberSet{}), 5);
    EXPECT_THROW(absences.add(37), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
