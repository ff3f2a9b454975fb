#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace kelvash {
namespace {

struct SeedVector {
    std::uint32_t seed;
    std::array<std::int32_t, 4> values;
};

class RandomSourceVectors : public testing::TestWithParam<SeedVector> {};

TEST_P(RandomSourceVectors, FirstValuesAfterSeed) {
    RandomSource random;
    random.Next();  // seeding forgets whatever came before
    random.Seed(GetParam().seed);
    for (std::int32_t expected : GetParam().values) {
        EXPECT_EQ(random.Next(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSourceVectors,
                         testing::Values(SeedVector{1,
                                                    {1410184549, 672584604, 1915668986, 576821944}},
                                         SeedVector{0, {346, 13854878, 1621890440, 816282396}}));

TEST(RandomSource, UnseededStartsFromStateOne) {
    RandomSource random;
    EXPECT_EQ(random.state(), 1u);
    EXPECT_EQ(random.Next(), 346);
}

TEST(RandomSource, SeedKeepsOnlyThe32LowBits) {
    RandomSource random;
    random.Seed(0xFFFFFFFFu);
    // (2^32 - 1) * 22695477 + 1 taken mod 2^32.
    const std::uint64_t expected = (0xFFFFFFFFull * 22695477ull + 1ull) & 0xFFFFFFFFull;
    EXPECT_EQ(random.state(), expected);
}

TEST(RandomSource, DrawIsTheRemainderOfNext) {
    RandomSource a;
    RandomSource b;
    a.Seed(1234567);
    b.Seed(1234567);
    for (std::int32_t n : {1, 3, 4, 5, 6, 7}) {
        const std::int32_t value = b.Next();
        EXPECT_EQ(a.draw(n), value % n);
        EXPECT_GE(value, 0);
    }
}

}  // namespace
}  // namespace kelvash
