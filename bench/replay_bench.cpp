// The replay of random spins through the engine in virtual time, as kelvash-replay --random
// drives it: one spin per iteration, from its click to the end of its run. And the reading of
// a long spin log as the window writes it, which comes before any replay of logs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fair_wheel.h"
#include "log_reader.h"
#include "replay_session.h"
#include "roulette.h"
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

// A million spins of a fair wheel, one line each as the window writes them.
std::string millionSpinLog() {
    FairWheel wheel(1);
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) {
        text.append(numberText(wheel.next())).append("\r\n");
    }
    return text;
}

void BM_ParseLog(benchmark::State& state) {
    const std::string text = millionSpinLog();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseLog(text, "bench.txt").data());
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ParseLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvash
