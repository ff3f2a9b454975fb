// The table checked row by row against the board as a player reads it, written out as data.

#include "roulette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kelvash {
namespace {

// Holds the expected colour, winning bets, flags and tile of each number as literals and compares
// the lookups with them, so a mistake in a lookup is not repeated in what it is checked against.
// TableRow takes a number as its parameter and uses it as the index into table(). The plain tests
// below then check rules that run across numbers or fall outside the table: opposite bets, codes
// that are no bet, picture names and texts that are no number.
struct Row {
    int number;
    Colour colour;
    std::vector<BetCode> wins;
    Flags flags;
    Position tile;
};

constexpr Colour G = Colour::Green;
constexpr Colour R = Colour::Red;
constexpr Colour B = Colour::Black;

// A row's index is its number, so the rows must stay in ascending order without gaps. Past zero,
// each flag picks one side of a pair: 17 has {0, 1, 1}, which is low, odd and black, so it wins
// codes 0, 4 and 3, listed in rising order. Tiles run in columns of three, 32 apart: for 17, (17 -
// 1) / 3 is 5 and the remainder 1, giving x = 40 + 5 * 32 = 200 and y = 152 - 32 = 120.
const std::vector<Row>& table() {
    static const std::vector<Row> rows{
        {0, G, {}, {-1, -1, -1}, {7, 120}},        {1, R, {0, 2, 4}, {0, 1, 0}, {40, 152}},
        {2, B, {0, 1, 3}, {0, 0, 1}, {40, 120}},   {3, R, {0, 2, 4}, {0, 1, 0}, {40, 88}},
        {4, B, {0, 1, 3}, {0, 0, 1}, {72, 152}},   {5, R, {0, 2, 4}, {0, 1, 0}, {72, 120}},
        {6, B, {0, 1, 3}, {0, 0, 1}, {72, 88}},    {7, R, {0, 2, 4}, {0, 1, 0}, {104, 152}},
        {8, B, {0, 1, 3}, {0, 0, 1}, {104, 120}},  {9, R, {0, 2, 4}, {0, 1, 0}, {104, 88}},
        {10, B, {0, 1, 3}, {0, 0, 1}, {136, 152}}, {11, B, {0, 3, 4}, {0, 1, 1}, {136, 120}},
        {12, R, {0, 1, 2}, {0, 0, 0}, {136, 88}},  {13, B, {0, 3, 4}, {0, 1, 1}, {168, 152}},
        {14, R, {0, 1, 2}, {0, 0, 0}, {168, 120}}, {15, B, {0, 3, 4}, {0, 1, 1}, {168, 88}},
        {16, R, {0, 1, 2}, {0, 0, 0}, {200, 152}}, {17, B, {0, 3, 4}, {0, 1, 1}, {200, 120}},
        {18, R, {0, 1, 2}, {0, 0, 0}, {200, 88}},  {19, R, {2, 4, 5}, {1, 1, 0}, {232, 152}},
        {20, B, {1, 3, 5}, {1, 0, 1}, {232, 120}}, {21, R, {2, 4, 5}, {1, 1, 0}, {232, 88}},
        {22, B, {1, 3, 5}, {1, 0, 1}, {264, 152}}, {23, R, {2, 4, 5}, {1, 1, 0}, {264, 120}},
        {24, B, {1, 3, 5}, {1, 0, 1}, {264, 88}},  {25, R, {2, 4, 5}, {1, 1, 0}, {296, 152}},
        {26, B, {1, 3, 5}, {1, 0, 1}, {296, 120}}, {27, R, {2, 4, 5}, {1, 1, 0}, {296, 88}},
        {28, B, {1, 3, 5}, {1, 0, 1}, {328, 152}}, {29, B, {3, 4, 5}, {1, 1, 1}, {328, 120}},
        {30, R, {1, 2, 5}, {1, 0, 0}, {328, 88}},  {31, B, {3, 4, 5}, {1, 1, 1}, {360, 152}},
        {32, R, {1, 2, 5}, {1, 0, 0}, {360, 120}}, {33, B, {3, 4, 5}, {1, 1, 1}, {360, 88}},
        {34, R, {1, 2, 5}, {1, 0, 0}, {392, 152}}, {35, B, {3, 4, 5}, {1, 1, 1}, {392, 120}},
        {36, R, {1, 2, 5}, {1, 0, 0}, {392, 88}},
    };
    return rows;
}

class TableRow : public testing::TestWithParam<int> {};

TEST_P(TableRow, LookupsMatchTheTable) {
    const Row& row = table()[static_cast<std::size_t>(GetParam())];
    // Stops at a misplaced row, as the lookups would otherwise be compared with another number's
    // data.
    ASSERT_EQ(row.number, GetParam());
    const int n = row.number;
    EXPECT_EQ(NumberColour(n), row.colour);
    EXPECT_EQ(NumberFlags(n), row.flags);
    EXPECT_EQ(TilePosition(n), row.tile);
    const WinningSet winning = WinningBets(n);
    // Compared as a sequence, so WinningBets must also give its codes in the rising order of the
    // row.
    EXPECT_EQ(std::vector<BetCode>(winning.begin(), winning.end()), row.wins);
    // Goes two codes past either end of 0..5; no row lists those, so BetWins must be false for
    // them.
    for (BetCode code = -2; code <= 7; ++code) {
        const bool listed = std::find(row.wins.begin(), row.wins.end(), code) != row.wins.end();
        EXPECT_EQ(BetWins(code, n), listed) << "code " << code;
    }
    EXPECT_EQ(numberText(n), std::to_string(n));
    EXPECT_EQ(numberFromText(std::to_string(n)), n);
}

INSTANTIATE_TEST_SUITE_P(AllNumbers, TableRow, testing::Range(0, kNumberCount));

// A code and its opposite add up to 5: (0, 5), (1, 4), (2, 3).
TEST(Roulette, EachNumberWinsOneSideOfEveryPair) {
    // Starts at 1 because zero loses both sides of a pair, and two equal answers would fail the
    // check.
    for (int n = 1; n <= kMaxNumber; ++n) {
        for (BetCode code = 0; code < kBetCount; ++code) {
            EXPECT_NE(BetWins(code, n), BetWins(5 - code, n)) << n << " " << code;
        }
    }
}

TEST(Roulette, CodesOutsideTheSixNameNoBet) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    for (BetCode code : {-1, 6, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(betPictureName(code), "");
        for (int n = 0; n <= kMaxNumber; ++n) {
            EXPECT_FALSE(BetWins(code, n));
        }
    }
}

TEST(Roulette, PictureNamesInStripOrder) {
    // The index is the bet code, so the order here is itself what is tested: Bet_1_18 is code 0
    // and Bet_19_36 code 5.
    const std::array<const char*, kBetCount> names{"Bet_1_18",  "Bet_Even", "Bet_Red",
                                                   "Bet_Black", "Bet_Odd",  "Bet_19_36"};
    for (BetCode code = 0; code < kBetCount; ++code) {
        EXPECT_EQ(betPictureName(code), names[static_cast<std::size_t>(code)]);
    }
}

TEST(Roulette, OnlyExactTextsNameANumber) {
    for (const char* text : {"", "07", " 7", "7 ", "-1", "37", "+5", "1.0", "00", "x"}) {
        EXPECT_EQ(numberFromText(text), -1) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace kelvash
