// The fair wheel against the rule that defines it, restated here, and against the standard's own
// check value of std::mt19937_64; then the spread of its numbers.

#include "fair_wheel.h"
#include "wheel_spins.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace kelvash {
namespace {

TEST(FairWheel, RejectsOnlyTheLastPartialRunOf37) {
    // 2^36 = 1 (mod 37) by Fermat, so 2^64 = 2^28 = 2^20 * 2^8. By hand: 2^10 = 1024 = 25,
    // 2^20 = 625 = 33 = -4, and -4 * 256 = -1024 = -25 = 12 (mod 37). The largest multiple of
    // 37 below 2^64 is therefore 2^64 - 12 = 18446744073709551616 - 12.
    EXPECT_EQ(FairWheel::kAcceptBelow, 18446744073709551604ull);

    // The same remainder by doubling 64 times modulo 37.
    std::uint64_t remainder = 1;
    for (int i = 0; i < 64; ++i) {
        remainder = remainder * 2 % 37;
    }
    EXPECT_EQ(remainder, 12u);
    EXPECT_EQ(FairWheel::kAcceptBelow % 37, 0u);
    EXPECT_EQ(std::uint64_t{0} - FairWheel::kAcceptBelow, remainder);  // 2^64 - bound, wrapped
}

// The rule, restated: a 64-bit output below the bound gives its remainder by 37, any other is
// drawn again.
std::vector<int> ruleNumbers(std::uint64_t seed, int count) {
    std::mt19937_64 engine(seed);
    std::vector<int> numbers;
    while (static_cast<int>(numbers.size()) < count) {
        const std::uint64_t v = engine();
        if (v < 18446744073709551604ull) {
            numbers.push_back(static_cast<int>(v % 37));
        }
    }
    return numbers;
}

class SeededWheel : public testing::TestWithParam<std::uint64_t> {};

TEST_P(SeededWheel, FollowsTheRule) {
    // Many times the twister's 312 outputs, so that every step of its twist is crossed.
    EXPECT_EQ(test::wheelSpins(GetParam(), 5000), ruleNumbers(GetParam(), 5000));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededWheel,
                         testing::Values(0u, 1u, 5489u, 20240601u, 0x8000000000000000ull,
                                         0xFFFFFFFFFFFFFFFFull));

TEST(FairWheel, RestsOnTheStandardGenerator) {
    // The standard requires the 10000th output of a default-constructed std::mt19937_64 (seed
    // 5489) to be 9981545732273789042; none of the first 10000 lies at or above the bound.
    FairWheel wheel(5489);
    for (int i = 1; i < 10000; ++i) {
        wheel.next();
    }
    EXPECT_EQ(wheel.next(), 9981545732273789042ull % 37);
}

TEST(FairWheel, SpreadsItsNumbersEvenly) {
    // Pearson's chi-square over the 37 numbers has 36 degrees of freedom: mean 36, standard
    // deviation sqrt(72) = 8.5. 90 lies past its 0.9999 quantile (about 77 by Wilson-Hilferty).
    constexpr int kDraws = 37 * 10000;
    for (const std::uint64_t seed : {2u, 3u, 20240601u}) {
        FairWheel wheel(seed);
        std::array<int, 37> counts{};
        for (int i = 0; i < kDraws; ++i) {
            const int n = wheel.next();
            ASSERT_LE(n, 36);
            ++counts[static_cast<std::size_t>(n)];
        }
        double chiSquare = 0.0;
        for (const int count : counts) {
            chiSquare += (count - 10000.0) * (count - 10000.0) / 10000.0;
        }
        EXPECT_LT(chiSquare, 90.0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kelvash
