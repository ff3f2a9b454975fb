// The words for figures that both fronts say: numbers, chances, p-values and shares, and the
// sentences that must cover every case they are asked for.

#include "figure_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "chance_texts.h"

namespace kelvash {
namespace {

TEST(FigureText, ChancesNeverReadAsNoneOrAllUnlessExact) {
    for (const test::ChanceText& c : test::kChanceTexts) {
        EXPECT_EQ(chanceText(c.chance), c.text) << c.chance;
    }
}

TEST(FigureText, PValuesNeverRoundToZeroOrOne) {
    const struct {
        double p;
        const char* text;
    } cases[] = {
        {1.0, "p = 1.000"},   {0.9996, "p > 0.999"}, {0.999, "p = 0.999"},
        {0.042, "p = 0.042"}, {0.0004, "p < 0.001"}, {0.0, "p < 0.001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pValueText(c.p), c.text) << c.p;
    }
}

TEST(FigureText, NumbersAndShares) {
    EXPECT_EQ(fixed(-0.001, 2), "0.00") << "no -0";
    EXPECT_EQ(fixed(-1.25, 1), "-1.2");
    EXPECT_EQ(signedFixed(0.004, 2), "0.00");
    EXPECT_EQ(signedFixed(1.5, 1), "+1.5");
    EXPECT_EQ(signedWhole(0), "0");
    EXPECT_EQ(signedWhole(-7), "-7");
    EXPECT_EQ(units(1), "+1 unit");
    EXPECT_EQ(units(-3), "-3 units");
    EXPECT_EQ(units(0), "0 units");
    EXPECT_EQ(spinsText(1), "1 spin");
    EXPECT_EQ(spinsText(0), "0 spins");
    EXPECT_EQ(percent(18.0 / 37.0), "48.65%");
    EXPECT_EQ(timesIn(0.8), "4 times in 5");
    EXPECT_EQ(timesIn(0.95), "19 times in 20");
    EXPECT_EQ(timesIn(0.05), "1 time in 20");
    EXPECT_EQ(timesIn(18.0 / 37.0), "18 times in 37");
    EXPECT_EQ(timesIn(1.0 / std::sqrt(2.0)), "70.71% of the time") << "no small fraction";
}

TEST(FigureText, EverySentenceIsSaid) {
    std::set<std::string> verdicts;
    for (const Verdict v :
         {Verdict::NothingToJudge, Verdict::Chance, Verdict::AboveChance, Verdict::BelowChance}) {
        const std::string sentence = meaning(v);
        EXPECT_EQ(sentence.back(), '.') << sentence;
        verdicts.insert(sentence);
    }
    EXPECT_EQ(verdicts.size(), 4u);
    for (std::size_t f = 0; f < kFigureCount; ++f) {
        const std::string sentence = explanation(static_cast<Figure>(f));
        EXPECT_FALSE(sentence.empty()) << f;
        EXPECT_EQ(sentence.back(), '.') << sentence;
    }
}

// The record's one sentence follows where the net stands against chance's mean and band.
TEST(FigureText, HeadlineInAPlayersWords) {
    const struct {
        std::int64_t hits;
        std::int64_t bets;
        const char* starts;
    } cases[] = {
        {0, 0, "No bet judged yet"},
        {18, 37, "About what chance gives."},  // -1 unit, chance's -1 on average
        {12, 20, "Better than chance gives, but within what luck alone does 19 times in 20."},
        {7, 20, "Worse than chance gives, but within what luck alone does 19 times in 20."},
        {70, 100, "Better than luck alone does 19 times in 20; it still does it 1 time in 20"},
        {30, 100, "Worse than luck alone does 19 times in 20; it still does it 1 time in 20"},
    };
    for (const auto& c : cases) {
        const std::string said = headline(hitFigures(c.hits, c.bets));
        EXPECT_EQ(said.rfind(c.starts, 0), 0u) << c.hits << "/" << c.bets << ": " << said;
        EXPECT_EQ(said.back(), '.') << said;
    }
    EXPECT_EQ(wonLostText(hitFigures(7, 12)), "12: 7 won, 5 lost");
    EXPECT_EQ(netText(hitFigures(7, 12)),
              "+2 units (one unit a bet); chance gives -0.32 on average");
}

TEST(FigureText, WheelSentencesFollowTheCheck) {
    EXPECT_NE(wheelMeaning({}).find("nothing to check"), std::string::npos);
    EXPECT_NE(wheelMeaning({370, 30.0, 0.76}).find("nothing here tells"), std::string::npos);
    EXPECT_NE(wheelMeaning({370, 52.0, 0.04}).find("hint of a biased wheel"), std::string::npos);
    EXPECT_EQ(chiSquaredText({370, 52.0, 0.0412}), "52.00 on 36 degrees of freedom, p = 0.041");
    EXPECT_EQ(detectableBiasText(0), "too few spins to show any bias (the test needs 5 a pocket)");
    EXPECT_EQ(detectableBiasText(185).rfind("these spins show, 4 times in 5, a number coming ", 0),
              0u);
}

// (19/37)^2 = 26.37%; a number away 5 spins: (36/37)^5 = 87.20%, and some number of the 37 after
// 5 spins always (at most 5 of them came).
TEST(FigureText, AbsencesSayHowOftenAFairWheelKeepsThemAway) {
    EXPECT_EQ(absenceText(2, 18),
              "2 spins  (a fair wheel stays away this long 26.37% of the time)");
    EXPECT_EQ(absenceText(0, 12), "0 spins  (it came on the last spin)");
    // Five numbers away 3 spins until 17 ended it: (32/37)^3 = 64.69%.
    EXPECT_EQ(endedAbsenceText(3, 5, 17),
              "3 spins until 17 came  (a fair wheel stays away this long 64.69% of the time)");
    EXPECT_EQ(endedAbsenceText(0, 3, 17),
              "0 spins until 17 came  (it came on the spin before as well)");
    EXPECT_EQ(longestAwayText(7, 1, 5),
              "7, for 5 spins  (that long for one number: 87.20% of the time; for some number of "
              "the 37: always)");
    EXPECT_EQ(longestAwayText(7, 2, 5).rfind("7 and 1 other, for 5 spins", 0), 0u);
    EXPECT_EQ(longestAwayText(0, 34, 3).rfind("0 and 33 others, for 3 spins", 0), 0u);
}

// A count shared by several pockets says how many, not one of them.
TEST(FigureText, TiedPocketsAreCounted) {
    EXPECT_EQ(pocketCountText(2, 35, 1), "2 (number 35)");
    EXPECT_EQ(pocketCountText(1, 1, 7), "1 (7 numbers)");
}

// Under 5 spins a pocket the check says it cannot tell yet, whatever its statistic; the spins a
// bias needs are a reckoning, said to two figures.
TEST(FigureText, WheelCheckTooEarlyAndReckonings) {
    const WheelCheck early{3, 34.0, 0.564};
    EXPECT_EQ(chiSquaredText(early),
              "the test cannot tell yet: it needs 5 spins a pocket, 185 in all");
    EXPECT_NE(wheelMeaning(early).find("Too few spins"), std::string::npos);
    EXPECT_NE(wheelMeaning({184, 80.0, 0.0001}).find("Too few spins"), std::string::npos)
        << "not a hint of bias";
    ASSERT_EQ(spinsToDetect(kReckonedBias), 23765);
    EXPECT_EQ(reckonedBiasText(), "one coming 20% more often takes about 24,000 spins");
}

// A share to one place however few the spins: 36/37 = 0.973, 10/37 = 0.270, 200 5/37 = 27.03,
// 1/37 = 0.027 (which reads 0.0, not 0.03); no spins, 0.0.
TEST(FigureText, FairSharesToOnePlace) {
    const struct {
        std::int64_t spins;
        int pockets;
        const char* text;
    } shares[] = {
        {36, 1, "1.0"}, {10, 1, "0.3"},   {200, 5, "27.0"},
        {1, 1, "0.0"},  {37, 17, "17.0"}, {0, 5, "0.0"},
    };
    for (const auto& c : shares) {
        EXPECT_EQ(fairShareText(c.spins, c.pockets), c.text) << c.spins << " " << c.pockets;
    }
}

// The spins the arc check needs for the reckoned arc weight, said to two figures as the bias's
// are, with the share of checks that see it; the band is where the figure reads 1,500, and
// arc_check_test holds the figure itself against weighted wheels.
TEST(FigureText, ReckonedArcSaysItsSpins) {
    const std::optional<std::int64_t> spins = arcSpinsToDetect(kDefaultArc, kReckonedArcWeight);
    ASSERT_TRUE(spins.has_value());
    ASSERT_GE(*spins, 1450);
    ASSERT_LT(*spins, 1550);
    EXPECT_EQ(reckonedArcText(kDefaultArc),
              "an arc of 5 pockets, each coming 30% more often than the others, takes about 1,500 "
              "spins to show, 4 times in 5");
    EXPECT_EQ(reckonedArcText(kMostArc).rfind("an arc of 9 pockets, each coming 30% more often", 0),
              0u);
    EXPECT_TRUE(reckonedArcText(kLeastArc).ends_with(" spins to show, 4 times in 5"));
}

// The wheel's own figures: a chance that may be exact, simulated or only bounded; the busiest
// arc named pocket by pocket round the wheel; a sector and the commonest distance.
TEST(FigureText, WheelSectorsArcsAndDistances) {
    const struct {
        ArcChance chance;
        const char* text;
    } chances[] = {
        {{0.25, std::nullopt}, "25.00% of the time"},
        {{0.031, 0.002}, "3.10% \u00b1 0.20% of the time, simulated"},
        // Every wheel of the simulation, or one in 20,000: the error rounds to nothing.
        {{1.0, 0.0}, "over 99.99% of the time, simulated"},
        {{0.99996, 0.00004}, "over 99.99% of the time, simulated"},
        {{0.00002, 0.00003}, "under 0.01% of the time, simulated"},
        {{2.5e-5, std::nullopt, true}, "at most 1 time in 40000"},
        {{1e-13, std::nullopt, true}, "under 1 time in a trillion"},
    };
    for (const auto& c : chances) {
        EXPECT_EQ(arcChanceText(c.chance), c.text);
    }
    const BusiestArc arc{26, 5, 12};
    EXPECT_EQ(busiestArcText(arc, 60),
              "12 hits in the 5 pockets from 26 (26, 0, 32, 15, 19), where a fair wheel's share "
              "is 8.1");
    EXPECT_EQ(arcChanceSentence(arc, {0.5, std::nullopt}),
              "a fair wheel gives some arc of 5 pockets at least that many hits, all 37 arcs "
              "looked at: 50.00% of the time");
    EXPECT_EQ(sectorHitsText(1, 8, 37), "1 hit, where a fair wheel's share is 8.0");
    EXPECT_EQ(commonestDistanceText({1, 3, 1, 5}, {0.5, std::nullopt}),
              "1 pocket clockwise, 3 times (a fair wheel makes some one distance that common "
              "50.00% of the time)");
    EXPECT_EQ(commonestDistanceText({0, 2, 3, 6}, {0.9, std::nullopt}),
              "0 pockets clockwise (and 2 more as often), 2 times (a fair wheel makes some one "
              "distance that common 90.00% of the time)");
    EXPECT_EQ(chiSquaredText({36, 40.0, 0.3}, "of each distance"),
              "the test cannot tell yet: it needs 5 of each distance, 185 in all");
}

}  // namespace
}  // namespace kelvash
