#pragma once
// Timers and a clock in virtual time: advancing delivers every due tick in time order, one at
// a time, each handler running to its end. Deterministic; nothing sleeps.

#include <array>
#include <cstddef>
#include <cstdint>

#include "timers.h"

namespace kelvash {

class VirtualScheduler final : public TimerService, public Clock {
  public:
    explicit VirtualScheduler(std::uint32_t clockSeconds = kDefaultClockSeconds)
        : clockSeconds_(clockSeconds) {}

    // Takes every tick. Delivering a tick with no sink set throws std::logic_error.
    void setSink(TickSink* sink) { sink_ = sink; }

    void enable(TimerId id) override;
    void disable(TimerId id) override;
    bool isEnabled(TimerId id) const override { return slots_[timerIndex(id)].enabled; }

    // A muted timer stays enabled but its ticks are not delivered: for a display refresh when
    // nothing is displayed.
    void mute(TimerId id);

    std::uint32_t secondsSince1970() const override;
    // Sets the calendar clock to `seconds`, `msIntoSecond` milliseconds into that second.
    void setClock(std::uint32_t seconds, std::int64_t msIntoSecond = 0);

    std::int64_t nowMs() const { return nowMs_; }
    // Delivers every tick due up to now + ms, then leaves the time at now + ms.
    void advance(std::int64_t ms);
    // Delivers the next due tick; false when no timer takes ticks.
    bool step();
    // The time of the next tick, or -1 when no timer takes ticks.
    std::int64_t nextDueMs() const;

    static constexpr std::uint32_t kDefaultClockSeconds = 1'700'000'000u;

  private:
    struct Slot {
        bool enabled = false;
        bool muted = false;
        std::int64_t dueMs = 0;
        std::uint64_t order = 0;  // ties go to the timer scheduled first
    };
    int nextDue() const { return queued_ == 0 ? -1 : queue_[0]; }
    void deliver(int index);
    // Whether timer a ticks before timer b.
    bool before(std::size_t a, std::size_t b) const;
    // Puts the timer in the queue or takes it out, as it now takes ticks or not.
    void requeue(std::size_t index);

    std::array<Slot, kTimerCount> slots_{};
    // The timers whose ticks are delivered (enabled and not muted), the next to tick first: a
    // tick moves its timer back by one place or so, so that finding the next tick costs a
    // comparison or two, however many timers run.
    std::array<std::uint8_t, kTimerCount> queue_{};
    std::size_t queued_ = 0;
    std::int64_t nowMs_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::uint32_t clockSeconds_;
    std::int64_t clockOriginMs_ = 0;  // virtual time at which clockSeconds_ began
    TickSink* sink_ = nullptr;
};

}  // namespace kelvash
