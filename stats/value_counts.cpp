/*
 * Keeps a sorted map from value to count, with total and sum updated on each add, so that extremes
 * and ranks are read from the map's order.
 */
#include "value_counts.h"

#include <algorithm>
#include <stdexcept>

namespace kelvash {

namespace {

void requireSome(const ValueCounts& counts) {
    if (counts.empty()) {
        throw std::logic_error("no value was counted");
    }
}

}  // namespace

ValueCounts::ValueCounts(std::span<const std::int64_t> values) {
    for (const std::int64_t value : values) {
        add(value);
    }
}

void ValueCounts::add(std::int64_t value, std::int64_t times) {
    counts_[value] += times;
    total_ += times;
    sum_ += value * times;
}

std::int64_t ValueCounts::lowest() const {
    requireSome(*this);
    return counts_.begin()->first;
}

std::int64_t ValueCounts::highest() const {
    requireSome(*this);
    return counts_.rbegin()->first;
}

std::int64_t ValueCounts::percentile(std::int64_t percent) const {
    requireSome(*this);
    // Adding 99 rounds the division up: 25 percent of 10 values gives (250 + 99) / 100 = 3, the
    // third smallest. Percent 0 is raised to rank 1.
    const std::int64_t rank = std::max<std::int64_t>(1, (total_ * percent + 99) / 100);
    std::int64_t below = 0;
    for (const auto& [value, count] : counts_) {
        below += count;
        if (below >= rank) {
            return value;
        }
    }
    // Reached when the rank exceeds the total, as for a percent well above 100.
    return counts_.rbegin()->first;
}

std::int64_t ValueCounts::countAbove(std::int64_t value) const {
    std::int64_t above = 0;
    for (auto at = counts_.upper_bound(value); at != counts_.end(); ++at) {
        above += at->second;
    }
    return above;
}

}  // namespace kelvash
