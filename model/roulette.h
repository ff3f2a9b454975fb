#pragma once
// The single-zero table: numbers 0..36, their colours, flags and board places, and the six
// even-money bets the program recommends. Pure lookups, no state.

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvash {

// Names an even-money bet, in the left-to-right order of the bet pictures; any other value
// (-1 before the first recommendation) names no bet and wins on nothing.
using BetCode = std::int32_t;

inline constexpr BetCode kBet_1_18 = 0;
inline constexpr BetCode kBetEven = 1;
inline constexpr BetCode kBetRed = 2;
inline constexpr BetCode kBetBlack = 3;
inline constexpr BetCode kBetOdd = 4;
inline constexpr BetCode kBet_19_36 = 5;
inline constexpr BetCode kNoBet = -1;
inline constexpr int kBetCount = 6;

inline constexpr int kMinNumber = 0;
inline constexpr int kMaxNumber = 36;
inline constexpr int kNumberCount = 37;

enum class Colour { Green, Red, Black };

struct Flags {
    std::int32_t high;
    std::int32_t odd;
    std::int32_t black;
    friend constexpr bool operator==(const Flags&, const Flags&) = default;
};

struct Position {
    int left;
    int top;
    friend constexpr bool operator==(const Position&, const Position&) = default;
};

// The Safe Level slider stands at 0 and moves over 1..kSafeLevelPositions.
inline constexpr int kSafeLevelPositions = 8;

inline constexpr int kTileWidth = 33;
inline constexpr int kTileHeight = 25;

constexpr bool isNumber(int n) {
    return n >= kMinNumber && n <= kMaxNumber;
}
constexpr bool isBetCode(BetCode code) {
    return code >= 0 && code < kBetCount;
}

// The name of the picture that lights a code; empty for a code that names no bet.
constexpr std::string_view betPictureName(BetCode code) {
    constexpr std::array<std::string_view, kBetCount> names{"Bet_1_18",  "Bet_Even", "Bet_Red",
                                                            "Bet_Black", "Bet_Odd",  "Bet_19_36"};
    return isBetCode(code) ? names[static_cast<std::size_t>(code)] : std::string_view{};
}

// The bets as the player reads them, in the order of their codes.
inline constexpr std::array<std::string_view, kBetCount> kBetCaptions{"1-18",  "Even", "Red",
                                                                      "Black", "Odd",  "19-36"};

// A bet as the player reads it: "1-18", "Even", "Red", "Black", "Odd", "19-36"; empty for a code
// that names no bet.
constexpr std::string_view betCaption(BetCode code) {
    return isBetCode(code) ? kBetCaptions[static_cast<std::size_t>(code)] : std::string_view{};
}

// The code whose caption is `caption`, exactly; kNoBet for none.
constexpr BetCode betFromCaption(std::string_view caption) {
    for (BetCode code = 0; code < kBetCount; ++code) {
        if (caption == betCaption(code)) {
            return code;
        }
    }
    return kNoBet;
}

constexpr bool isRed(int n) {
    // In 1..10 and 19..28 the odd numbers are red; in 11..18 and 29..36 the even ones.
    if (n < 1 || n > kMaxNumber) {
        return false;
    }
    const bool oddRuns = (n <= 10) || (n >= 19 && n <= 28);
    return oddRuns == (n % 2 == 1);
}

constexpr Colour NumberColour(int n) {
    if (n == 0 || !isNumber(n)) {
        return Colour::Green;
    }
    return isRed(n) ? Colour::Red : Colour::Black;
}

namespace detail {

// Whether the bet wins on n (1..36) by its rule.
constexpr bool winsByRule(BetCode code, int n) {
    switch (code) {
        case kBet_1_18:
            return n <= 18;
        case kBetEven:
            return n % 2 == 0;
        case kBetRed:
            return isRed(n);
        case kBetBlack:
            return !isRed(n);
        case kBetOdd:
            return n % 2 == 1;
        default:  // kBet_19_36
            return n >= 19;
    }
}

// The numbers each bet wins on, bit n for number n: a judgement is then one look. Zero's bit
// is never set.
inline constexpr std::array<std::uint64_t, kBetCount> kWinningNumbers = [] {
    std::array<std::uint64_t, kBetCount> numbers{};
    for (BetCode code = 0; code < kBetCount; ++code) {
        for (int n = 1; n <= kMaxNumber; ++n) {
            if (winsByRule(code, n)) {
                numbers[static_cast<std::size_t>(code)] |= std::uint64_t{1} << n;
            }
        }
    }
    return numbers;
}();

}  // namespace detail

constexpr bool BetWins(BetCode code, int n) {
    if (!isBetCode(code) || !isNumber(n)) {
        return false;
    }
    return ((detail::kWinningNumbers[static_cast<std::size_t>(code)] >> n) & 1u) != 0;
}

// The codes that win on n in increasing order: three for 1..36, none for 0. A value, so that it
// can be kept and iterated without anything to outlive.
struct WinningSet {
    std::array<BetCode, 3> codes{};
    std::size_t count = 0;
    constexpr const BetCode* begin() const { return codes.data(); }
    constexpr const BetCode* end() const { return codes.data() + count; }
    constexpr std::size_t size() const { return count; }
};

constexpr WinningSet WinningBets(int n) {
    WinningSet set;
    for (BetCode code = 0; code < kBetCount; ++code) {
        if (BetWins(code, n)) {
            set.codes[set.count++] = code;
        }
    }
    return set;
}

namespace detail {

// Each number's flags, zero's -1: a spin's flags are then one look.
inline constexpr std::array<Flags, kNumberCount> kNumberFlags = [] {
    std::array<Flags, kNumberCount> flags{};
    flags[0] = {-1, -1, -1};
    for (int n = 1; n <= kMaxNumber; ++n) {
        flags[static_cast<std::size_t>(n)] = {n >= 19 ? 1 : 0, n % 2, isRed(n) ? 0 : 1};
    }
    return flags;
}();

}  // namespace detail

constexpr Flags NumberFlags(int n) {
    if (!isNumber(n)) {
        return {-1, -1, -1};
    }
    return detail::kNumberFlags[static_cast<std::size_t>(n)];
}

// Zero's tile stands left of the first column, on the middle row.
constexpr Position TilePosition(int n) {
    if (n < 1 || n > kMaxNumber) {
        return {7, 120};
    }
    const int column = (n - 1) / 3;
    const int row = (n - 1) % 3;  // 0 bottom, 2 top
    return {40 + 32 * column, 152 - 32 * row};
}

// The decimal text of a number as the spin lists keep it: "0" .. "36".
constexpr std::string_view numberText(int n) {
    constexpr std::array<std::string_view, kNumberCount> texts{
        "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
        "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25",
        "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36"};
    return isNumber(n) ? texts[static_cast<std::size_t>(n)] : std::string_view{};
}

// The number whose text is exactly `text` (no trimming, no leading zeros, no sign), or -1.
constexpr int numberFromText(std::string_view text) {
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        if (numberText(n) == text) {
            return n;
        }
    }
    return -1;
}

}  // namespace kelvash
