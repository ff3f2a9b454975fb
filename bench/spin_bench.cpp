// One whole spin in virtual time, from the tile click to the end of the calculation run it
// starts, with Show_Data and Timer8 ticking beside it as they do in the window.

#include <benchmark/benchmark.h>

#include "spin_engine.h"
#include "virtual_scheduler.h"
#include "window.h"

namespace kelvash {
namespace {

void runSpins(benchmark::State& state, bool mode1) {
    NullWindow window;
    VirtualScheduler scheduler;
    SpinEngine engine(window, scheduler, scheduler);
    scheduler.setSink(&engine);
    if (mode1) {
        engine.clickMode1();
    }
    int number = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        engine.clickTile(number);
        while (calculationRunning(scheduler)) {
            scheduler.step();
            ++ticks;
        }
        number = (number + 7) % kNumberCount;  // every number in turn, wins and losses mixed
    }
    benchmark::DoNotOptimize(engine.state().Wins);
    state.counters["ticks/spin"] =
        benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
    state.counters["recorded"] = static_cast<double>(engine.state().NumbersList2.size());
}

void BM_SpinMode2(benchmark::State& state) {
    runSpins(state, false);
}
void BM_SpinMode1(benchmark::State& state) {
    runSpins(state, true);
}

BENCHMARK(BM_SpinMode2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinMode1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvash

BENCHMARK_MAIN();
