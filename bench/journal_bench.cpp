// Click to locked board: a tile click's whole handler, with and without the session journal
// hearing the spin. The journal writes the line to the kernel inside the click and syncs it to
// the disk from its own thread, so the click must not get slower by more than that write.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "session_journal.h"
#include "spin_engine.h"
#include "virtual_scheduler.h"
#include "window.h"

namespace kelvash {
namespace {

class JournalHears : public SessionObserver {
  public:
    explicit JournalHears(SessionJournal& journal) : journal_(journal) {}
    void spinRecorded(int number) override { journal_.append(number); }

  private:
    SessionJournal& journal_;
};

void clickToLocked(benchmark::State& state, bool journalled) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kelvash-journal-bench";
    std::filesystem::remove_all(folder);
    NullWindow window;
    VirtualScheduler scheduler;
    SpinEngine engine(window, scheduler, scheduler);
    scheduler.setSink(&engine);
    std::unique_ptr<SessionJournal> journal;
    std::unique_ptr<JournalHears> hears;
    if (journalled) {
        journal = std::make_unique<SessionJournal>(folder, 1'765'000'000);
        hears = std::make_unique<JournalHears>(*journal);
        engine.addObserver(hears.get());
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
    journal.reset();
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
