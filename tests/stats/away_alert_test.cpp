// The player's alert: what has stayed away longer than the player set, in the order and the
// words the alert tells it, against absences worked out by hand.

#include "away_alert.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "figure_text.h"

namespace kelvash {
namespace {

Absences after(const std::vector<int>& spins) {
    Absences absences;
    for (const int n : spins) {
        absences.add(n);
    }
    return absences;
}

std::vector<std::string> named(const std::vector<AwayTooLong>& away) {
    std::vector<std::string> names;
    names.reserve(away.size());
    for (const AwayTooLong& a : away) {
        names.push_back(a.what);
    }
    return names;
}

// Ten zeros: every other number and every even-money bet away 10 spins; the two parts of the
// wheel without zero as long; zero itself and the parts that hold it not at all.
TEST(AwayAlert, TellsWhatWentPastItsLimitAndWhenItDid) {
    const Absences zeros = after(std::vector<int>(10, 0));
    const std::vector<AwayTooLong> away = awayTooLong(zeros, {9, 5, 8});
    ASSERT_EQ(away.size(), 36u + 2u + 6u);
    EXPECT_EQ(away.front().what, "1");
    EXPECT_EQ(away[35].what, "36");
    EXPECT_TRUE(away.front().justNow) << "10 spins is one past the numbers' limit of 9";
    EXPECT_EQ(away[36].what, "the third opposite zero");
    EXPECT_EQ(away[36].covers, 12);
    EXPECT_FALSE(away[36].justNow) << "past 5 since the sixth spin";
    EXPECT_EQ(away[37].what, "the orphans");
    EXPECT_EQ(named({away.begin() + 38, away.end()}),
              (std::vector<std::string>{"1-18", "19-36", "Even", "Odd", "Red", "Black"}));
    EXPECT_EQ(away.back().covers, 18);

    EXPECT_TRUE(awayTooLong(zeros, {10, 10, 10}).empty()) << "as long as the limit is not past it";
    EXPECT_TRUE(awayTooLong(after({}), {}).empty());

    // The longest away first: 5 has stayed away 3 spins longer than those that came once.
    const std::vector<AwayTooLong> numbers = awayTooLong(after({7, 7, 7, 9, 9}), {4, 99, 99});
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].spins, 5);
    EXPECT_EQ(numbers[0].what, "0");
    EXPECT_EQ(numbers.size(), 35u) << "every number but 7 and 9";
    EXPECT_TRUE(numbers[0].justNow);
}

TEST(AwayAlert, SaysItInAPlayersWordsWithTheWheelsNoMemory) {
    EXPECT_EQ(awayAlertText({}), "");
    // (36/37)^10 = 76.03%, (30/37)^7 = 23.04%, (19/37)^9 = 0.25%.
    const std::string text =
        awayAlertText({{"17", 1, 10, true}, {"zero's game", 7, 7, false}, {"Red", 18, 9, true}});
    EXPECT_EQ(text,
              "Away longer than you set: 17 for 10 spins (a fair wheel keeps it away that long "
              "76.03% of the time); zero's game for 7 spins (a fair wheel keeps it away that "
              "long 23.04% of the time); Red for 9 spins (a fair wheel keeps it away that long "
              "0.25% of the time). " +
                  std::string(noMemorySentence()));

    // Past three numbers the rest are counted, before the parts of the wheel.
    const std::string many = awayAlertText(awayTooLong(after(std::vector<int>(10, 0)), {9, 5, 8}));
    EXPECT_EQ(many.rfind("Away longer than you set: 1 for 10 spins", 0), 0u) << many;
    EXPECT_NE(many.find("; 3 for 10 spins (a fair wheel keeps it away that long 76.03% of the "
                        "time); 33 more numbers; the third opposite zero for 10 spins"),
              std::string::npos)
        << many;
    EXPECT_EQ(many.find("; 4 for"), std::string::npos);
    // 0 to 32 once each: 33 to 36 away all 33 spins, the last of them counted.
    std::vector<int> upTo32(33);
    std::iota(upTo32.begin(), upTo32.end(), 0);
    const std::string four = awayAlertText(awayTooLong(after(upTo32), {32, 99, 99}));
    EXPECT_NE(four.find("35 for 33 spins"), std::string::npos) << four;
    EXPECT_NE(four.find("; 1 more number. The wheel has no memory"), std::string::npos) << four;
}

}  // namespace
}  // namespace kelvash
