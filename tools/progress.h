#pragma once
// A one-line progress report for long replays on a terminal: nothing during the first second,
// then at most ten updates a second, each rewriting the line in place, and the line wiped at the
// end so that what follows starts on a clean line.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "run_progress.h"

namespace kelvash {

class Progress final : public RunProgress {
  public:
    using Clock = std::chrono::steady_clock;

    // Reports to `terminal`, or not at all when it is null (stderr is no terminal). The clock
    // is read at construction, as the work starts.
    explicit Progress(std::ostream* terminal, std::function<Clock::time_point()> now = Clock::now);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() override;

    // `done` of `total` spins replayed.
    void update(std::int64_t done, std::int64_t total) override;
    // Wipes the line, if one was shown.
    void finish();

    static constexpr std::chrono::milliseconds kQuietFor{1000};
    static constexpr std::chrono::milliseconds kInterval{100};

  private:
    std::ostream* terminal_;
    std::function<Clock::time_point()> now_;
    Clock::time_point start_;
    Clock::time_point lastShown_;
    std::size_t shownWidth_ = 0;  // characters on the line, 0 when nothing is shown
};

// "12345 of 1000000 spins (1%)".
std::string progressText(std::int64_t done, std::int64_t total);

}  // namespace kelvash
