#include "net_distribution.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>

#include "chance.h"

namespace kelvash {

namespace {

constexpr std::array<std::int64_t, 3> kPercents{5, 50, 95};

using Binomial = boost::math::binomial_distribution<double>;

// A weight below e^-745 of the peak is below the least positive double, since the peak is at
// most 1; stopping a little further loses nothing.
constexpr double kLogWeightCutoff = -750.0;

// The binomial weights of the hit counts that a double can tell from nothing, relative to a most
// likely count, floor((bets + 1) p): walked outward in log space by the ratio of neighbouring
// terms, so that no factorial or power of p is ever formed. `first` is the hit count of the
// first weight.
struct HitWeights {
    std::int64_t first = 0;
    std::vector<double> weights;
};

HitWeights hitWeights(std::int64_t bets) {
    const std::int64_t mode = (bets + 1) * 18 / 37;
    const double logOdds = std::log(kHitProbability / kMissProbability);
    const double n = static_cast<double>(bets);
    std::vector<double> below;  // mode - 1, mode - 2, ...
    double logWeight = 0.0;
    for (std::int64_t k = mode; k > 0; --k) {
        const double kk = static_cast<double>(k);
        logWeight += std::log(kk / (n - kk + 1.0)) - logOdds;
        if (logWeight < kLogWeightCutoff) {
            break;
        }
        below.push_back(std::exp(logWeight));
    }
    HitWeights hits{mode - static_cast<std::int64_t>(below.size()), {below.rbegin(), below.rend()}};
    hits.weights.push_back(1.0);
    logWeight = 0.0;
    for (std::int64_t k = mode; k < bets; ++k) {
        const double kk = static_cast<double>(k);
        logWeight += std::log((n - kk) / (kk + 1.0)) + logOdds;
        if (logWeight < kLogWeightCutoff) {
            break;
        }
        hits.weights.push_back(std::exp(logWeight));
    }
    return hits;
}

}  // namespace

std::optional<NetDistribution> observedNets(const ValueCounts& nets) {
    if (nets.empty()) {
        return std::nullopt;
    }
    const auto sessions = static_cast<double>(nets.total());
    // The sum is exact, so the mean does not depend on the order of the sessions.
    return NetDistribution{static_cast<double>(nets.sum()) / sessions, nets.percentile(5),
                           nets.percentile(50), nets.percentile(95),
                           static_cast<double>(nets.countAbove(0)) / sessions};
}

NetDistribution chanceNets(std::int64_t bets) {
    requireBets(0, bets);
    NetDistribution chance;
    chance.mean = -static_cast<double>(bets) / 37.0;
    if (bets == 0) {
        return chance;
    }
    const HitWeights hits = hitWeights(bets);
    const auto netAt = [&](std::size_t i) {
        return 2 * (hits.first + static_cast<std::int64_t>(i)) - bets;
    };
    const std::vector<double>& weights = hits.weights;
    double total = 0.0;
    for (const double w : weights) {
        total += w;
    }
    // The running sum repeats the total's additions in the same order, so it reaches the total
    // exactly at the last weight and every percentile is found.
    std::array<std::int64_t, kPercents.size()> found{};
    std::size_t next = 0;
    double running = 0.0;
    for (std::size_t i = 0; i < weights.size() && next < kPercents.size(); ++i) {
        running += weights[i];
        while (next < kPercents.size() &&
               running >= static_cast<double>(kPercents[next]) / 100.0 * total) {
            found[next++] = netAt(i);
        }
    }
    chance.p5 = found[0];
    chance.p50 = found[1];
    chance.p95 = found[2];

    // Ahead means more than half the bets hit. Summed from the far end, smallest first, so that
    // a small chance keeps its digits instead of being 1 minus nearly 1.
    double aheadWeight = 0.0;
    for (std::size_t i = weights.size(); i > 0 && netAt(i - 1) > 0; --i) {
        aheadWeight += weights[i - 1];
    }
    chance.ahead = aheadWeight / total;
    return chance;
}

std::vector<double> chanceNetCounts(std::int64_t bets, std::int64_t sessions, std::int64_t start,
                                    std::int64_t width, std::size_t bins) {
    requireBets(0, bets);
    std::vector<double> counts(bins, 0.0);
    const Binomial hits(static_cast<double>(bets), kHitProbability);
    const std::int64_t end = start + width * static_cast<std::int64_t>(bins);
    // net = 2 hits - bets lies in [start, end).
    const std::int64_t firstHit = std::max<std::int64_t>(0, (start + bets + 1) / 2);
    const std::int64_t lastHit = std::min<std::int64_t>(bets, (end - 1 + bets) / 2);
    for (std::int64_t h = firstHit; h <= lastHit; ++h) {
        const std::int64_t net = netUnits(h, bets);
        if (net < start || net >= end) {
            continue;
        }
        counts[static_cast<std::size_t>((net - start) / width)] +=
            static_cast<double>(sessions) * boost::math::pdf(hits, static_cast<double>(h));
    }
    return counts;
}

}  // namespace kelvash
