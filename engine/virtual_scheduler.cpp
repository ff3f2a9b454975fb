#include "virtual_scheduler.h"

#include <bit>
#include <stdexcept>

namespace kelvash {

void VirtualScheduler::enable(TimerId id) {
    Slot& slot = slots_[timerIndex(id)];
    if (slot.enabled) {
        return;  // a running timer keeps its phase
    }
    slot.enabled = true;
    slot.dueMs = nowMs_ + TimerPeriodMs(id);
    slot.order = nextOrder_++;
    updateLive(timerIndex(id));
}

void VirtualScheduler::disable(TimerId id) {
    slots_[timerIndex(id)].enabled = false;
    updateLive(timerIndex(id));
}

void VirtualScheduler::mute(TimerId id) {
    slots_[timerIndex(id)].muted = true;
    updateLive(timerIndex(id));
}

void VirtualScheduler::updateLive(std::size_t index) {
    const Slot& slot = slots_[index];
    const auto bit = static_cast<std::uint8_t>(1u << index);
    live_ = static_cast<std::uint8_t>(slot.enabled && !slot.muted ? live_ | bit : live_ & ~bit);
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

int VirtualScheduler::nextDue() const {
    int best = -1;
    const Slot* bestSlot = nullptr;
    for (unsigned live = live_; live != 0; live &= live - 1) {
        const int i = std::countr_zero(live);
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (bestSlot == nullptr || slot.dueMs < bestSlot->dueMs ||
            (slot.dueMs == bestSlot->dueMs && slot.order < bestSlot->order)) {
            best = i;
            bestSlot = &slot;
        }
    }
    return best;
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
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const auto id = static_cast<TimerId>(index);
    nowMs_ = slot.dueMs;
    slot.dueMs += TimerPeriodMs(id);
    slot.order = nextOrder_++;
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
