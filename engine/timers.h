#pragma once
// The program's named timers and the services the engine needs from outside: a timer service
// and a calendar clock.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace kelvash {

enum class TimerId : std::uint8_t {
    Timer1,
    Timer2,
    Timer3,
    Timer4,
    Timer5,
    RecalculateTimer,
    Show_Data,
    Timer8,
};

inline constexpr int kTimerCount = 8;

inline constexpr std::array<TimerId, kTimerCount> kAllTimers{
    TimerId::Timer1, TimerId::Timer2,           TimerId::Timer3,    TimerId::Timer4,
    TimerId::Timer5, TimerId::RecalculateTimer, TimerId::Show_Data, TimerId::Timer8};

// The five calculation runs; RecalculateTimer is the recalculation.
inline constexpr std::array<TimerId, 5> kCalculationTimers{
    TimerId::Timer1, TimerId::Timer2, TimerId::Timer3, TimerId::Timer4, TimerId::Timer5};

constexpr std::size_t timerIndex(TimerId id) {
    return static_cast<std::size_t>(id);
}

// Timers by timerIndex.
using TimerSet = std::bitset<kTimerCount>;

template <std::size_t N>
constexpr TimerSet timerSetOf(const std::array<TimerId, N>& ids) {
    unsigned long long bits = 0;
    for (TimerId id : ids) {
        bits |= 1ull << timerIndex(id);
    }
    return TimerSet{bits};
}

inline constexpr TimerSet kCalculationTimerSet = timerSetOf(kCalculationTimers);

// Tables at namespace scope, so that a lookup on every tick reads them rather than builds them.
inline constexpr std::array<int, kTimerCount> kTimerPeriodsMs{50, 30, 30, 30, 30, 40, 10, 5000};
inline constexpr std::array<std::string_view, kTimerCount> kTimerNames{
    "Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "RecalculateTimer", "Show_Data", "Timer8"};

constexpr int timerPeriodMs(TimerId id) {
    return kTimerPeriodsMs[timerIndex(id)];
}

constexpr std::string_view timerName(TimerId id) {
    return kTimerNames[timerIndex(id)];
}

// Enabling a running timer changes nothing (its phase is kept); disabling stops it at once.
// The first tick comes one period after the timer was enabled.
class TimerService {
  public:
    virtual ~TimerService() = default;
    virtual void enable(TimerId id) = 0;
    virtual void disable(TimerId id) = 0;
    virtual bool isEnabled(TimerId id) const = 0;
    // Told by a handler of `id`, in its tick, that the further ticks of `id` change nothing while
    // the clock reads the same second and nothing else happens: no other tick, no timer enabled
    // or disabled, no call from outside. A service may pass over those ticks; by default each
    // still comes.
    virtual void idleUntilNextSecond(TimerId /*id*/) {}
    // Told by a handler of `id`, in its tick, that each of the next `ticks` ticks of `id` would
    // only move a gauge by the step this one moved it, while the clock reads the same second and
    // nothing else happens. A service may pass over up to that many, time moving through them,
    // and returns how many it passed over: the handler moves the gauge for them. By default
    // each still comes.
    virtual std::int32_t passOverRepeats(TimerId /*id*/, std::int32_t /*ticks*/) { return 0; }
    // Every timer enabled now: one question where a check of several timers would ask several.
    virtual TimerSet enabledTimers() const {
        TimerSet enabled;
        for (TimerId id : kAllTimers) {
            enabled.set(timerIndex(id), isEnabled(id));
        }
        return enabled;
    }
};

// Receives the ticks of enabled timers, one at a time.
class TickSink {
  public:
    virtual ~TickSink() = default;
    virtual void onTimer(TimerId id) = 0;
};

// Whether any of the five calculation runs is going.
inline bool calculationRunning(const TimerService& timers) {
    return (timers.enabledTimers() & kCalculationTimerSet).any();
}

// Calendar time in whole seconds since 1970-01-01 00:00:00 UTC.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t secondsSince1970() const = 0;
};

}  // namespace kelvash
