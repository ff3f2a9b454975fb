// What staking costs: one judged bet through a session's plan (the replay pays it on every
// judged bet, beside about 1,300 instructions a spin of its own), and the exact figures of a
// plan whose chain has about a million states.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fair_wheel.h"
#include "million_states.h"
#include "roulette.h"
#include "stake_exact.h"
#include "stake_session.h"

namespace kelvash {
namespace {

// Sessions that never end, so that every bet is staked: a bankroll far beyond any loss here,
// the table maximum resetting the plan now and then.
void stakePerBet(benchmark::State& state) {
    const auto plan = allPlans()[static_cast<std::size_t>(state.range(0))];
    StakeConfig config;
    config.plan = plan;
    config.bankroll = 1'000'000'000'000;
    config.tableMax = 1024;
    FairWheel wheel(7);
    std::vector<char> outcomes(4096);
    std::generate(outcomes.begin(), outcomes.end(),
                  [&wheel] { return BetWins(kBetRed, wheel.next()) ? 1 : 0; });
    StakeSession session(config);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.bet(outcomes[i] != 0));
        i = (i + 1) % outcomes.size();
    }
    state.SetLabel(std::string(planName(plan)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(stakePerBet)->Name("BM_StakePerBet")->DenseRange(0, 5);

// The exact figures of a chain of about a million states (million_states.h); what the solve
// takes a state in memory and CPU is stake_footprint's to tell, a solve a process.
void exactFigures(benchmark::State& state) {
    const StakeConfig config = bench::millionStates(
        bench::kMillionStatePlans.at(static_cast<std::size_t>(state.range(0))));
    std::int64_t states = 0;
    for (auto _ : state) {
        const ExactStakeAnswer answer =
            solveStakes(config, {kHitProbability, bench::kMillionStateBound});
        states = answer.figures ? answer.figures->states : 0;
        benchmark::DoNotOptimize(answer.figures);
    }
    state.counters["states"] = static_cast<double>(states);
    state.SetLabel(std::string(planName(config.plan)));
}
BENCHMARK(exactFigures)
    ->Name("BM_ExactMillionStates")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
}  // namespace kelvash
