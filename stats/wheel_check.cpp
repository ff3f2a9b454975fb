#include "wheel_check.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <cmath>
#include <stdexcept>

namespace kelvash {

WheelCheck checkWheel(const std::array<std::int64_t, kNumberCount>& counts) {
    WheelCheck check;
    for (const std::int64_t count : counts) {
        if (count < 0) {
            throw std::invalid_argument("a pocket's count is not negative");
        }
        check.spins += count;
    }
    if (check.spins == 0) {
        return check;
    }
    const double expected = static_cast<double>(check.spins) / kNumberCount;
    for (const std::int64_t count : counts) {
        const double off = static_cast<double>(count) - expected;
        check.chiSquared += off * off / expected;
    }
    const boost::math::chi_squared_distribution<double> fair(kWheelDegreesOfFreedom);
    check.pValue = boost::math::cdf(boost::math::complement(fair, check.chiSquared));
    return check;
}

double chiSquaredCritical(double alpha) {
    const boost::math::chi_squared_distribution<double> fair(kWheelDegreesOfFreedom);
    return boost::math::quantile(boost::math::complement(fair, alpha));
}

namespace {

void requireLevels(double power, double alpha) {
    if (!(power > 0.0 && power < 1.0) || !(alpha > 0.0 && alpha < 1.0)) {
        throw std::invalid_argument("a power and a level inside (0, 1)");
    }
}

// Non-centrality a spin: sum over pockets of (p_i - 1/37)^2 / (1/37), with p = (1 + bias)/37 for
// the one number and the bias's share taken evenly from the other 36; it comes to bias^2 / 36.
double nonCentralityPerSpin(double bias) {
    const double share = 1.0 / kNumberCount;
    const double up = bias * share;
    const double down = up / (kNumberCount - 1);
    return (up * up + (kNumberCount - 1) * down * down) / share;
}

// The non-centrality at which the test at level `alpha` rejects with chance `power`.
double neededNonCentrality(double power, double alpha) {
    using Shifted = boost::math::non_central_chi_squared_distribution<double>;
    return Shifted::find_non_centrality(kWheelDegreesOfFreedom, chiSquaredCritical(alpha),
                                        1 - power);
}

// A number that always comes is 36 times more often than its share.
constexpr double kLargestBias = kNumberCount - 1.0;

}  // namespace

std::int64_t spinsToDetect(double bias, double power, double alpha) {
    if (!(bias > 0.0 && bias < kLargestBias)) {
        throw std::invalid_argument("a bias above 0 and below 36");
    }
    requireLevels(power, alpha);
    return static_cast<std::int64_t>(
        std::ceil(neededNonCentrality(power, alpha) / nonCentralityPerSpin(bias)));
}

std::optional<double> detectableBias(std::int64_t spins, double power, double alpha) {
    requireLevels(power, alpha);
    if (spins < kFewestSpinsToCheck) {
        return std::nullopt;
    }
    // nonCentralityPerSpin(bias) = bias^2 / 36, solved for the bias.
    const double perSpin = neededNonCentrality(power, alpha) / static_cast<double>(spins);
    const double bias = std::sqrt(perSpin / nonCentralityPerSpin(1.0));
    if (bias >= kLargestBias) {
        return std::nullopt;
    }
    return bias;
}

void PocketCounts::refuse() {
    throw std::invalid_argument("a spin is a number 0..36");
}

}  // namespace kelvash
