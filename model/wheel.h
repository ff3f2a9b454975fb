#pragma once
// The single-zero wheel as players read it: its pockets in order round the wheel, a number's
// neighbours, how far round one result lands from another, and the named sectors of the French
// game, each taken from the wheel as an arc so that no number is typed twice. Pure lookups.

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "roulette.h"

namespace kelvash {

// The pockets clockwise from zero.
inline constexpr std::array<std::uint8_t, kNumberCount> kWheelOrder{
    0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
    5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};

// Numbers as a set, bit n for number n.
using NumberSet = std::bitset<kNumberCount>;

namespace wheel_detail {
inline constexpr std::array<std::uint8_t, kNumberCount> kPlaces = [] {
    std::array<std::uint8_t, kNumberCount> places{};
    for (std::size_t place = 0; place < kWheelOrder.size(); ++place) {
        places[kWheelOrder[place]] = static_cast<std::uint8_t>(place);
    }
    return places;
}();
}  // namespace wheel_detail

// Where `number` (0..36) sits on the wheel: 0 for zero, 1 for 32, … 36 for 26.
constexpr int wheelPlace(int number) {
    return wheel_detail::kPlaces[static_cast<std::size_t>(number)];
}

// The number at `place`, any whole number of places round from zero either way.
constexpr int pocketAt(int place) {
    const int wrapped = ((place % kNumberCount) + kNumberCount) % kNumberCount;
    return kWheelOrder[static_cast<std::size_t>(wrapped)];
}

// How many pockets clockwise from `from` to `to`: 0 for the same pocket, up to 36.
constexpr int wheelDistance(int from, int to) {
    return (wheelPlace(to) - wheelPlace(from) + kNumberCount) % kNumberCount;
}

// `length` pockets clockwise from `first`, as a mask with bit n for number n.
constexpr std::uint64_t arcMask(int first, int length) {
    std::uint64_t mask = 0;
    for (int step = 0; step < length; ++step) {
        mask |= std::uint64_t{1} << pocketAt(wheelPlace(first) + step);
    }
    return mask;
}

// The pockets from `first` clockwise to `last`, both included.
constexpr std::uint64_t arcMaskThrough(int first, int last) {
    return arcMask(first, wheelDistance(first, last) + 1);
}

// `number` and the `reach` pockets either side of it: 2 reach + 1 numbers.
inline NumberSet neighbours(int number, int reach) {
    return NumberSet(arcMask(pocketAt(wheelPlace(number) - reach), 2 * reach + 1));
}

enum class Sector { NeighboursOfZero, ThirdOpposite, Orphans, ZeroGame };
inline constexpr std::array<Sector, 4> kSectors{Sector::NeighboursOfZero, Sector::ThirdOpposite,
                                                Sector::Orphans, Sector::ZeroGame};

namespace wheel_detail {
inline constexpr std::uint64_t kAllNumbers = (std::uint64_t{1} << kNumberCount) - 1;
inline constexpr std::uint64_t kNeighboursOfZero = arcMaskThrough(22, 25);
inline constexpr std::uint64_t kThirdOpposite = arcMaskThrough(27, 33);
inline constexpr std::uint64_t kZeroGame = arcMaskThrough(12, 15);
}  // namespace wheel_detail

// The numbers of a sector: the neighbours of zero (22 to 25 through zero), the third opposite
// zero (27 to 33), the orphans (what those two leave) and zero's game (12 to 15 through zero,
// inside the neighbours of zero).
constexpr std::uint64_t sectorMask(Sector sector) {
    using namespace wheel_detail;
    switch (sector) {
        case Sector::NeighboursOfZero:
            return kNeighboursOfZero;
        case Sector::ThirdOpposite:
            return kThirdOpposite;
        case Sector::Orphans:
            return kAllNumbers & ~(kNeighboursOfZero | kThirdOpposite);
        case Sector::ZeroGame:
            return kZeroGame;
    }
    return 0;
}
inline NumberSet sectorNumbers(Sector sector) {
    return NumberSet(sectorMask(sector));
}

// "neighbours of zero", "third opposite zero", "orphans", "zero's game".
constexpr std::string_view sectorName(Sector sector) {
    switch (sector) {
        case Sector::NeighboursOfZero:
            return "neighbours of zero";
        case Sector::ThirdOpposite:
            return "third opposite zero";
        case Sector::Orphans:
            return "orphans";
        case Sector::ZeroGame:
            return "zero's game";
    }
    return {};
}

}  // namespace kelvash
