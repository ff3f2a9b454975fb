/*
 * Turns computed figures into the text shown to a player. Numbers pass through a few small
 * formatters, which round first and settle signs and limiting cases on the rounded text, so the
 * words agree with the digits beside them. Chances go through timesIn, chanceText, pValueText or
 * arcChanceText, depending on whether they are shares, exact chances, test results or possibly
 * simulated ones, and the longer sentences are assembled from these pieces. No function here keeps
 * state: each builds its string from its arguments and shared constants, so they can be called in
 * any order.
 */
#include "figure_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "absences.h"
#include "wheel.h"

namespace kelvash {

namespace {

// Below this a chance is shown as one time in so many, where a percentage would read 0.00%.
constexpr double kSmallestPercent = 0.0001;
// Beyond a trillion, "1 time in N" says nothing a player could use.
constexpr double kSmallestCounted = 1e-12;

// Expects non-empty text that is already rounded. Looking at the digits rather than the value
// keeps the sign true to what is read: 0.004 at two places arrives as "0.00", has nothing but
// zeros and a point, and gets no plus.
std::string withSign(std::string text) {
    return text.front() == '-' || text.find_first_not_of("0.") == std::string::npos ? text
                                                                                    : "+" + text;
}

// The band's level as a whole percentage, "95%" for 0.95. Zero decimals would round a level such
// as 0.975, so a finer level needs more places here.
std::string bandPercent() {
    return fixed(kBandLevel * 100.0, 0) + "%";
}

// The loss a bet makes on average: 1/37 of its stake.
std::string houseEdge() {
    // The numerator 1 in the text is written out, not computed. It holds because an even-money bet
    // loses on 19 pockets and wins on 18, a net loss of one unit in 37 spins; the build stops if
    // the constants no longer give that.
    static_assert(kNumberCount - 2 * kEvenMoneyPockets == 1);
    return "1/" + std::to_string(kNumberCount);
}

// " and 3 others" beside the first of `tied` numbers.
std::string andOthers(int tied) {
    // A number that shares its place with no other needs no addition, so the caller can append the
    // result unconditionally.
    if (tied <= 1) {
        return {};
    }
    // `tied` includes the number already named, hence the 1 taken off: 4 tied reads " and 3
    // others", 2 tied " and 1 other".
    return " and " + std::to_string(tied - 1) + (tied == 2 ? " other" : " others");
}

// Two significant figures, grouped by thousands: 23765 reads "24,000".
std::string roughly(std::int64_t value) {
    // Grows to the power of ten that leaves two leading digits: 23765 stops at 1000, where 23 is
    // left. A value below 100 keeps scale 1 and comes out unchanged.
    std::int64_t scale = 1;
    while (value / scale >= 100) {
        scale *= 10;
    }
    // Adding half the scale before the integer division rounds to nearest: (23765 + 500) / 1000 is
    // 24, times 1000 is 24000. The rounding may carry into a further digit, as 99600 does in
    // becoming 100000.
    std::string digits = std::to_string((value + scale / 2) / scale * scale);
    // Commas go in from the right, so an insertion does not shift the positions still to come. The
    // index is signed because a text of fewer than three digits starts below zero, where an
    // unsigned one would wrap round and enter the loop.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

}  // namespace

// Uses std::to_chars because it ignores the locale: the decimal mark is a point everywhere. The
// other number texts with decimals in these functions are built on this one.
std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Fixed notation writes out every digit, so a huge value such as 1e70 does not fit the 64
    // characters; it reads "?" instead of being cut short.
    if (error != std::errc{}) {
        return "?";
    }
    // to_chars writes no terminating zero, so the text has to be bounded by `end`.
    std::string text(buffer, end);
    // A small negative value rounds to "-0.00", as -0.004 does at two places. Only a text with no
    // digit but 0 loses its minus; "-0.01" keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string signedFixed(double value, int decimals) {
    return withSign(fixed(value, decimals));
}

// Zero takes no sign, in line with signedFixed.
std::string signedWhole(std::int64_t value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

// Takes a share from 0 to 1, not a percentage: 18/37 reads "48.65%". It rounds plainly, so a tiny
// chance reads "0.00%"; chanceText is the one that avoids that.
std::string percent(double rate) {
    return fixed(rate * 100.0, 2) + "%";
}

// Both +1 and -1 take the singular, while 0 reads "0 units".
std::string units(std::int64_t count) {
    return signedWhole(count) + (count == 1 || count == -1 ? " unit" : " units");
}

std::string chipsText(std::int64_t amount) {
    return std::to_string(amount) + (amount == 1 ? " chip" : " chips");
}

std::string spinsText(std::int64_t spins) {
    return std::to_string(spins) + (spins == 1 ? " spin" : " spins");
}

// Tries the denominators from 1 upward and takes the first that makes a whole count, which gives
// lowest terms: 0.8 is 4 in 5, not 8 in 10, and 18/37 is found at 37. A share that fits no
// denominator up to 1000 falls back to a percentage.
std::string timesIn(double share) {
    constexpr int kLargestCount = 1000;
    for (int of = 1; of <= kLargestCount; ++of) {
        const double times = share * of;
        // Shares are seldom exact in binary: 1.0 - 0.95 is slightly more than 0.05, and times 20
        // slightly more than 1. Without the tolerance it would miss "1 time in 20".
        if (std::abs(times - std::round(times)) < 1e-9) {
            const auto whole = std::llround(times);
            return std::to_string(whole) + (whole == 1 ? " time in " : " times in ") +
                   std::to_string(of);
        }
    }
    return percent(share) + " of the time";
}

std::string chanceText(double chance) {
    // The two certain ends are settled before any rounding, so that the branches below deal only
    // with chances strictly between 0 and 1 and must not word them as "never" or "always".
    if (!(chance > 0.0)) {
        return "never";
    }
    if (chance >= 1.0) {
        return "always";
    }
    if (chance >= kSmallestPercent) {
        const std::string shown = percent(chance);
        // Compares the texts, not the values, so the test follows the rounding of percent itself:
        // 0.99996 would show as 100.00% and becomes "over 99.99%", while 0.9999 still shows as it
        // is.
        return (shown == percent(1.0) ? "over " + percent(1.0 - kSmallestPercent) : shown) +
               " of the time";
    }
    // Has to come before the division below: it keeps 1 / chance to about a trillion at most, well
    // within the range of llround.
    if (chance < kSmallestCounted) {
        return "under 1 time in a trillion";
    }
    // For chances under 0.01%: 0.000081 gives 1 / 0.000081 = 12345.7, shown as "1 time in 12346".
    return "1 time in " + std::to_string(std::llround(1.0 / chance));
}

// An exact 1 is taken out first, since it alone may read 1.000. Then the rounded text decides:
// 0.9996 rounds to 1.000 and reads "p > 0.999", 0.0004 rounds to 0.000 and reads "p < 0.001", and
// 0.0006 reads "p = 0.001".
std::string pValueText(double p) {
    if (p >= 1.0) {
        return "p = " + fixed(1.0, 3);
    }
    const std::string shown = fixed(p, 3);
    if (shown == fixed(1.0, 3)) {
        return "p > 0.999";
    }
    if (shown == fixed(0.0, 3)) {
        return "p < 0.001";
    }
    return "p = " + shown;
}

std::string meaning(Verdict verdict) {
    // "One result in twenty" is what falls outside the band.
    static_assert(kBandLevel == 0.95);
    // Ends the sentences for Chance and BelowChance. AboveChance words the same loss itself,
    // because there it runs on with "still loses".
    const std::string everyBetLoses =
        "every bet loses " + houseEdge() + " of its stake on average.";
    switch (verdict) {
        case Verdict::NothingToJudge:
            return "No lit bet was judged by a next spin, so there is nothing to judge.";
        case Verdict::Chance:
            return "The share of bets won is what chance alone gives: these recommendations show "
                   "no "
                   "edge, and " +
                   everyBetLoses;
        case Verdict::AboveChance:
            return "The share of bets won lies above the " + bandPercent() +
                   " band of chance, yet one result in twenty falls outside that band by chance "
                   "alone, and no betting system changes the wheel's odds: every bet still "
                   "loses " +
                   houseEdge() + " of its stake on average.";
        case Verdict::BelowChance:
            return "The share of bets won lies below the " + bandPercent() +
                   " band of chance; one result in twenty falls outside that band by chance "
                   "alone, and no betting system changes the wheel's odds: " +
                   everyBetLoses;
    }
    // Reached only by a verdict without a case above. The switch has no default, which lets
    // compilers warn when a new enumerator is left out.
    return {};
}

// The two phrases come from one level and add up to the whole: 0.95 gives "19 times in 20" for
// luck's band and 1 - 0.95 gives "1 time in 20" for what falls outside it.
std::string headline(const HitFigures& figures) {
    const std::string luck = "luck alone does " + timesIn(kBandLevel);
    const std::string stillDoes = "; it still does it " + timesIn(1.0 - kBandLevel);
    switch (figures.verdict) {
        case Verdict::NothingToJudge:
            return "No bet judged yet: a lit bet is judged by the spin that comes after it.";
        case Verdict::Chance: {
            // A net within a unit of chance's mean is as near to it as whole bets come.
            const double ahead = static_cast<double>(figures.net()) - figures.expected.mean;
            // For a given number of bets the possible nets lie two units apart, so at most one of
            // them passes this strict test. With 7 won of 12, the net is 2 and the mean -0.32; the
            // 2.32 between them reads "Better than chance gives".
            if (std::abs(ahead) < 1.0) {
                return "About what chance gives.";
            }
            return std::string(ahead > 0 ? "Better" : "Worse") +
                   " than chance gives, but within what " + luck + ".";
        }
        case Verdict::AboveChance:
            return "Better than " + luck + stillDoes + ", and no system changes the wheel's odds.";
        case Verdict::BelowChance:
            return "Worse than " + luck + stillDoes + ", and every bet loses " + houseEdge() +
                   " of its stake on average.";
    }
    return {};
}

// Losses are what remains of the bets after the hits, so the two counts add up to the number in
// front.
std::string wonLostText(const HitFigures& figures) {
    return std::to_string(figures.bets) + ": " + std::to_string(figures.hits) + " won, " +
           std::to_string(figures.bets - figures.hits) + " lost";
}

std::string netText(const HitFigures& figures) {
    return units(figures.net()) + " (one unit a bet); chance gives " +
           signedFixed(figures.expected.mean, 2) + " on average";
}

std::string_view unitSentence() {
    return "A unit is one bet's stake: the figures count each judged bet as one unit staked, "
           "whatever was put on it.";
}

// Only the rate is tested before the interval is read as well, so the two must be set together:
// whoever fills in the rate has to fill in the interval.
std::string hitRateText(const HitFigures& figures) {
    if (!figures.rate) {
        return "none";
    }
    return percent(*figures.rate) + "  (" + bandPercent() + " interval " +
           percent(figures.interval->low) + " to " + percent(figures.interval->high) + ")";
}

// The 50% in the text follows from the even payout: the net is 2 * hits - bets, which is above
// zero only when more than half the bets win.
std::string chanceRateText() {
    return percent(kHitProbability) + "  (to gain at one unit a bet, over 50% must win)";
}

// For 1328 bets the mean is -1328/37 = -35.89 and one standard deviation about 36.43; 1.96 of
// those either way give a band from -107.29 to +35.51. For no bets all three read 0.00.
std::string expectedNetText(const NetExpectation& expected) {
    return signedFixed(expected.mean, 2) + "  (" + bandPercent() + " band " +
           signedFixed(expected.band.low, 2) + " to " + signedFixed(expected.band.high, 2) + ")";
}

// "In a row" is said only from two bets up, as a single bet makes no row.
std::string betsInARow(std::int64_t run) {
    return run == 0 ? std::string("none")
                    : std::to_string(run) + (run == 1 ? " bet" : " bets in a row");
}

// `where` goes into the middle of the sentence, so it must be a phrase such as "in 40 bets" with
// no spaces around it. The chance has to be reckoned for that same number of bets.
std::string runChanceText(double chance, std::string_view where) {
    return "at least this long " + std::string(where) + " on a fair wheel: " + chanceText(chance);
}

// Below the fewest spins the statistic and its p-value are held back and the requirement is shown
// instead. wheelMeaning uses the same limit, so the figure and its sentence agree on when the test
// may speak. `what` lets the distances, which get the same test, be named in place of spins.
std::string chiSquaredText(const WheelCheck& check, std::string_view what) {
    if (check.spins < kFewestSpinsToCheck) {
        return "the test cannot tell yet: it needs " + std::to_string(kLeastSpinsAPocket) + " " +
               std::string(what) + ", " + std::to_string(kFewestSpinsToCheck) + " in all";
    }
    return fixed(check.chiSquared, 2) + " on " + std::to_string(kWheelDegreesOfFreedom) +
           " degrees of freedom, " + pValueText(check.pValue);
}

// The bias is an excess relative to a number's fair share, not an addition to its probability:
// 0.31 reads "31% more often", meaning 1.31 times 1/37.
std::string detectableBiasText(std::int64_t spins) {
    const std::optional<double> bias = detectableBias(spins);
    if (!bias) {
        return "too few spins to show any bias (the test needs 5 a pocket)";
    }
    return "these spins show, " + timesIn(kDetectionPower) + ", a number coming " +
           fixed(*bias * 100, 0) + "% more often than its share";
}

std::string reckonedBiasText() {
    return "one coming " + fixed(kReckonedBias * 100, 0) + "% more often takes about " +
           roughly(spinsToDetect(kReckonedBias)) + " spins";
}

std::string wheelMeaning(const WheelCheck& check) {
    // No spins is also too few, so it must be asked first to get its own sentence. The p-value is
    // looked at only once both shortages are ruled out.
    if (check.spins == 0) {
        return "No spin, so nothing to check.";
    }
    if (check.spins < kFewestSpinsToCheck) {
        return "Too few spins for the check to tell this wheel from a fair one: it needs " +
               std::to_string(kFewestSpinsToCheck) + ".";
    }
    // "The one time in twenty" is the check's level.
    static_assert(kWheelTestLevel == 0.05);
    // The unrounded p-value decides: 0.0496 is reported as a hint although pValueText shows it as
    // 0.050, and exactly 0.05 is not.
    if (check.pValue < kWheelTestLevel) {
        return "The pockets' counts stray further than a fair wheel lets them " +
               timesIn(1.0 - kWheelTestLevel) +
               ": a hint of a biased wheel, or the one time in twenty that chance does it.";
    }
    return "The pockets' counts stray no further than a fair wheel's do: nothing here tells "
           "this wheel from a fair one.";
}

namespace {
// absenceChance takes the pockets covered first and the spins second, the reverse of the order
// here. Both are integers, so a swap would compile and give a wrong chance.
std::string keptAway(std::int64_t spins, int covers) {
    return "  (a fair wheel stays away this long " + chanceText(absenceChance(covers, spins)) + ")";
}
}  // namespace

// `covers` is how many pockets end the absence, 1 for a single number. At zero spins there is no
// absence to give a chance for, so the text says that it just came.
std::string absenceText(std::int64_t spins, int covers) {
    return spinsText(spins) +
           (spins == 0 ? "  (it came on the last spin)" : keptAway(spins, covers));
}

// Here zero spins means that it came on two spins running: the last one ended an absence of no
// length.
std::string endedAbsenceText(std::int64_t spins, int covers, int number) {
    return spinsText(spins) + " until " + std::to_string(number) + " came" +
           (spins == 0 ? "  (it came on the spin before as well)" : keptAway(spins, covers));
}

// Gives two chances because this number was picked for being away longest. The chance for one
// number named beforehand understates how common such an absence is; the chance for some number of
// the 37 accounts for the picking.
std::string longestAwayText(int number, int tied, std::int64_t spins) {
    return std::to_string(number) + andOthers(tied) + ", for " + spinsText(spins) +
           "  (that long for one number: " + chanceText(absenceChance(1, spins)) +
           "; for some number of the " + std::to_string(kNumberCount) + ": " +
           chanceText(anyNumberAbsentChance(spins)) + ")";
}

std::string arcChanceText(const ArcChance& chance) {
    // A bound gets "at most" in front, except where chanceText already words it as one: "at most
    // under 1 time in a trillion" would say it twice.
    if (chance.atMost) {
        const std::string shown = chanceText(chance.chance);
        return shown.starts_with("under") ? shown : "at most " + shown;
    }
    // No standard error means the chance was not simulated, so it can be worded like any other
    // exact one.
    if (!chance.standardError) {
        return chanceText(chance.chance);
    }
    // Every simulated wheel, or almost none: the error rounds to nothing, the chance is not 1 or 0.
    const std::string shown = percent(chance.chance);
    // From here on percent is used instead of chanceText, which would call a simulated share of
    // exactly 0 or 1 "never" or "always", more than a limited number of simulated wheels can show.
    if (shown == percent(1.0)) {
        return "over " + percent(1.0 - kSmallestPercent) + " of the time, simulated";
    }
    if (shown == percent(0.0)) {
        return "under " + percent(kSmallestPercent) + " of the time, simulated";
    }
    // The margin is a single standard error, a share like the chance itself, so both go through
    // percent.
    return shown + " \u00b1 " + percent(*chance.standardError) + " of the time, simulated";
}

std::string fairShareText(std::int64_t spins, int pockets) {
    return fixed(fairShare(spins, pockets), 1);
}

std::string busiestArcText(const BusiestArc& arc, std::int64_t spins) {
    std::string pockets;
    for (int step = 0; step < arc.length; ++step) {
        // `first` is a pocket's number, so it is turned into its place on the wheel before
        // stepping clockwise. An arc starting near the last place runs on past it: a five-pocket
        // arc from place 36 asks for places up to 40, which pocketAt has to wrap round.
        pockets += (step == 0 ? "" : ", ") + std::to_string(pocketAt(wheelPlace(arc.first) + step));
    }
    return std::to_string(arc.hits) + (arc.hits == 1 ? " hit" : " hits") + " in the " +
           std::to_string(arc.length) + " pockets from " + std::to_string(arc.first) + " (" +
           pockets + "), where a fair wheel's share is " + fairShareText(spins, arc.length);
}

// "That many hits" points back to the count given by busiestArcText, so this sentence needs that
// one shown with it, for the same arc.
std::string arcChanceSentence(const BusiestArc& arc, const ArcChance& chance) {
    return "a fair wheel gives some arc of " + std::to_string(arc.length) +
           " pockets at least that many hits, all " + std::to_string(kNumberCount) +
           " arcs looked at: " + arcChanceText(chance);
}

// value() throws if there is no spin count for this length, so pass only lengths for which
// arcSpinsToDetect gives one.
std::string reckonedArcText(int length) {
    return "an arc of " + std::to_string(length) + " pockets, each coming " +
           fixed(kReckonedArcWeight * 100, 0) + "% more often than the others, takes about " +
           roughly(arcSpinsToDetect(length, kReckonedArcWeight).value()) + " spins to show, " +
           timesIn(kDetectionPower);
}

std::string sectorHitsText(std::int64_t hits, int size, std::int64_t spins) {
    return std::to_string(hits) + (hits == 1 ? " hit" : " hits") +
           ", where a fair wheel's share is " + fairShareText(spins, size);
}

std::string commonestDistanceText(const DealerDistances::Commonest& commonest,
                                  const ArcChance& chance) {
    // Distance 0, the same pocket twice running, takes the plural: "0 pockets clockwise".
    const std::string distance =
        std::to_string(commonest.distance) +
        (commonest.distance == 1 ? " pocket clockwise" : " pockets clockwise");
    const std::string times =
        std::to_string(commonest.times) + (commonest.times == 1 ? " time" : " times");
    // The distance named is the smallest of those tied, and `tied` counts it too: 3 tied reads
    // "(and 2 more as often)".
    const std::string tied =
        commonest.tied > 1 ? " (and " + std::to_string(commonest.tied - 1) + " more as often)" : "";
    return distance + tied + ", " + times + " (a fair wheel makes some one distance that common " +
           arcChanceText(chance) + ")";
}

// With a tie the text tells how many numbers share the count and leaves `number` out, since naming
// one of them would single it out.
std::string pocketCountText(std::int64_t count, int number, int tied) {
    return std::to_string(count) + (tied > 1 ? " (" + std::to_string(tied) + " numbers)"
                                             : " (number " + std::to_string(number) + ")");
}

std::string_view noMemorySentence() {
    return "The wheel has no memory: a number or a bet that has stayed away is no more likely to "
           "come next than any other.";
}

// A new figure needs a case here, or its explanation is empty. Levels and odds are put in from the
// constants, so the wording follows when one changes; numbers spelled out in words do not.
std::string explanation(Figure figure) {
    const std::string band = timesIn(kBandLevel);
    switch (figure) {
        case Figure::HitsAndMisses:
            return "Of the judged bets, how many won and how many lost (zero loses them all).";
        case Figure::HitRate:
            return "The share of judged bets that won, with the range that holds the true rate " +
                   band + " (the " + bandPercent() + " Wilson interval).";
        case Figure::ChanceGives:
            // timesIn finds no whole count for 18/37 before the denominator 37, so this reads "18
            // times in 37".
            return "A fair wheel lets an even-money bet win " + timesIn(kHitProbability) +
                   "; to come out ahead at one unit a bet, more "
                   "than half must win.";
        case Figure::NetUnits:
            return "Won less lost at one unit a judged bet, beside chance's loss of " +
                   houseEdge() + " of a unit a bet on average.";
        case Figure::ChanceBand:
            return "How far luck alone spreads the net of as many bets: " + band +
                   " it lies inside this band, around chance's loss of " + houseEdge() +
                   " of a unit a bet.";
        case Figure::ZScore:
            // The limits read -1.96 and +1.96, the same quantile that sets the width of the chance
            // band, so "19 times in 20" is true of both.
            return "How many standard deviations the hits lie from what chance gives; between " +
                   signedFixed(-kZ95, 2) + " and " + signedFixed(kZ95, 2) + " " + band + ".";
        case Figure::LongestMissRun:
            return "The most judged bets lost in a row, and how often a fair wheel gives a run "
                   "at least that long in as many bets.";
        case Figure::CurrentMissRun:
            return "Judged bets lost in a row up to now, and how often a fair wheel gives a run "
                   "at least that long in as many bets.";
        case Figure::LongestAway:
            return "The number away longest, how often a fair wheel keeps one given number away "
                   "that long, and how often some number of the " +
                   std::to_string(kNumberCount) + " is.";
        case Figure::GroupAway:
            return "Spins since this bet last won, and how often a fair wheel keeps it from "
                   "winning that long.";
        case Figure::SpinsPerPocket:
            return "How many times the least and the most frequent numbers came, beside the even "
                   "share of a fair wheel.";
        // The level appears twice, as "5%" and as "1 time in 20", both from the constant that
        // wheelMeaning compares the p-value with.
        case Figure::ChiSquared:
            return "How far the pockets' counts stray from an even share, on " +
                   std::to_string(kWheelDegreesOfFreedom) +
                   " degrees of freedom, and the chance that a fair wheel strays at least as far: "
                   "below " +
                   fixed(kWheelTestLevel * 100, 0) + "% would hint at a biased wheel, " +
                   timesIn(kWheelTestLevel) + " by chance.";
        case Figure::BiasSpins:
            return "How many spins it takes to tell a slightly biased wheel from a fair one.";
        case Figure::WheelInWords:
            return "What the check says of this wheel, in the words kelvash-replay --wheel uses.";
        case Figure::SectorAway:
            return "Spins since a number of this part of the wheel last came, and how often a fair "
                   "wheel keeps it away that long.";
        case Figure::NeighbourhoodAway:
            return "How many spins the last number and its neighbours on the wheel had stayed away "
                   "until it came, and how often a fair wheel keeps that many pockets away that "
                   "long.";
        case Figure::CommonestDistance:
            return "How many pockets clockwise each spin landed from the one before, the distance "
                   "that came most, and how often a fair wheel makes some one distance that "
                   "common: on a fair wheel every distance is as likely, whatever the dealer does.";
        case Figure::DistanceTest:
            return "How far the distances' counts stray from an even share, on " +
                   std::to_string(kWheelDegreesOfFreedom) +
                   " degrees of freedom, and the chance that a fair wheel strays at least as far.";
        case Figure::BusiestArc:
            return "The arc of neighbouring pockets round the wheel that came most often, beside "
                   "its share on a fair wheel.";
        case Figure::ArcByChance:
            return "How often a fair wheel gives some arc of that many pockets at least that many "
                   "hits: all " +
                   std::to_string(kNumberCount) +
                   " arcs were looked at, so this is the chance of the busiest, not of one alone.";
        case Figure::ArcBiasSpins:
            return "How many spins this check takes to find an arc of pockets that come a little "
                   "more often than the rest, as on a worn or tilted wheel.";
    }
    return {};
}

}  // namespace kelvash
