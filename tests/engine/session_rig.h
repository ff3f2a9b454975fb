#pragma once
// A whole session in virtual time: the engine, a recording window and the virtual scheduler,
// with every tick logged and every timer's phase checked against its start.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "recording_window.h"
#include "spin_engine.h"
#include "virtual_scheduler.h"

namespace kelvash {

inline std::ostream& operator<<(std::ostream& out, TimerId id) {
    return out << timerName(id);
}

}  // namespace kelvash

namespace kelvash::test {

// Names a table case run in `mode`, 1 or 2.
inline std::string modeName(int mode) {
    return "Mode" + std::to_string(mode);
}

// Values a tick may change, taken before and after it.
struct Snapshot {
    std::int32_t gauge1 = 0;
    std::int32_t gauge2 = 0;
    BetCode bet = kNoBet;
    std::int32_t pairChoice = 0;
    std::int32_t recalcOffset = 0;
    std::size_t litTiles = 0;
    std::size_t recentSpins = 0;
    bool reCalculateEnabled = true;
    std::bitset<kBetCount> betVisible;
};

struct TickRecord {
    std::int64_t ms = 0;
    TimerId id = TimerId::Show_Data;
    std::uint32_t second = 0;  // the clock while the tick ran
    Snapshot before;
    Snapshot after;
    bool enabledAfter = false;  // false on the tick that ended its run
};

// The clock of a fresh rig: virtual time 0 is the start of this second.
inline constexpr std::uint32_t kStartSecond = 1'700'000'000u;

class SessionRig : public TimerService, public TickSink {
  public:
    // The window's calls made while the engine is built are not kept.
    explicit SessionRig(std::uint32_t startSecond = kStartSecond, const StartState& start = {});

    // The engine's timers pass through here on their way to the scheduler.
    void enable(TimerId id) override;
    void disable(TimerId id) override;
    bool isEnabled(TimerId id) const override { return scheduler.isEnabled(id); }
    void onTimer(TimerId id) override;

    const SessionState& state() const { return engine.state(); }
    Snapshot snapshot() const;

    // The calculation runs and the recalculation that are enabled.
    std::vector<TimerId> runs() const;
    bool anyRun() const;
    // Delivers ticks until no run is enabled; false if some run was still going after maxMs.
    bool finishRuns(std::int64_t maxMs = 120'000);
    // A tile click and everything it starts, to the end.
    void spin(int n);
    // Moves the slider to `position` and tells the engine, as the window does on a change.
    void moveSlider(int position);

    std::vector<TickRecord> ticksOf(TimerId id) const;

    VirtualScheduler scheduler;
    RecordingWindow window;
    std::vector<TickRecord> ticks;
    bool logTicks = true;
    // Ticks that did not fall on their timer's start plus a whole number of periods: a run
    // restarted by a second enable shows here.
    std::vector<std::string> phaseFaults;
    // Called after each tick, with its record.
    std::function<void(const TickRecord&)> afterTick;
    // How often each timer was started (enabled while off) and stopped (disabled while on).
    std::array<int, kTimerCount> starts{};
    std::array<int, kTimerCount> stops{};

  private:
    std::array<std::int64_t, kTimerCount> startedMs_{};
    std::array<std::int64_t, kTimerCount> ticksSinceStart_{};

  public:
    SpinEngine engine;
};

// The start-up state, or for Timer2 one with the row-catching box held checked: the only way a
// won bet starts it.
StartState startStateFor(TimerId run);
// From start-up (StartStateFor(run)), the player's way to a click that has just started `run`,
// with no other run going; for the recalculation, the click on Re-Calculate.
void startRun(SessionRig& rig, TimerId run);

// Whether every tick of the session fell on its timer's schedule.
::testing::AssertionResult keptSchedule(const SessionRig& rig);

}  // namespace kelvash::test
