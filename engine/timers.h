#pragma once
// The program's named timers and the services the engine needs from outside: a timer service
// and a calendar clock.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <stdexcept>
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

// The ticks of one timer that its handler may do by itself, from the tick it was given on: they
// come every period with nothing else between them (no tick of another timer, no timer enabled
// or disabled, no call from outside), and the clock reads, at each, the whole seconds of its own
// time. The handler walks through them and tells the timers how many it did besides the one it
// was given. Made empty, it holds the given tick alone.
class TickSpan {
  public:
    constexpr TickSpan() = default;
    // The given tick, `msIntoSecond` into the clock's second, and `later` ticks after it.
    constexpr TickSpan(std::int32_t periodMs, std::int32_t msIntoSecond, std::int64_t later)
        : periodMs_(periodMs), msLeft_(kMsPerSecond - msIntoSecond), later_(later), all_(later) {}

    // The ticks of the span from the current one on that come in its clock second: 1 at least.
    constexpr std::int32_t inSecond() const {
        return 1 +
               static_cast<std::int32_t>(std::min<std::int64_t>(later_, (msLeft_ - 1) / periodMs_));
    }
    // Whether a tick of the span comes after the current one.
    constexpr bool hasLater() const { return later_ > 0; }
    // Makes the tick `ticks` on from the current one current, in the same second: fewer than
    // inSecond().
    constexpr void moveOn(std::int32_t ticks) {
        later_ -= ticks;
        msLeft_ -= ticks * periodMs_;
    }
    // Makes the next tick current when it comes in a later second: the current one is the last of
    // its second, and hasLater().
    constexpr void moveToNextSecond() {
        --later_;
        msLeft_ += kMsPerSecond - periodMs_;
        ++secondsOn_;
        while (msLeft_ <= 0) {  // ticks a second or more apart
            msLeft_ += kMsPerSecond;
            ++secondsOn_;
        }
    }
    // The ticks after the given one that have been current.
    constexpr std::int64_t taken() const { return all_ - later_; }
    // How many seconds the clock has moved on since the given tick.
    constexpr std::uint32_t secondsOn() const { return secondsOn_; }

  private:
    static constexpr std::int32_t kMsPerSecond = 1000;
    std::int32_t periodMs_ = kMsPerSecond;
    std::int32_t msLeft_ = kMsPerSecond;  // from the current tick to the end of its second
    std::int64_t later_ = 0;
    std::int64_t all_ = 0;  // later_ at the given tick
    std::uint32_t secondsOn_ = 0;
};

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
    // Told that the ticks of `id` change nothing until it is released: whatever else happens,
    // only a release makes them do anything again. A service may pass over them, keeping the
    // timer's schedule; by default each still comes.
    virtual void holdTicks(TimerId /*id*/) {}
    // The ticks of `id` held no more: the first due after now comes as it would have.
    virtual void releaseTicks(TimerId /*id*/) {}
    // Asked by a handler of `id`, in its tick: the ticks of `id` it may do by itself from this
    // one on. By default this one alone: each tick comes.
    virtual TickSpan ticksAlone(TimerId /*id*/) { return {}; }
    // Told by a handler of `id`, in its tick, that it did the next `ticks` ticks of the span it
    // was given, each as that tick would have: time moves to the last of them, so that what the
    // handler does next happens then.
    virtual void tookTicks(TimerId /*id*/, std::int64_t ticks) {
        if (ticks > 0) {
            throw std::logic_error("TimerService: ticks taken beyond the one delivered");
        }
    }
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
