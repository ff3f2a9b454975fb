/*
 * Gathers the chance figures for a hit count and turns the interval into a verdict.
 */
#include "hit_figures.h"

namespace kelvash {

HitFigures hitFigures(std::int64_t hits, std::int64_t bets) {
    HitFigures f;
    f.bets = bets;
    f.hits = hits;
    f.interval = wilsonInterval(hits, bets);
    f.zScore = hitZScore(hits, bets);
    f.expected = expectedNet(bets);
    // Returning here avoids a division by zero and leaves the verdict at NothingToJudge.
    if (bets == 0) {
        return f;
    }
    f.rate = static_cast<double>(hits) / static_cast<double>(bets);
    if (f.interval->low <= kHitProbability && kHitProbability <= f.interval->high) {
        f.verdict = Verdict::Chance;
    } else {
        // 60 hits in 100 bets give an interval of about 0.502 to 0.691, above 18/37 (0.486), so
        // AboveChance.
        f.verdict = *f.rate > kHitProbability ? Verdict::AboveChance : Verdict::BelowChance;
    }
    return f;
}

std::string_view verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::NothingToJudge:
            return "nothing_to_judge";
        case Verdict::Chance:
            return "chance";
        case Verdict::AboveChance:
            return "above_chance";
        case Verdict::BelowChance:
            return "below_chance";
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

}  // namespace kelvash
