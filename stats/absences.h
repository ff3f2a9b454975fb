#pragma once
// How long a number or a bet has stayed away, and how often a fair wheel keeps it away that
// long: spins since each number last came, and since each even-money bet, dozen and column last
// won. The wheel has no memory: a long absence makes nothing due.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

#include "roulette.h"

namespace kelvash {

// The chance that a fair wheel leaves out, for `spins` spins in a row, something that `covers`
// of the 37 pockets win: (1 - covers/37)^spins. 1 for a number (covers 1) is (36/37)^spins, an
// even-money bet (18) (19/37)^spins, a dozen or a column (12) (25/37)^spins.
double absenceChance(int covers, std::int64_t spins);

// The chance that some one of the 37 numbers at least is absent from `spins` spins in a row: by
// inclusion and exclusion over the numbers left out, sum over k of (-1)^(k+1) C(37, k)
// (1 - k/37)^spins, where that sum is small; where it nears 1 and its terms cancel, as one less
// the chance that the spins show every number.
double anyNumberAbsentChance(std::int64_t spins);

// The groups of numbers a player tracks beside the numbers themselves.
enum class Group : std::uint8_t {
    Low,
    High,
    Even,
    Odd,
    Red,
    Black,  // the even-money bets
    Dozen1,
    Dozen2,
    Dozen3,  // 1-12, 13-24, 25-36
    Column1,
    Column2,
    Column3,  // 1, 4, ..., 34; 2, 5, ..., 35; 3, 6, ..., 36
};
inline constexpr int kGroupCount = 12;

// How many of the 37 pockets the group wins on: 18 or 12.
int groupSize(Group group);
// "1-18", "Red", … as on the board; "1st dozen", "3rd column".
std::string_view groupName(Group group);
inline constexpr bool isEvenMoney(Group group) {
    return group <= Group::Black;
}
bool groupWins(Group group, int number);

// Spins since each number came and each group won, kept at O(37) a spin. A number or group that
// has not come since the first spin counts every spin.
class Absences {
  public:
    void add(int number);

    std::int64_t spins() const { return spins_; }
    std::int64_t sinceNumber(int number) const;
    std::int64_t sinceGroup(Group group) const;
    // Spins since any number of `numbers` came, such as a sector of the wheel: O(37).
    std::int64_t sinceAnyOf(const std::bitset<kNumberCount>& numbers) const;
    // The number of the last spin; none before the first.
    std::optional<int> lastNumber() const;
    // How long `numbers` had stayed away when the last spin, one of them, ended it: the spins
    // between their hit before and the last. The neighbourhood of the number that just came is
    // 0 spins away by then, so this is what the player can read of it. O(37).
    std::int64_t awayUntilLast(const std::bitset<kNumberCount>& numbers) const;
    // The number away longest (the smallest such number on a tie); none before the first spin.
    std::optional<int> longestAbsent() const;

  private:
    std::int64_t spins_ = 0;
    std::array<std::int64_t, kNumberCount> lastSeen_{};  // the spin it last came at, 0 for none
    int lastNumber_ = 0;
    std::int64_t seenBeforeLast_ = 0;  // lastSeen_ of the last number before the last spin
    std::array<std::int64_t, kGroupCount> lastWon_{};
};

}  // namespace kelvash
