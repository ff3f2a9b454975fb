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
    bool isEnabled(TimerId id) const override;

    // A parked timer stays enabled for the engine but takes no ticks until it is woken: for a
    // refresh whose next tick would change nothing.
    void park(TimerId id);
    void wake(TimerId id);

  private:
    std::array<QTimer, kTimerCount> timers_;
    std::array<bool, kTimerCount> parked_{};
};

class SystemClock : public Clock {
  public:
    std::uint32_t secondsSince1970() const override;
};

}  // namespace kelvash
