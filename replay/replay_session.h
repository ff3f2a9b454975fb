#pragma once
// A player at the window in virtual time: each spin is clicked on its tile and every tick runs
// through the very engine the window runs, so what a replay reports is what the window would
// have done. These conventions define the replay:
// - Virtual time starts at 0 when the window is made; Show_Data and Timer8 run from 0. The
//   calendar clock reads `startSeconds` plus the whole seconds of virtual time.
// - The options act at 0, before the first click: mode 1 checks Mode1 through its handler; a
//   safe level moves the slider once to that position; row catching holds the box checked
//   without running its handler.
// - The first spin is clicked at `delayMs`; each later one `delayMs` after the instant at which
//   the run started by the spin before it ended. A click comes after every tick due at or before
//   its instant.

#include <cstdint>
#include <optional>

#include "roulette.h"
#include "session_observer.h"
#include "spin_engine.h"
#include "timers.h"
#include "virtual_scheduler.h"
#include "window.h"

namespace kelvash {

// A day: a longer pause between two spins is no session at a table.
inline constexpr std::int64_t kLongestDelayMs = 86'400'000;

struct ReplayOptions {
    int mode = 2;                       // 1 or 2
    std::optional<int> sliderPosition;  // 1..kSafeLevelPositions: the slider moved there from 0
    bool catchingRows = false;          // the row-catching box held checked
    std::int64_t delayMs = 0;  // from the end of one spin's run to the next click, to a day
    std::uint32_t startSeconds = 1'704'067'200u;  // the calendar clock at virtual time 0
};

// The spins clicked before a bet can first be lit: mode 2 waits until the engine holds its
// kRecentSpins recent spins, mode 1 picks from the first spin on. A bet lit after that spin is
// placed at the next one; a Safe Level may hold the first back longer.
std::int64_t spinsBeforeFirstBet(const ReplayOptions& options);

// What one spin did.
struct SpinRecord {
    std::int64_t spin = 0;    // 1 for the first
    std::int64_t timeMs = 0;  // the virtual time of its click
    int number = 0;
    bool recorded = false;
    std::optional<Judgement> judgement;  // none when not judged (the warm-up)
    std::int32_t wins = 0;               // right after the judgement
    std::int32_t miss = 0;
    std::optional<TimerId> run;  // the run the click started
    BetCode bet = kNoBet;        // Current_Bet at the end of that run
    BetCode shown = kNoBet;      // the bet picture lit at its end, if any
};

class ReplaySession {
  public:
    // Throws std::invalid_argument for options outside their ranges.
    explicit ReplaySession(const ReplayOptions& options);
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Clicks `number` (0..36) at its instant and runs the ticks until its run has ended.
    SpinRecord spin(int number);

    const SessionState& state() const { return engine_.state(); }
    std::int64_t nowMs() const { return scheduler_.nowMs(); }

  private:
    // The window nobody sees: it only owns the slider's position.
    class HiddenWindow : public NullWindow {
      public:
        int sliderPosition() const override { return position; }
        int position = 0;
    };
    ReplayOptions options_;
    HiddenWindow window_;
    VirtualScheduler scheduler_;
    SpinEngine engine_;
    std::int64_t spins_ = 0;
    std::int64_t nextClickMs_ = 0;
};

}  // namespace kelvash
