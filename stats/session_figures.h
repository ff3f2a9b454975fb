#pragma once
// The figures of a session at the table, kept spin by spin at O(37) a spin: the spins and their
// absences and pockets, and the record of the recommendations, counted as the replay counts it
// (the bet lit when a spin came, judged by that spin), with the runs of misses; and the dealer's
// distances round the wheel.

#include <cstdint>
#include <optional>

#include "absences.h"
#include "bet_tally.h"
#include "dealer_distances.h"
#include "hit_figures.h"
#include "miss_runs.h"
#include "wheel_check.h"

namespace kelvash {

class SessionFigures {
  public:
    // A spin, and whether the bet lit when it came won: none when no bet was lit.
    void addSpin(int number, std::optional<bool> shownBetWon);

    std::int64_t spins() const { return absences_.spins(); }
    const BetTally& bets() const { return bets_; }
    HitFigures hits() const { return hitFigures(bets_.hits(), bets_.count()); }
    const MissRunChances& missRuns() const { return missRuns_; }
    const Absences& absences() const { return absences_; }
    WheelCheck wheel() const { return pockets_.check(); }
    const PocketCounts& pockets() const { return pockets_; }
    const DealerDistances& distances() const { return distances_; }

  private:
    BetTally bets_;
    MissRunChances missRuns_;
    Absences absences_;
    PocketCounts pockets_;
    DealerDistances distances_;
};

}  // namespace kelvash
