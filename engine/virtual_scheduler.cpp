#include "virtual_scheduler.h"

#include <stdexcept>

namespace kelvash {

namespace {

// Rounds towards minus infinity, so that virtual time before the clock was set counts back.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((b - 1 - a) / b);
}

}  // namespace

void VirtualScheduler::enable(TimerId id) {
    const std::size_t index = timerIndex(id);
    if (enabled_.test(index)) {
        return;  // a running timer keeps its phase
    }
    enabled_.set(index);
    if (!muted_.test(index)) {
        enqueue(index, nowMs_ + timerPeriodMs(id));
    }
}

void VirtualScheduler::disable(TimerId id) {
    const std::size_t index = timerIndex(id);
    if (enabled_.test(index) && !muted_.test(index)) {
        dequeue(index);
    }
    enabled_.reset(index);
}

void VirtualScheduler::mute(TimerId id) {
    const std::size_t index = timerIndex(id);
    if (enabled_.test(index) && !muted_.test(index)) {
        dequeue(index);
    }
    muted_.set(index);
}

void VirtualScheduler::enqueue(std::size_t index, std::int64_t dueMs) {
    std::size_t place = queued_++;
    for (; place > 0 && dueMs < queue_[place - 1].dueMs; --place) {
        queue_[place] = queue_[place - 1];
    }
    queue_[place] = {dueMs, static_cast<std::uint8_t>(index)};
}

void VirtualScheduler::dequeue(std::size_t index) {
    std::size_t place = 0;
    while (queue_[place].index != index) {
        ++place;
    }
    for (--queued_; place < queued_; ++place) {
        queue_[place] = queue_[place + 1];
    }
}

void VirtualScheduler::readClock() {
    const std::int64_t wholeSeconds = floorDiv(nowMs_ - clockOriginMs_, kMsPerSecond);
    clockNow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(clockSeconds_) + wholeSeconds);
    clockNowFromMs_ = clockOriginMs_ + wholeSeconds * kMsPerSecond;
}

void VirtualScheduler::setClock(std::uint32_t seconds, std::int64_t msIntoSecond) {
    clockSeconds_ = seconds;
    clockOriginMs_ = nowMs_ - msIntoSecond;
    readClock();
}

void VirtualScheduler::deliverFirst() {
    if (sink_ == nullptr) {
        // Re-arming a timer whose tick nobody ran would lose that tick without a trace.
        throw std::logic_error("VirtualScheduler: a tick is due but no sink takes it");
    }
    const Queued first = queue_[0];
    setNow(first.dueMs);
    const std::int64_t nextMs = first.dueMs + kTimerPeriodsMs[first.index];
    // The timer moves back past those due at its next tick or before: they were scheduled first.
    std::size_t place = 0;
    for (; place + 1 < queued_ && queue_[place + 1].dueMs <= nextMs; ++place) {
        queue_[place] = queue_[place + 1];
    }
    queue_[place] = {nextMs, first.index};
    sink_->onTimer(static_cast<TimerId>(first.index));
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = nowMs_ + ms;
    while (queued_ > 0 && queue_[0].dueMs <= target) {
        deliverFirst();
    }
    setNow(target);
}

bool VirtualScheduler::step() {
    if (queued_ == 0) {
        return false;
    }
    deliverFirst();
    return true;
}

bool VirtualScheduler::stepWhileEnabled(TimerId id) {
    const std::size_t index = timerIndex(id);
    while (enabled_.test(index)) {
        if (queued_ == 0) {
            return false;
        }
        deliverFirst();
    }
    return true;
}

}  // namespace kelvash
