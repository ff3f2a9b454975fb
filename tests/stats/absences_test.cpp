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

// The neighbourhood of the number that just came: how long it had stayed away until then. On the
// wheel 32 and 15 follow 0, 26 comes before it and 19 after 15.
TEST(Absences, AwayUntilTheLastSpinEndedIt) {
    const struct {
        std::vector<int> spins;
        int reach;
        std::int64_t away;
    } cases[] = {
        {{0}, 1, 0},                   // nothing before: no spin of being away
        {{7, 8, 9, 0}, 1, 3},          // 26, 0 and 32 unseen for the three before
        {{32, 7, 8, 0}, 1, 2},         // 32 came three spins back
        {{0, 7, 8, 0}, 1, 2},          // the last number itself, two spins between
        {{15, 7, 0}, 1, 2},            // 15 is two pockets off: outside reach 1
        {{15, 7, 0}, 2, 1},            // and inside reach 2
        {{26, 0}, 2, 0},               // came on the spin before
        {{0, 32, 7, 8, 9, 32}, 1, 3},  // 32 itself three spins between, 0 beside it four
    };
    for (const auto& c : cases) {
        Absences absences;
        for (const int n : c.spins) {
            absences.add(n);
        }
        const int last = c.spins.back();
        EXPECT_EQ(absences.lastNumber(), last);
        EXPECT_EQ(absences.awayUntilLast(neighbours(last, c.reach)), c.away)
            << "last " << last << ", reach " << c.reach << ", after " << c.spins.size() << " spins";
        EXPECT_EQ(absences.sinceAnyOf(neighbours(last, c.reach)), 0);
    }
    Absences none;
    EXPECT_FALSE(none.lastNumber().has_value());
    EXPECT_THROW(none.awayUntilLast(neighbours(0, 1)), std::invalid_argument);
    none.add(5);
    EXPECT_THROW(none.awayUntilLast(neighbours(0, 1)), std::invalid_argument)
        << "5 is not beside zero";
}

}  // namespace
}  // namespace kelvash
