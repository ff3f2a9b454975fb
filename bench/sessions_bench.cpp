// The Sessions page over a journal folder of a thousand sessions of 300 spins each, half of them
// with stakes: listing the folder (each record read row by row), and the figures pooled over
// every record, alone and after the list as the page does both. The folder is made once, in a
// temporary folder removed when the program ends, and stays in the page cache as a folder the
// player has just used would.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "made_sessions.h"
#include "record_pool.h"
#include "session_list.h"

namespace kelvash {
namespace {

constexpr int kSessions = 1000;
constexpr int kSpins = 300;

class SessionsFolder {
  public:
    SessionsFolder() : path_(std::filesystem::temp_directory_path() / "kelvash-sessions-bench-") {
        path_ += std::to_string(::getpid());
        std::filesystem::create_directories(path_);
        constexpr std::uint32_t kHoursApart = 7 * 3'600;
        for (int k = 0; k < kSessions; ++k) {
            test::MadeSession made;
            made.start = 1'765'000'000 + static_cast<std::uint32_t>(k) * kHoursApart;
            made.spins = kSpins;
            made.seed = static_cast<std::uint64_t>(k) + 1;
            if (k % 2 == 0) {
                made.bankroll = 500;
            }
            made.table = k % 3 == 0 ? "Salon 2" : "";
            records_.push_back(test::writeSession(path_, made));
        }
    }
    ~SessionsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SessionsFolder(const SessionsFolder&) = delete;
    SessionsFolder& operator=(const SessionsFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::vector<std::filesystem::path>& records() const { return records_; }

  private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> records_;
};

const SessionsFolder& sessionsFolder() {
    static const SessionsFolder folder;
    return folder;
}

void BM_ListSessions(benchmark::State& state) {
    const SessionsFolder& folder = sessionsFolder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(listSessions(folder.path()));
    }
    state.SetItemsProcessed(state.iterations() * kSessions);
}

void BM_PoolRecords(benchmark::State& state) {
    const SessionsFolder& folder = sessionsFolder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(poolRecords(folder.records()));
    }
    state.SetItemsProcessed(state.iterations() * kSessions);
}

// What the page does on opening: the list, then the figures over every record it names.
void BM_ListThenPool(benchmark::State& state) {
    const SessionsFolder& folder = sessionsFolder();
    for (auto _ : state) {
        const std::vector<SessionEntry> entries = listSessions(folder.path());
        std::vector<std::filesystem::path> records;
        records.reserve(entries.size());
        for (const SessionEntry& entry : entries) {
            if (entry.record) {
                records.push_back(*entry.record);
            }
        }
        benchmark::DoNotOptimize(poolRecords(records));
    }
    state.SetItemsProcessed(state.iterations() * kSessions);
}

BENCHMARK(BM_ListSessions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListThenPool)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvash
