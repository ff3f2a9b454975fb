// What the session figures cost after a spin: the spin added and every figure the companion
// shows read again, after a session of 1,000 or 100,000 spins; and the same for what its Wheel
// page reads. The cost must not grow with the session.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "arc_check.h"
#include "fair_wheel.h"
#include "roulette.h"
#include "session_figures.h"
#include "wheel.h"

namespace kelvash {
namespace {

void figuresAfterSpin(benchmark::State& state) {
    SessionFigures figures;
    FairWheel wheel(3);
    const auto addOne = [&] {
        const int number = wheel.next();
        figures.addSpin(number, BetWins(kBetRed, number));
    };
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        addOne();
    }
    for (auto _ : state) {
        addOne();
        const HitFigures hits = figures.hits();
        const MissRunChances& runs = figures.missRuns();
        double read = hits.expected.mean + runs.chance(runs.currentRun()) +
                      runs.chance(runs.longestRun()) + figures.wheel().pValue;
        const Absences& absences = figures.absences();
        for (int n = kMinNumber; n <= kMaxNumber; ++n) {
            read += static_cast<double>(absences.sinceNumber(n));
        }
        for (int g = 0; g < kGroupCount; ++g) {
            const auto group = static_cast<Group>(g);
            read += absenceChance(groupSize(group), absences.sinceGroup(group));
        }
        read += anyNumberAbsentChance(absences.sinceNumber(*absences.longestAbsent()));
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(figuresAfterSpin)->Name("BM_FiguresAfterSpin")->Arg(1000)->Arg(100'000);

// The Wheel page after a spin: the pockets' check and their fewest and most, each sector's
// absence, the last number's neighbours one and two pockets either side, the dealer's distances
// and the busiest arc with whether its chance is counted at once. Working the chance out, which
// the page leaves to its pool when it takes long, is not part of it.
void wheelPageAfterSpin(benchmark::State& state) {
    SessionFigures figures;
    FairWheel wheel(3);
    int last = 0;
    const auto addOne = [&] {
        last = wheel.next();
        figures.addSpin(last, std::nullopt);
    };
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        addOne();
    }
    for (auto _ : state) {
        addOne();
        const WheelCheck check = figures.wheel();
        const auto& counts = figures.pockets().counts();
        const auto [fewest, most] = std::minmax_element(counts.begin(), counts.end());
        double read = check.pValue + static_cast<double>(*most - *fewest);
        const Absences& absences = figures.absences();
        for (const Sector sector : kSectors) {
            read += static_cast<double>(absences.sinceAnyOf(sectorNumbers(sector)));
        }
        for (const int reach : {1, 2}) {
            read += static_cast<double>(absences.awayUntilLast(neighbours(last, reach)));
        }
        const DealerDistances& distances = figures.distances();
        // Its chance, like the arc's, is counted at once only when that is quick.
        if (const std::optional<DealerDistances::Commonest> commonest = distances.commonest()) {
            read += exactArcWork(commonest->among, 1, commonest->times);
        }
        read += distances.check().pValue;
        const BusiestArc arc = busiestArc(counts, kDefaultArc);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(exactArcWork(figures.spins(), arc.length, arc.hits));
    }
}
BENCHMARK(wheelPageAfterSpin)->Name("BM_WheelPageAfterSpin")->Arg(1000)->Arg(100'000);

}  // namespace
}  // namespace kelvash
