#pragma once
// The words for figures, said one way by both fronts (the window's companion and kelvash-replay):
// numbers as text that reads the same in every locale, chances as people say them, and the
// sentences and one-line explanations that say what a figure means. A fact a sentence quotes
// (18/37, 36 degrees of freedom, the bias reckoned) is taken from the constant that holds it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "arc_check.h"
#include "dealer_distances.h"
#include "hit_figures.h"
#include "wheel_check.h"

namespace kelvash {

// Decimal text with `decimals` places; a value that rounds to zero reads 0, not -0.
std::string fixed(double value, int decimals);
// The same with a "+" before a value that does not read 0.
std::string signedFixed(double value, int decimals);
std::string signedWhole(std::int64_t value);
// "48.65%": a rate observed, such as the share of bets won.
std::string percent(double rate);
// "+1 unit", "-3 units".
std::string units(std::int64_t count);
// "1 chip", "25 chips".
std::string chipsText(std::int64_t amount);
// "1 spin", "5 spins".
std::string spinsText(std::int64_t spins);
// A share as people count it: 0.8 is "4 times in 5", 0.05 "1 time in 20".
std::string timesIn(double share);

// How often, for people: "93.60% of the time"; "1 time in 12346" where the percentage would
// read 0.00%; "over 99.99% of the time" where it would read 100.00%. Only a chance of exactly 0
// or 1 is "never" or "always", and one too small to count is "under 1 time in a trillion".
std::string chanceText(double chance);
// A test's p-value to three places, never rounded to 0 or 1: "p = 0.042", "p < 0.001",
// "p > 0.999"; exactly 1 (nothing strays at all) reads "p = 1.000".
std::string pValueText(double p);

// The one sentence that says what a verdict means.
std::string meaning(Verdict verdict);
// The record in a player's words, one sentence: "About what chance gives.", "Better than chance
// gives, but within what luck alone does 19 times in 20.", …
std::string headline(const HitFigures& figures);
// "12: 7 won, 5 lost".
std::string wonLostText(const HitFigures& figures);
// "+2 units (one unit a bet); chance gives -0.32 on average".
std::string netText(const HitFigures& figures);
// What a unit is, in a sentence.
std::string_view unitSentence();
// "47.89%  (95% interval 45.21% to 50.58%)": the rate won with its interval; only with a rate.
std::string hitRateText(const HitFigures& figures);
// "48.65%  (to gain at one unit a bet, over 50% must win)".
std::string chanceRateText();
// "-35.89  (95% band -107.29 to +35.51)": chance's net and its band.
std::string expectedNetText(const NetExpectation& expected);

// "none", "1 bet", "5 bets in a row".
std::string betsInARow(std::int64_t run);
// "at least this long in 40 bets on a fair wheel: 3.20% of the time": how often chance gives
// such a run `where` ("in 40 bets").
std::string runChanceText(double chance, std::string_view where);

// "12.30 on 36 degrees of freedom, p = 0.042"; below 5 spins a pocket, that the test cannot
// tell yet. `what` names what is counted in each of the 37 cells: "spins a pocket".
std::string chiSquaredText(const WheelCheck& check, std::string_view what = "spins a pocket");
// What `spins` spins can show: "these spins show, 4 times in 5, a number coming 31% more often
// than its share", or that they are too few.
std::string detectableBiasText(std::int64_t spins);
// "one coming 20% more often takes about 24,000 spins": the spins the reckoned bias needs, to
// two figures, since it is a reckoning.
std::string reckonedBiasText();
// The check in one plain sentence: whether the counts stray further than a fair wheel lets them.
std::string wheelMeaning(const WheelCheck& check);

// "12 spins  (a fair wheel stays away this long 41.27% of the time)": spins since something
// that `covers` pockets last came, and how often a fair wheel keeps it away that long; or that
// it came on the last spin.
std::string absenceText(std::int64_t spins, int covers);
// An absence the last spin ended, `number` having come: "12 spins until 17 came  (a fair wheel
// stays away this long 37.00% of the time)".
std::string endedAbsenceText(std::int64_t spins, int covers, int number);
// "5, for 120 spins  (…)", or "5 and 3 others" where `tied` numbers share the longest absence.
std::string longestAwayText(int number, int tied, std::int64_t spins);
// How often, for a chance that may be simulated or bounded: "3.10% of the time", "3.10% ± 0.12%
// of the time, simulated", "at most 1 time in 40000".
std::string arcChanceText(const ArcChance& chance);
// "8.1": a fair wheel's share of `spins` for `pockets` pockets, to one place, as every share
// beside a count is given.
std::string fairShareText(std::int64_t spins, int pockets);
// "12 hits in the 5 pockets from 32 (32, 15, 19, 4, 21), where a fair wheel's share is 8.1".
std::string busiestArcText(const BusiestArc& arc, std::int64_t spins);
// "a fair wheel gives some arc of 5 pockets at least that many hits …: 3.10% of the time": the
// chance of the busiest of all 37 arcs.
std::string arcChanceSentence(const BusiestArc& arc, const ArcChance& chance);
// "an arc of 5 pockets, each coming 30% more often than the others, takes about 1,500 spins to
// show, 4 times in 5": the spins the arc check needs for the reckoned arc weight, to two figures,
// since it is a reckoning.
std::string reckonedArcText(int length);
// "45 hits, where a fair wheel's share is 41.4": a sector's hits against its share.
std::string sectorHitsText(std::int64_t hits, int size, std::int64_t spins);
// "1 pocket clockwise, 3 times (a fair wheel makes some one distance that common 4.10% of the
// time)".
std::string commonestDistanceText(const DealerDistances::Commonest& commonest,
                                  const ArcChance& chance);
// "1 (number 5)" or "1 (7 numbers)": a count and how many pockets have it.
std::string pocketCountText(std::int64_t count, int number, int tied);
// "The wheel has no memory: …": said beside every absence.
std::string_view noMemorySentence();

// The figures both fronts explain, each in one line of plain words.
enum class Figure {
    HitsAndMisses,
    HitRate,
    ChanceGives,
    NetUnits,
    ChanceBand,
    ZScore,
    LongestMissRun,
    CurrentMissRun,
    LongestAway,
    GroupAway,
    SpinsPerPocket,
    ChiSquared,
    BiasSpins,
    WheelInWords,
    SectorAway,
    NeighbourhoodAway,
    CommonestDistance,
    DistanceTest,
    BusiestArc,
    ArcByChance,
    ArcBiasSpins,
};
inline constexpr std::size_t kFigureCount = static_cast<std::size_t>(Figure::ArcBiasSpins) + 1;
std::string explanation(Figure figure);

}  // namespace kelvash
