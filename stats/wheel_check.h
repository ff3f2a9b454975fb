#pragma once
// Whether the spins look like a fair wheel's: Pearson's chi-squared test of the 37 pockets'
// counts against an even share each, and how many spins it takes to see a given bias at all.

#include <array>
#include <cstdint>
#include <optional>

#include "roulette.h"

namespace kelvash {

inline constexpr int kWheelDegreesOfFreedom = kNumberCount - 1;
// The bias both fronts reckon the spins a check needs for: one number 20% more often than its
// share.
inline constexpr double kReckonedBias = 0.2;
// The same for the arc check: each pocket of one arc 30% more often than each of the others.
inline constexpr double kReckonedArcWeight = 0.3;
// The check's level (a fair wheel fails it this often) and the share of checks that see a bias
// they are reckoned to see.
inline constexpr double kWheelTestLevel = 0.05;
inline constexpr double kDetectionPower = 0.8;
// The chi-squared test, and the power worked from it, hold from about 5 spins a pocket.
inline constexpr std::int64_t kLeastSpinsAPocket = 5;
inline constexpr std::int64_t kFewestSpinsToCheck = kLeastSpinsAPocket * kNumberCount;

// A fair wheel's share of `spins` for `pockets` of its pockets: the hits they get on average.
constexpr double fairShare(std::int64_t spins, int pockets) {
    return static_cast<double>(spins) * pockets / kNumberCount;
}

struct WheelCheck {
    std::int64_t spins = 0;
    double chiSquared = 0.0;  // sum over pockets of (count - spins/37)^2 / (spins/37)
    // The chance that a fair wheel gives a statistic at least this large; 1 for no spins.
    double pValue = 1.0;
};
WheelCheck checkWheel(const std::array<std::int64_t, kNumberCount>& counts);

// The statistic that a fair wheel exceeds with chance `alpha` (36 degrees of freedom: 51.00 at
// 5%, 58.62 at 1%).
double chiSquaredCritical(double alpha);

// The spins a test at level `alpha` needs to see, with chance `power`, a wheel on which one
// number comes `bias` more often than its share (0.2: 20% more) and the others equally less
// often: from the non-central chi-squared distribution, rounded up.
std::int64_t spinsToDetect(double bias, double power = kDetectionPower,
                           double alpha = kWheelTestLevel);

// The other way round: the least such bias that `spins` spins show with chance `power`; none
// below 5 spins a pocket, where the test's reckoning does not hold, or when even a number that
// always came would not be shown.
std::optional<double> detectableBias(std::int64_t spins, double power = kDetectionPower,
                                     double alpha = kWheelTestLevel);

// Spins per pocket kept at O(1) a spin, with the check on demand at O(37).
class PocketCounts {
  public:
    // Inline: a replay adds every spin.
    void add(int number) {
        if (!isNumber(number)) {
            refuse();
        }
        ++counts_[static_cast<std::size_t>(number)];
    }
    const std::array<std::int64_t, kNumberCount>& counts() const { return counts_; }
    WheelCheck check() const { return checkWheel(counts_); }

  private:
    [[noreturn]] static void refuse();

    std::array<std::int64_t, kNumberCount> counts_{};
};

}  // namespace kelvash
