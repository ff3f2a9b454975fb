#pragma once
// Timers and a clock in virtual time: advancing delivers every due tick in time order, one at
// a time, each handler running to its end, and passes over the ticks a handler has said change
// nothing, only repeat its gauge's step, or that it did itself. Deterministic; nothing sleeps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "timers.h"

namespace kelvash {

// The timers come first among the bases: a spin asks them several things and the clock once,
// and a call through the first base needs no adjustment of the object's address.
class VirtualScheduler final : public TimerService, public Clock {
  public:
    explicit VirtualScheduler(std::uint32_t clockSeconds = kDefaultClockSeconds)
        : clockSeconds_(clockSeconds) {}

    // Takes every tick. Delivering a tick with no sink set throws std::logic_error.
    void setSink(TickSink* sink);

    void enable(TimerId id) override;
    void disable(TimerId id) override;
    bool isEnabled(TimerId id) const override { return enabled_[timerIndex(id)]; }
    TimerSet enabledTimers() const override { return enabled_; }
    // The ticks of `id` due before the clock's next second are passed over, time moving through
    // them, until a tick of another timer comes, a timer is enabled, disabled, muted, held or
    // released, the clock
    // is set, or the call that delivered this tick returns.
    void idleUntilNextSecond(TimerId id) override;
    // Within a run of `id`'s ticks, as many of its next ticks as are asked, come before the
    // clock's next second and before any other tick.
    std::int32_t passOverRepeats(TimerId id, std::int32_t ticks) override;
    // Within a run of `id`'s ticks, those that come before any other tick and before the time the
    // call that delivers them goes to.
    TickSpan ticksAlone(TimerId id) override;
    void tookTicks(TimerId id, std::int64_t ticks) override;
    // A held timer's ticks are passed over, as an idle timer's are, until it is released or
    // disabled; a run of a timer whose ticks come closer together goes on past them.
    void holdTicks(TimerId id) override;
    void releaseTicks(TimerId id) override;

    // A muted timer stays enabled but its ticks are not delivered: for a display refresh when
    // nothing is displayed.
    void mute(TimerId id);

    std::uint32_t secondsSince1970() const override { return clockNow_; }
    // Sets the calendar clock to `seconds`, `msIntoSecond` milliseconds into that second.
    void setClock(std::uint32_t seconds, std::int64_t msIntoSecond = 0);

    std::int64_t nowMs() const { return nowMs_; }
    // Delivers every tick due up to now + ms, then leaves the time at now + ms.
    void advance(std::int64_t ms);
    // Delivers the next due tick; false when no timer takes ticks.
    bool step();
    // Delivers the due ticks in time order, whichever timers they belong to, for as long as `id`
    // stays enabled; false if it is still enabled when no timer takes ticks.
    bool stepWhileEnabled(TimerId id);
    // The time of the next tick, or -1 when no timer takes ticks.
    std::int64_t nextDueMs() const { return queued_ == 0 ? -1 : queue_[0].dueMs; }

    static constexpr std::uint32_t kDefaultClockSeconds = 1'700'000'000u;

  private:
    // A timer whose ticks are delivered, and the time of its next tick.
    struct Queued {
        std::int64_t dueMs = 0;
        std::uint8_t index = 0;
    };
    // Delivers the first timer's ticks due up to lastMs while no other timer's tick comes
    // between, or passes over them while that timer is idle; returns early when anything changes
    // the timers. The first timer's tick must be due by lastMs.
    void deliverFirstTimer(std::int64_t lastMs);
    // Puts the first timer back in its place after its next tick was set.
    void placeFirst();
    // Moves time to the first timer's next tick in the run and returns true, if it is still the
    // next tick: false when another timer's comes first, something changed the timers, or the
    // run's last time is reached.
    bool next();
    // Moves time to the run's tick at `ms` and the run on past it.
    inline void moveRunTo(std::int64_t ms);
    // Delivers the ticks due up to `lastMs`, the first of them first.
    void deliverUntil(std::int64_t lastMs);

    // Whether the ticks of the timer at `place` in the queue may pass unseen beside a run of
    // the first timer's: it is held, and its ticks come further apart.
    bool passesUnseen(std::size_t place) const;
    // The held timers that a run has passed up to its tick at `ms` take their next ticks after
    // it; when the run will next pass one is set again.
    void passHeld(std::int64_t ms);
    // Something has changed the timers or the clock: a run of ticks looks at them again, and an
    // idle timer is idle no more.
    void changed() {
        ++changes_;
        idle_ = kNoTimer;
    }
    // Puts the timer into the queue, behind every timer due at the same time or before: a timer
    // scheduled later ticks later on a tie.
    void enqueue(std::size_t index, std::int64_t dueMs);
    void dequeue(std::size_t index);
    // Moves virtual time to `ms` and the clock with it.
    void setNow(std::int64_t ms) {
        nowMs_ = ms;
        if (ms < clockNowFromMs_ || ms >= clockNowUntilMs_) {
            readClock();
        }
    }
    // The clock's whole seconds at the present virtual time, and when they began.
    void readClock();

    static constexpr std::int64_t kMsPerSecond = 1000;
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    static constexpr std::uint8_t kNoTimer = kTimerCount;
    static constexpr std::uint64_t kNoRun = std::numeric_limits<std::uint64_t>::max();

    TimerSet enabled_;
    TimerSet muted_;
    TimerSet held_;
    // The timers whose ticks are delivered or, held, passed over (enabled and not muted), in the
    // order they tick: a tick moves its timer back by a place or so, and the next tick is always
    // the first.
    std::array<Queued, kTimerCount> queue_{};
    std::size_t queued_ = 0;
    std::int64_t nowMs_ = 0;
    std::uint32_t clockSeconds_;
    std::int64_t clockOriginMs_ = 0;  // virtual time at which clockSeconds_ began
    // What the clock reads now, kept up to date as time moves: every tick of a run reads it.
    std::uint32_t clockNow_ = clockSeconds_;
    std::int64_t clockNowFromMs_ = 0;
    std::int64_t clockNowUntilMs_ = kMsPerSecond;
    // The timer whose ticks change nothing until idleUntilMs_, if any.
    std::uint8_t idle_ = kNoTimer;
    std::int64_t idleUntilMs_ = 0;
    // Counts the changes to the timers, the clock and the sink: a run of one timer's ticks goes
    // on without looking at the queue again while it stays the same.
    std::uint64_t changes_ = 0;
    // The run of the first timer's ticks being delivered: the next one's time, the period, the
    // last time at which no other tick comes first, and the changes when it began: any other
    // count once the run is over.
    std::int64_t runDueMs_ = 0;
    std::int64_t runPeriodMs_ = 0;
    std::int64_t runLastMs_ = 0;
    std::uint64_t runChanges_ = kNoRun;
    // When the run's ticks reach this time, a held timer they pass over has had ticks passed.
    std::int64_t runPassesHeldMs_ = kNever;

    TickSink* sink_ = nullptr;
};

}  // namespace kelvash
