/*
 * Runs one QTimer per TimerId and passes each timeout to a single callback. A timer is stopped,
 * running or resting; a resting one counts as enabled, so enable() leaves it alone until
 * wakeResting() or disable() ends the rest. The calendar clock at the end is independent of them.
 */
#include "qt_timers.h"

#include <ctime>
#include <utility>

namespace kelvash {

QtTimers::QtTimers(std::function<void(TimerId)> deliver, QObject* parent)
    : QObject(parent), deliver_(std::move(deliver)) {
    for (TimerId id : kAllTimers) {
        QTimer& timer = timers_[timerIndex(id)];
        timer.setInterval(timerPeriodMs(id));
        QObject::connect(&timer, &QTimer::timeout, this, [this, id] { tick(id); });
    }
}

void QtTimers::tick(TimerId id) {
    deliver_(id);
    QTimer& timer = timers_[timerIndex(id)];
    // A tick that disabled its own timer leaves it disabled, not resting.
    if (restsAfterTick_[timerIndex(id)] && timer.isActive()) {
        timer.stop();
        resting_[timerIndex(id)] = true;
    }
}

void QtTimers::enable(TimerId id) {
    QTimer& timer = timers_[timerIndex(id)];
    if (!timer.isActive() && !resting_[timerIndex(id)]) {
        timer.start();
    }
}

void QtTimers::disable(TimerId id) {
    // Without clearing the rest as well, a later wakeResting() would start the disabled timer
    // again.
    resting_[timerIndex(id)] = false;
    timers_[timerIndex(id)].stop();
}

bool QtTimers::isEnabled(TimerId id) const {
    return resting_[timerIndex(id)] || timers_[timerIndex(id)].isActive();
}

void QtTimers::restAfterEachTick(TimerId id) {
    restsAfterTick_[timerIndex(id)] = true;
}

void QtTimers::wakeResting() {
    for (TimerId id : kAllTimers) {
        if (resting_[timerIndex(id)]) {
            resting_[timerIndex(id)] = false;
            timers_[timerIndex(id)].start();
        }
    }
}

std::uint32_t SystemClock::secondsSince1970() const {
    // If std::time fails, its -1 comes out as 4294967295.
    return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace kelvash
