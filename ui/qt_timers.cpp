#include "qt_timers.h"

#include <ctime>

namespace kelvash {

QtTimers::QtTimers(std::function<void(TimerId)> deliver, QObject* parent) : QObject(parent) {
    for (TimerId id : kAllTimers) {
        QTimer& timer = timers_[timerIndex(id)];
        timer.setInterval(TimerPeriodMs(id));
        QObject::connect(&timer, &QTimer::timeout, this, [deliver, id] { deliver(id); });
    }
}

void QtTimers::enable(TimerId id) {
    QTimer& timer = timers_[timerIndex(id)];
    if (!timer.isActive() && !parked_[timerIndex(id)]) {
        timer.start();
    }
}

void QtTimers::disable(TimerId id) {
    parked_[timerIndex(id)] = false;
    timers_[timerIndex(id)].stop();
}

bool QtTimers::isEnabled(TimerId id) const {
    return parked_[timerIndex(id)] || timers_[timerIndex(id)].isActive();
}

void QtTimers::park(TimerId id) {
    QTimer& timer = timers_[timerIndex(id)];
    if (timer.isActive()) {
        timer.stop();
        parked_[timerIndex(id)] = true;
    }
}

void QtTimers::wake(TimerId id) {
    if (parked_[timerIndex(id)]) {
        parked_[timerIndex(id)] = false;
        timers_[timerIndex(id)].start();
    }
}

std::uint32_t SystemClock::secondsSince1970() const {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace kelvash
