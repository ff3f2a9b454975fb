// Counted values against the same values sorted one by one: percentiles by nearest rank, the
// sum, the values above a point, and what an empty count refuses.

#include "value_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace kelvash {
namespace {

// Seven values, sorted -5 -3 -1 0 0 2 4: ranks ceil(0.35) = 1, ceil(3.5) = 4, ceil(6.65) = 7.
TEST(ValueCounts, HandWorked) {
    const ValueCounts counts(std::vector<std::int64_t>{0, 4, -3, 2, -5, 0, -1});
    EXPECT_EQ(counts.total(), 7);
    EXPECT_EQ(counts.counts().size(), 6u) << "the two zeros share an entry";
    EXPECT_EQ(counts.sum(), -3);
    EXPECT_EQ(counts.lowest(), -5);
    EXPECT_EQ(counts.highest(), 4);
    EXPECT_EQ(counts.percentile(0), -5);
    EXPECT_EQ(counts.percentile(5), -5);
    EXPECT_EQ(counts.percentile(50), 0);
    EXPECT_EQ(counts.percentile(95), 4);
    EXPECT_EQ(counts.percentile(100), 4);
    EXPECT_EQ(counts.countAbove(0), 2);
    EXPECT_EQ(counts.countAbove(-4), 6);
    EXPECT_EQ(counts.countAbove(4), 0);
}

// Many values in a narrow range, added one by one or several at a time, against the k-th of the
// sorted values themselves.
TEST(ValueCounts, PercentilesAreTheSortedValuesRanks) {
    std::mt19937_64 random(5);
    std::binomial_distribution<std::int64_t> hits(60, 18.0 / 37.0);
    std::vector<std::int64_t> values;
    ValueCounts counts;
    for (int i = 0; i < 5000; ++i) {
        const std::int64_t value = 2 * hits(random) - 60;
        const std::int64_t times = 1 + i % 3;
        counts.add(value, times);
        values.insert(values.end(), static_cast<std::size_t>(times), value);
    }
    std::sort(values.begin(), values.end());
    const auto n = static_cast<std::int64_t>(values.size());
    ASSERT_EQ(counts.total(), n);
    EXPECT_LT(counts.counts().size(), 62u);
    for (const std::int64_t percent : {1, 5, 25, 50, 75, 95, 99}) {
        const std::int64_t rank = (n * percent + 99) / 100;
        EXPECT_EQ(counts.percentile(percent), values[static_cast<std::size_t>(rank - 1)])
            << percent;
    }
    std::int64_t sum = 0;
    for (const std::int64_t value : values) {
        sum += value;
    }
    EXPECT_EQ(counts.sum(), sum);
    EXPECT_EQ(counts.countAbove(0),
              values.end() - std::upper_bound(values.begin(), values.end(), std::int64_t{0}));
}

TEST(ValueCounts, EmptyHasNoPercentile) {
    const ValueCounts none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.total(), 0);
    EXPECT_EQ(none.countAbove(0), 0);
    EXPECT_THROW(none.percentile(50), std::logic_error);
    EXPECT_THROW(none.lowest(), std::logic_error);
    EXPECT_THROW(none.highest(), std::logic_error);
}

}  // namespace
}  // namespace kelvash
