#include "virtual_scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace kelvash {

namespace {

// Rounds towards minus infinity, so that virtual time before the clock was set counts back.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((b - 1 - a) / b);
}

}  // namespace

void VirtualScheduler::setSink(TickSink* sink) {
    sink_ = sink;
    changed();
}

void VirtualScheduler::enable(TimerId id) {
    const std::size_t index = timerIndex(id);
    if (enabled_[index]) {
        return;  // a running timer keeps its phase
    }
    changed();
    enabled_[index] = true;
    if (!muted_[index]) {
        enqueue(index, nowMs_ + timerPeriodMs(id));
    }
}

void VirtualScheduler::disable(TimerId id) {
    const std::size_t index = timerIndex(id);
    changed();
    if (enabled_[index] && !muted_[index]) {
        dequeue(index);
    }
    enabled_[index] = false;
}

void VirtualScheduler::mute(TimerId id) {
    const std::size_t index = timerIndex(id);
    changed();
    if (enabled_.test(index) && !muted_.test(index)) {
        dequeue(index);
    }
    muted_.set(index);
}

void VirtualScheduler::idleUntilNextSecond(TimerId id) {
    changed();
    idle_ = static_cast<std::uint8_t>(timerIndex(id));
    idleUntilMs_ = clockNowUntilMs_;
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
    clockNowUntilMs_ = clockNowFromMs_ + kMsPerSecond;
}

void VirtualScheduler::setClock(std::uint32_t seconds, std::int64_t msIntoSecond) {
    clockSeconds_ = seconds;
    clockOriginMs_ = nowMs_ - msIntoSecond;
    readClock();
    changed();
}

void VirtualScheduler::placeFirst() {
    // The timer moves back past those due at its next tick or before: they were scheduled first.
    const Queued first = queue_[0];
    std::size_t place = 0;
    for (; place + 1 < queued_ && queue_[place + 1].dueMs <= first.dueMs; ++place) {
        queue_[place] = queue_[place + 1];
    }
    queue_[place] = first;
}

void VirtualScheduler::deliverFirstTimer(std::int64_t lastMs) {
    Queued& first = queue_[0];
    const std::int64_t period = kTimerPeriodsMs[first.index];
    // The timer's ticks come one after another until the next timer's tick, which goes first on
    // a tie: it was scheduled before this timer's tick at that time.
    const std::int64_t lastAlone = std::min(lastMs, queued_ > 1 ? queue_[1].dueMs - 1 : kNever);
    const std::int64_t dueMs = first.dueMs;
    if (first.index == idle_ && dueMs < idleUntilMs_) {
        // The ticks it said would change nothing, as far as they come before any other; the
        // clock reads the same second through them.
        const std::int64_t passed = (std::min(lastAlone, idleUntilMs_ - 1) - dueMs) / period + 1;
        nowMs_ = dueMs + (passed - 1) * period;
        first.dueMs = nowMs_ + period;
        if (first.dueMs > lastAlone) {
            placeFirst();
        }
        return;
    }
    if (sink_ == nullptr) {
        // Re-arming a timer whose tick nobody ran would lose that tick without a trace.
        throw std::logic_error("VirtualScheduler: a tick is due but no sink takes it");
    }
    idle_ = kNoTimer;  // a tick delivered, so nothing stands still any more
    const auto id = static_cast<TimerId>(first.index);
    runDueMs_ = dueMs;
    runPeriodMs_ = period;
    runLastMs_ = lastAlone;
    runChanges_ = changes_;
    while (next()) {
        sink_->onTimer(id);
    }
    runChanges_ = changes_ - 1;  // the run is over
}

bool VirtualScheduler::next() {
    if (changes_ != runChanges_) {
        return false;  // the queue may be another, or the run is over: the caller looks again
    }
    moveRunTo(runDueMs_);
    return true;
}

void VirtualScheduler::moveRunTo(std::int64_t ms) {
    setNow(ms);
    runDueMs_ = ms + runPeriodMs_;
    queue_[0].dueMs = runDueMs_;
    if (runDueMs_ > runLastMs_) {
        placeFirst();
        runChanges_ = changes_ - 1;  // this tick is the run's last
    }
}

std::int32_t VirtualScheduler::passOverRepeats(TimerId id, std::int32_t ticks) {
    if (changes_ != runChanges_ || queue_[0].index != timerIndex(id) || ticks <= 0) {
        return 0;  // not inside a run of this timer's ticks
    }
    const std::int64_t lastMs = std::min(runLastMs_, clockNowUntilMs_ - 1);
    if (runDueMs_ > lastMs) {
        return 0;
    }
    const std::int64_t passed =
        std::min<std::int64_t>(ticks, (lastMs - runDueMs_) / runPeriodMs_ + 1);
    moveRunTo(runDueMs_ + (passed - 1) * runPeriodMs_);  // the clock reads the same second
    return static_cast<std::int32_t>(passed);
}

TickSpan VirtualScheduler::ticksAlone(TimerId id) {
    if (changes_ != runChanges_ || queue_[0].index != timerIndex(id)) {
        return {};  // not inside a run of this timer's ticks: this tick is alone
    }
    return {static_cast<std::int32_t>(runPeriodMs_),
            static_cast<std::int32_t>(nowMs_ - clockNowFromMs_),
            (runLastMs_ - runDueMs_) / runPeriodMs_ + 1};
}

void VirtualScheduler::tookTicks(TimerId id, std::int64_t ticks) {
    const std::int64_t lastMs = runDueMs_ + (ticks - 1) * runPeriodMs_;
    if (ticks <= 0) {
        return;
    }
    if (changes_ != runChanges_ || queue_[0].index != timerIndex(id) || lastMs > runLastMs_) {
        throw std::logic_error("VirtualScheduler: ticks taken that do not come alone");
    }
    moveRunTo(lastMs);
}

void VirtualScheduler::advance(std::int64_t ms) {
    changed();  // a call inside a tick ends the run that tick came in
    const std::int64_t target = nowMs_ + ms;
    while (queued_ > 0 && queue_[0].dueMs <= target) {
        deliverFirstTimer(target);
    }
    setNow(target);
    idle_ = kNoTimer;
}

bool VirtualScheduler::step() {
    changed();
    if (queued_ == 0) {
        return false;
    }
    deliverFirstTimer(queue_[0].dueMs);
    idle_ = kNoTimer;
    return true;
}

bool VirtualScheduler::stepWhileEnabled(TimerId id) {
    changed();
    const std::size_t index = timerIndex(id);
    bool ticking = true;
    while (enabled_[index]) {
        if (queued_ == 0) {
            ticking = false;
            break;
        }
        deliverFirstTimer(kNever);
    }
    idle_ = kNoTimer;
    return ticking;
}

}  // namespace kelvash
