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

std::int64_t spinsToDetect(double bias, double power, double alpha) {
    if (!(bias > 0.0 && bias < kNumberCount - 1.0) || !(power > 0.0 && power < 1.0) ||
        !(alpha > 0.0 && alpha < 1.0)) {
        throw std::invalid_argument("a bias above 0, a power and a level inside (0, 1)");
    }
    // Non-centrality a spin: sum over pockets of (p_i - 1/37)^2 / (1/37), with p = (1 + bias)/37
    // for the one number and the bias's share taken evenly from the other 36.
    const double share = 1.0 / kNumberCount;
    const double up = bias * share;
    const double down = up / (kNumberCount - 1);
    const double perSpin = (up * up + (kNumberCount - 1) * down * down) / share;
    using Shifted = boost::math::non_central_chi_squared_distribution<double>;
    const double needed =
        Shifted::find_non_centrality(kWheelDegreesOfFreedom, chiSquaredCritical(alpha), 1 - power);
    return static_cast<std::int64_t>(std::ceil(needed / perSpin));
}

void PocketCounts::add(int number) {
    if (!isNumber(number)) {
        throw std::invalid_argument("a spin is a number 0..36");
    }
    ++counts_[static_cast<std::size_t>(number)];
}

}  // namespace kelvash
