#pragma once
// The sector bias check: the arc of neighbouring pockets round the wheel that came most often,
// and how often a fair wheel gives some arc of that length at least that many hits. All 37 arcs
// are looked at, so the chance is that of the busiest of them, never of one arc alone. With one
// pocket an arc, it is the chance for the commonest of 37 equally likely values, such as the
// dealer's distances.

#include <array>
#include <cstdint>
#include <optional>

#include "roulette.h"
#include "wheel.h"
#include "wheel_check.h"

namespace kelvash {

inline constexpr int kLeastArc = 3;
inline constexpr int kMostArc = 9;
inline constexpr int kDefaultArc = 5;

struct BusiestArc {
    int first = 0;  // the arc's first number, going clockwise
    int length = 1;
    std::int64_t hits = 0;
};
// The arc of `length` pockets with the most hits among `counts` (by number); on a tie, the first
// clockwise from zero.
BusiestArc busiestArc(const std::array<std::int64_t, kNumberCount>& counts, int length);

// The hits among `counts` (by number) of a named sector, whose arcs the French game bets on.
std::int64_t sectorHits(const std::array<std::int64_t, kNumberCount>& counts, Sector sector);

struct ArcChance {
    double chance = 0.0;
    // The simulation's standard error; none where the chance is exact.
    std::optional<double> standardError;
    // The chance is no more than `chance`: too small to count or to see in the simulation, it
    // is bounded by 37 times the chance of one given arc.
    bool atMost = false;
};

// The chance that, of `spins` spins of a fair wheel, some arc of `length` pockets (1..36) gets
// at least `hits`: exact, by running round the wheel over the counts that keep every arc below
// `hits`; none where that would take too long (many hits an arc).
std::optional<double> exactArcChance(std::int64_t spins, int length, std::int64_t hits);

// The steps exactArcChance would take, about; infinite where it would not count at all.
double exactArcWork(std::int64_t spins, int length, std::int64_t hits);
// Whether exactArcChance answers, in well under a second, rather than leaving it to a simulation.
bool arcChanceCounted(std::int64_t spins, int length, std::int64_t hits);

// The same by `wheels` seeded simulations of fair wheels, with its standard error.
ArcChance simulatedArcChance(std::int64_t spins, int length, std::int64_t hits, int wheels,
                             std::uint64_t seed);

// Exact where it can be, else simulated with kArcWheels wheels from a fixed seed: the same
// figure for the same spins every time. A chance too small for either is given as a bound.
inline constexpr int kArcWheels = 20'000;
ArcChance arcChance(std::int64_t spins, int length, std::int64_t hits);

// What the check sees of a biased wheel. The check at level `alpha` flags the busiest arc when
// arcChance gives a fair wheel that many hits at most `alpha` of the time. A wheel "weighted"
// `weight` on an arc has each of the arc's pockets 1 + weight times as likely as each other
// pocket (0.3: 30% more). These are reckonings, not counts: arcs of kLeastArc..kMostArc pockets,
// a few milliseconds a call.

// The hits, as a real number, that the busiest arc of `length` pockets needs after `spins` spins
// for the check to flag it: the check's own least whole number of hits lies within a hit of it.
double arcHitsToFlag(std::int64_t spins, int length, double alpha = kWheelTestLevel);

// The chance that the check flags, after `spins` spins, a wheel with one arc of `length` pockets
// weighted `weight` (above 0): within a few hundredths of the true chance, as a rule a little
// below it.
double arcDetectionChance(std::int64_t spins, int length, double weight,
                          double alpha = kWheelTestLevel);

// The fewest spins after which arcDetectionChance reaches `power`, which must be above the level.
// None for a weight of 0, a fair wheel, which the check flags no more often than the level
// however long it runs; nor where it would take over kMostSpinsReckoned spins. A weight below 0
// is refused: a cold arc shows only as the other arcs' small excess, which this does not reckon.
inline constexpr std::int64_t kMostSpinsReckoned = 1'000'000'000'000;
std::optional<std::int64_t> arcSpinsToDetect(int length, double weight,
                                             double power = kDetectionPower,
                                             double alpha = kWheelTestLevel);

}  // namespace kelvash
