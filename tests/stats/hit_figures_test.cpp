// The figures of judged bets and the sentence they choose, against values worked out by hand.

#include "hit_figures.h"

#include "case_name.h"
#include "figure_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace kelvash {
namespace {

struct VerdictCase {
    std::string name;
    std::int64_t hits;
    std::int64_t bets;
    Verdict verdict;
};

class ChoosesTheVerdict : public testing::TestWithParam<VerdictCase> {};

// Over 1000 bets chance gives 486.49 hits with a standard deviation of
// sqrt(1000 18/37 19/37) = 15.806: 455 and 518 hits lie just outside 1.96 of them, 456 and 517
// just inside.
TEST_P(ChoosesTheVerdict, FromTheWilsonInterval) {
    const VerdictCase& c = GetParam();
    const HitFigures f = hitFigures(c.hits, c.bets);
    EXPECT_EQ(f.verdict, c.verdict);
    EXPECT_EQ(f.net(), 2 * c.hits - c.bets);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, ChoosesTheVerdict,
                         testing::Values(VerdictCase{"NoBets", 0, 0, Verdict::NothingToJudge},
                                         VerdictCase{"OneInTwo", 1, 2, Verdict::Chance},
                                         VerdictCase{"JustBelow", 455, 1000, Verdict::BelowChance},
                                         VerdictCase{"LowInside", 456, 1000, Verdict::Chance},
                                         VerdictCase{"HighInside", 517, 1000, Verdict::Chance},
                                         VerdictCase{"JustAbove", 518, 1000, Verdict::AboveChance},
                                         VerdictCase{"NoHitOfTen", 0, 10, Verdict::BelowChance},
                                         VerdictCase{"AllOfTen", 10, 10, Verdict::AboveChance}),
                         test::CaseName());

// The Wilson interval inverts the score test, so either way of asking gives the same answer.
TEST(HitFigures, WilsonAndZScoreAgree) {
    for (std::int64_t bets = 1; bets <= 400; ++bets) {
        for (std::int64_t hits = 0; hits <= bets; ++hits) {
            const HitFigures f = hitFigures(hits, bets);
            const bool inside = std::abs(*f.zScore) < kZ95;
            ASSERT_EQ(f.verdict == Verdict::Chance, inside) << hits << " of " << bets;
        }
    }
}

TEST(HitFigures, NothingToJudgeHasNoRate) {
    const HitFigures f = hitFigures(0, 0);
    EXPECT_FALSE(f.rate);
    EXPECT_FALSE(f.interval);
    EXPECT_FALSE(f.zScore);
    EXPECT_EQ(f.expected.mean, 0.0);
    EXPECT_NE(meaning(f.verdict).find("nothing to judge"), std::string_view::npos);
}

}  // namespace
}  // namespace kelvash
