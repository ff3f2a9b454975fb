/*
 * Reckons what chance alone allows for a count of hits: an interval for the hit rate, the expected
 * net with its spread, a z-score, and a range for how many sessions should show some event. The
 * functions share no state. Those taking whole counts pass them through requireBets first, so the
 * formulas never see a negative count or more hits than bets.
 */
#include "chance.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <stdexcept>

namespace kelvash {

void requireBets(std::int64_t hits, std::int64_t bets) {
    if (bets < 0 || hits < 0 || hits > bets) {
        throw std::invalid_argument("hits must lie in 0..bets");
    }
}

std::optional<Interval> wilsonInterval(std::int64_t hits, std::int64_t bets) {
    requireBets(hits, bets);
    if (bets == 0) {
        return std::nullopt;
    }
    const double n = static_cast<double>(bets);
    const double rate = static_cast<double>(hits) / n;
    const double z2 = kZ95 * kZ95;
    const double scale = 1.0 + z2 / n;
    // The centre is an average of the observed rate, with weight n, and one half, with weight z2.
    // Few bets therefore pull it towards one half, and many leave it near the rate.
    const double center = (rate + z2 / (2.0 * n)) / scale;
    const double half = kZ95 * std::sqrt(rate * (1.0 - rate) / n + z2 / (4.0 * n * n)) / scale;
    // At no hit and at all hits one end is exactly 0 or 1; the formula would get there only up
    // to rounding.
    return Interval{hits == 0 ? 0.0 : std::max(0.0, center - half),
                    hits == bets ? 1.0 : std::min(1.0, center + half)};
}

NetExpectation expectedNet(std::int64_t bets) {
    // Zero hits are valid for any count of bets from 0 up, so this refuses only a negative count.
    requireBets(0, bets);
    return expectedNetAt(static_cast<double>(bets));
}

NetExpectation expectedNetAt(double bets) {
    // One unit is lost per 37 bets on average, so 370 bets have a mean of -10.
    const double mean = -bets / 37.0;
    const double spread = kZ95 * netStandardDeviation(bets);
    return {mean, {mean - spread, mean + spread}};
}

double netStandardDeviation(double bets) {
    return std::sqrt(bets * kNetVariancePerBet);
}

std::optional<double> hitZScore(std::int64_t hits, std::int64_t bets) {
    requireBets(hits, bets);
    // With no bets the deviation below would be 0 and the score undefined.
    if (bets == 0) {
        return std::nullopt;
    }
    const double n = static_cast<double>(bets);
    return (static_cast<double>(hits) - n * kHitProbability) /
           std::sqrt(n * kHitProbability * kMissProbability);
}

// Finds the range of counts that leaves at most 0.5% in each tail. For 10 sessions at probability
// 0.5 it is 1 to 9: P(X < 1) is 1/1024, about 0.1%, while P(X < 2) is 11/1024, about 1.1%.
ShareCheck checkShare(std::int64_t count, std::int64_t sessions, double probability) {
    requireBets(count, sessions);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(probability >= 0.0 && probability <= 1.0)) {
        throw std::invalid_argument("a probability lies in [0, 1]");
    }
    const boost::math::binomial_distribution<double> counts(static_cast<double>(sessions),
                                                            probability);
    constexpr double kTail = 0.005;
    const auto below = [&](std::int64_t k) {  // P(X < k)
        // Nothing lies below 0, and Boost's cdf doesn't accept a negative count.
        return k <= 0 ? 0.0 : boost::math::cdf(counts, static_cast<double>(k - 1));
    };
    // Boost's complement gives the upper tail directly, without the digits lost in taking 1 minus
    // a value close to 1.
    const auto above = [&](std::int64_t k) {  // P(X > k)
        return k >= sessions
                   ? 0.0
                   : boost::math::cdf(boost::math::complement(counts, static_cast<double>(k)));
    };
    // Boost's quantiles land on or next to the ends; the steps make each end the tightest whose
    // tail beyond it is at most 0.5%.
    auto low = static_cast<std::int64_t>(boost::math::quantile(counts, kTail));
    // Step down until the tail fits, then up while a tighter end still fits. This leaves the
    // largest `low` that qualifies, whichever side the quantile landed on.
    while (low > 0 && below(low) > kTail) {
        --low;
    }
    while (low < sessions && below(low + 1) <= kTail) {
        ++low;
    }
    auto high =
        static_cast<std::int64_t>(boost::math::quantile(boost::math::complement(counts, kTail)));
    // The mirror image for the upper end, which leaves the smallest `high` that qualifies.
    while (high < sessions && above(high) > kTail) {
        ++high;
    }
    while (high > 0 && above(high - 1) <= kTail) {
        --high;
    }
    return {low, high, count >= low && count <= high};
}

}  // namespace kelvash
