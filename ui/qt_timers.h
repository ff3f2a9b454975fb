#pragma once
// The engine's named timers on QTimers, and the calendar clock.

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

#include "timers.h"

namespace kelvash {

class QtTimers : public QObject, public TimerService {
    Q_OBJECT
  public:
    // `deliver` is called with the timer of every tick.
    explicit QtTimers(std::function<void(TimerId)> deliver, QObject* parent = nullptr);

    // QTimer::start() would restart a running timer and lose its phase: a running one is left.
    void enable(TimerId id) override;
    void disable(TimerId id) override;
    // As the engine sees it: a resting timer is enabled.
    bool isEnabled(TimerId id) const override;

    // For a refresh whose next tick could change nothing until something else has run: after
    // each of its ticks the timer rests, enabled but taking no ticks, until wakeResting().
    void restAfterEachTick(TimerId id);
    // Every resting timer ticks again, one period from now.
    void wakeResting();
    bool isResting(TimerId id) const { return resting_[timerIndex(id)]; }

  private:
    void tick(TimerId id);

    std::function<void(TimerId)> deliver_;
    std::array<QTimer, kTimerCount> timers_;
    std::array<bool, kTimerCount> restsAfterTick_{};
    std::array<bool, kTimerCount> resting_{};
};

class SystemClock : public Clock {
  public:
    std::uint32_t secondsSince1970() const override;
};

}  // namespace kelvash
