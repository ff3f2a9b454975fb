// The replay of random spins through the engine in virtual time, as kelvash-replay --random
// drives it: one spin per iteration, from its click to the end of its run.

#include <benchmark/benchmark.h>

#include "fair_wheel.h"
#include "replay_session.h"
#include "shown_bets.h"

namespace kelvash {
namespace {

void replayRandomSpins(benchmark::State& state, int mode) {
    ReplayOptions options;
    options.mode = mode;
    ReplaySession session(options);
    FairWheel wheel(1);
    ShownBets tally;
    for (auto _ : state) {
        tally.add(session.spin(wheel.next()));
    }
    benchmark::DoNotOptimize(tally.judged().net());
    state.SetItemsProcessed(state.iterations());
}

void BM_ReplayMode2(benchmark::State& state) {
    replayRandomSpins(state, 2);
}
void BM_ReplayMode1(benchmark::State& state) {
    replayRandomSpins(state, 1);
}

BENCHMARK(BM_ReplayMode2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayMode1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvash
