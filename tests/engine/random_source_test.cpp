#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "case_name.h"
#include "seeded_draws.h"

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

// Seeding and drawing by hand, for the kept draws to be checked against.
struct Drawn {
    SeededDraws::Draws draws;
    std::uint64_t state = 0;
};
Drawn seedAndDraw(std::uint32_t second, std::int32_t firstModulus, std::int32_t secondModulus) {
    RandomSource random;
    random.Seed(second);
    Drawn drawn;
    drawn.draws.first = random.draw(firstModulus);
    if (secondModulus != SeededDraws::kNone) {
        drawn.draws.second = random.draw(secondModulus);
    }
    drawn.state = random.state();
    return drawn;
}

struct KeptCase {
    std::string_view name;
    std::int32_t firstModulus;
    std::int32_t secondModulus;
};

class KeptDraws : public testing::TestWithParam<KeptCase> {};

// The same second again gives what seeding and drawing give, whatever the random source went
// through in between; another second is drawn afresh. Second 0 and the last second before the
// clock wraps are drawn as any other: the start, with nothing kept, matches no second.
TEST_P(KeptDraws, AreWhatSeedingAndDrawingGive) {
    const KeptCase& c = GetParam();
    SeededDraws kept(c.firstModulus, c.secondModulus);
    RandomSource random;
    for (std::uint32_t second : {0u, 0u, 1'704'067'200u, 1'704'067'200u, 1'704'067'201u,
                                 1'704'067'200u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u}) {
        random.Next();  // other draws between two ticks change nothing
        const Drawn expected = seedAndDraw(second, c.firstModulus, c.secondModulus);
        const SeededDraws::Draws draws = kept.draw(random, second);
        EXPECT_EQ(draws.first, expected.draws.first) << second;
        EXPECT_EQ(draws.second, expected.draws.second) << second;
        EXPECT_EQ(random.state(), expected.state) << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, KeptDraws,
                         testing::Values(KeptCase{"StepAlone", 6, SeededDraws::kNone},
                                         KeptCase{"StepAndPair", 6, 3},
                                         KeptCase{"StepAndBet", 6, 6},
                                         KeptCase{"OffsetAndStep", 4, 4}),
                         test::CaseName());

}  // namespace
}  // namespace kelvash
