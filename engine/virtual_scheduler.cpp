#include "virtual_scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace kelvash {

void VirtualScheduler::enable(TimerId id) {
    Slot& slot = slots_[timerIndex(id)];
    if (slot.enabled) {
        return;  // a running timer keeps its phase
    }
    slot.enabled = true;
    slot.dueMs = nowMs_ + timerPeriodMs(id);
    slot.order = nextOrder_++;
    requeue(timerIndex(id));
}

void VirtualScheduler::disable(TimerId id) {
    slots_[timerIndex(id)].enabled = false;
    requeue(timerIndex(id));
}

void VirtualScheduler::mute(TimerId id) {
    slots_[timerIndex(id)].muted = true;
    requeue(timerIndex(id));
}

bool VirtualScheduler::before(std::size_t a, std::size_t b) const {
    const Slot& first = slots_[a];
    const Slot& second = slots_[b];
    return first.dueMs < second.dueMs ||
           (first.dueMs == second.dueMs && first.order < second.order);
}

void VirtualScheduler::requeue(std::size_t index) {
    std::uint8_t* const live = queue_.data();
    queued_ = static_cast<std::size_t>(std::remove(live, live + queued_, index) - live);
    const Slot& slot = slots_[index];
    if (slot.enabled && !slot.muted) {
        std::size_t place = queued_++;
        for (; place > 0 && before(index, queue_[place - 1]); --place) {
            queue_[place] = queue_[place - 1];
        }
        queue_[place] = static_cast<std::uint8_t>(index);
    }
}

std::uint32_t VirtualScheduler::secondsSince1970() const {
    const std::int64_t elapsed = nowMs_ - clockOriginMs_;
    const std::int64_t wholeSeconds = elapsed >= 0 ? elapsed / 1000 : -((999 - elapsed) / 1000);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(clockSeconds_) + wholeSeconds);
}

void VirtualScheduler::setClock(std::uint32_t seconds, std::int64_t msIntoSecond) {
    clockSeconds_ = seconds;
    clockOriginMs_ = nowMs_ - msIntoSecond;
}

std::int64_t VirtualScheduler::nextDueMs() const {
    const int index = nextDue();
    return index < 0 ? -1 : slots_[static_cast<std::size_t>(index)].dueMs;
}

void VirtualScheduler::deliver(int index) {
    if (sink_ == nullptr) {
        // Re-arming a timer whose tick nobody ran would lose that tick without a trace.
        throw std::logic_error("VirtualScheduler: a tick is due but no sink takes it");
    }
    const auto at = static_cast<std::size_t>(index);
    Slot& slot = slots_[at];
    const auto id = static_cast<TimerId>(index);
    nowMs_ = slot.dueMs;
    slot.dueMs += timerPeriodMs(id);
    slot.order = nextOrder_++;
    // The timer was first in the queue; it moves back past those that now tick before it.
    std::size_t place = 0;
    for (; place + 1 < queued_ && before(queue_[place + 1], at); ++place) {
        queue_[place] = queue_[place + 1];
    }
    queue_[place] = static_cast<std::uint8_t>(at);
    sink_->onTimer(id);
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = nowMs_ + ms;
    for (int index = nextDue();
         index >= 0 && slots_[static_cast<std::size_t>(index)].dueMs <= target; index = nextDue()) {
        deliver(index);
    }
    nowMs_ = target;
}

bool VirtualScheduler::step() {
    const int index = nextDue();
    if (index < 0) {
        return false;
    }
    deliver(index);
    return true;
}

}  // namespace kelvash
