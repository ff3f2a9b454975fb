#pragma once
// The net units of sessions of the same number of one-unit even-money bets, observed or as
// chance deals them, in the same shape so that the two can be set side by side.

#include <cstdint>
#include <optional>
#include <vector>

#include "value_counts.h"

namespace kelvash {

// A percentile is the smallest net that at least that share of the sessions does not exceed
// (the inverse of the distribution function, no interpolation): for N observed sessions, the
// ceil(N * percent / 100)-th smallest net.
struct NetDistribution {
    double mean = 0.0;
    std::int64_t p5 = 0;
    std::int64_t p50 = 0;
    std::int64_t p95 = 0;
    // The share of sessions ahead (net > 0).
    double ahead = 0.0;
};

// The observed distribution of the sessions' nets, counted; nullopt for no sessions.
std::optional<NetDistribution> observedNets(const ValueCounts& nets);

// The exact distribution of net = 2 hits - bets when the hits are binomial(bets, 18/37).
// Summed in log space around the most likely count, so it stays accurate up to 10^7 bets and
// beyond (time and memory grow as the square root of bets); a chance smaller than the least
// positive double is 0. The share ahead keeps every digit that a double holds, where Boost's
// upper tail loses the last one or two.
// Throws std::invalid_argument for negative bets.
NetDistribution chanceNets(std::int64_t bets);

// Chance's expected number of `sessions` sessions of `bets` bets whose net lies in each of
// `bins` bins [start + b width, start + (b + 1) width), b = 0 .. bins - 1: what a histogram of
// the sessions' nets would show if the wheel alone decided.
std::vector<double> chanceNetCounts(std::int64_t bets, std::int64_t sessions, std::int64_t start,
                                    std::int64_t width, std::size_t bins);

}  // namespace kelvash
