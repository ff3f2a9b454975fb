// The replay of random spins through the engine in virtual time, as kelvash-replay --random
// drives it: one spin per iteration, from its click to the end of its run. And the reading of
// a million spins, as a log or a list, which comes before any replay of them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fair_wheel.h"
#include "log_reader.h"
#include "replay_session.h"
#include "roulette.h"
#include "shown_bets.h"
#include "spin_run.h"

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

// The run loop kelvash-replay plays a run and each session with: the replay above with the
// pockets counted, a flat stake on each bet placed and the progress counted, a log of spins an
// iteration, so that its cost a spin sets beside BM_ReplayMode2's.
void BM_SpinRunStaked(benchmark::State& state) {
    constexpr std::int64_t kSpins = 4096;
    FairWheel wheel(1);
    std::vector<std::vector<std::uint8_t>> logs(1);
    for (std::int64_t i = 0; i < kSpins; ++i) {
        logs[0].push_back(static_cast<std::uint8_t>(wheel.next()));
    }
    StakeConfig stake;
    stake.bankroll = kMaxAmount;  // flat stakes never ruin it within the benchmark
    SpinRun run(ReplayOptions{}, stake);
    for (auto _ : state) {
        run.playLogs(logs);
    }
    benchmark::DoNotOptimize(run.bets().judged().net());
    state.SetItemsProcessed(state.iterations() * kSpins);
}

BENCHMARK(BM_SpinRunStaked)->Unit(benchmark::kMillisecond);

// A million spins of a fair wheel, each followed by `separator`.
std::string millionSpins(std::string_view separator) {
    FairWheel wheel(1);
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) {
        text.append(numberText(wheel.next())).append(separator);
    }
    return text;
}

void parseMillion(benchmark::State& state, std::string_view separator, SpinFormat format) {
    const std::string text = millionSpins(separator);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseSpins(text, "bench.txt", {format}).data());
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// As the window writes a log, one line a spin.
void BM_ParseLog(benchmark::State& state) {
    parseMillion(state, "\r\n", SpinFormat::Log);
}
// As a panel lists spins, "17, 4, 0, ".
void BM_ParseList(benchmark::State& state) {
    parseMillion(state, ", ", SpinFormat::List);
}

BENCHMARK(BM_ParseLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvash
