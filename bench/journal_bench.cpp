// Click to locked board: a tile click's whole handler, with and without the session journal
// and its record keeping the spin as the window keeps it. Each writes its line to the kernel
// inside the click and syncs it to the disk from its own thread, so the click must not get
// slower by more than those two writes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "session_recorder.h"
#include "spin_engine.h"
#include "virtual_scheduler.h"
#include "window.h"

namespace kelvash {
namespace {

void clickToLocked(benchmark::State& state, bool journalled) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kelvash-journal-bench";
    std::filesystem::remove_all(folder);
    NullWindow window;
    VirtualScheduler scheduler;
    SpinEngine engine(window, scheduler, scheduler);
    scheduler.setSink(&engine);
    std::unique_ptr<SessionRecorder> recorder;
    if (journalled) {
        recorder = std::make_unique<SessionRecorder>(folder, 1'765'000'000);
        recorder->follow(engine);
    }
    int number = 0;
    for (auto _ : state) {
        engine.clickTile(number);
        state.PauseTiming();
        while (calculationRunning(scheduler)) {
            scheduler.step();
        }
        number = (number + 7) % kNumberCount;
        state.ResumeTiming();
    }
    recorder.reset();
    std::filesystem::remove_all(folder);
}

void BM_ClickToLocked(benchmark::State& state) {
    clickToLocked(state, false);
}
void BM_ClickToLockedJournalled(benchmark::State& state) {
    clickToLocked(state, true);
}

BENCHMARK(BM_ClickToLocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickToLockedJournalled)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvash
