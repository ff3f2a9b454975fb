// What the session figures cost after a spin: the spin added and every figure the companion
// shows read again, after a session of 1,000 or 100,000 spins. The cost must not grow with the
// session.

#include <benchmark/benchmark.h>

#include "fair_wheel.h"
#include "roulette.h"
#include "session_figures.h"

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

}  // namespace
}  // namespace kelvash
