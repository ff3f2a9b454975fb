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
    held_[index] = false;
}

void VirtualScheduler::mute(TimerId id) {
    const std::size_t index = timerIndex(id);
    changed();
    if (enabled_[index] && !muted_[index]) {
        dequeue(index);
    }
    muted_[index] = true;
}

void VirtualScheduler::holdTicks(TimerId id) {
    const std::size_t index = timerIndex(id);
    if (enabled_[index] && !held_[index]) {
        changed();
        held_[index] = true;
    }
}

void VirtualScheduler::releaseTicks(TimerId id) {
    const std::size_t index = timerIndex(id);
    if (held_[index]) {
        changed();
        held_[index] = false;
    }
}

void VirtualScheduler::idleUntilNextSecond(TimerId id) {
    changed();
    idle_ = static_cast<std::uint8_t>(timerIndex(id));
    idleUntilMs_ = clockNowUntilMs_;
}

// The queue's length is kept in a local: a store of a timer's index, a byte, could otherwise
// stand for a store to anything, the length included.
void VirtualScheduler::enqueue(std::size_t index, std::int64_t dueMs) {
    std::size_t place = queued_;
    queued_ = place + 1;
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
    const std::size_t last = queued_ - 1;
    for (; place < last; ++place) {
        queue_[place] = queue_[place + 1];
    }
    queued_ = last;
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
    const std::size_t queued = queued_;
    std::size_t place = 0;
    for (; place + 1 < queued && queue_[place + 1].dueMs <= first.dueMs; ++place) {
        queue_[place] = queue_[place + 1];
    }
    queue_[place] = first;
}

bool VirtualScheduler::next() {
    if (changes_ != runChanges_) {
        return false;  // the queue may be another, or the run is over: the caller looks again
    }
    moveRunTo(runDueMs_);
    return true;
}

void VirtualScheduler::moveRunTo(std::int64_t ms) {
    if (ms >= runPassesHeldMs_) {
        passHeld(ms);
    }
    // Forwards only, most often into the same second or the next.
    nowMs_ = ms;
    if (ms >= clockNowUntilMs_) {
        if (ms - clockNowUntilMs_ < kMsPerSecond) {
            ++clockNow_;
            clockNowFromMs_ = clockNowUntilMs_;
            clockNowUntilMs_ += kMsPerSecond;
        } else {
            readClock();
        }
    }
    runDueMs_ = ms + runPeriodMs_;
    queue_[0].dueMs = runDueMs_;
    if (runDueMs_ > runLastMs_) {
        placeFirst();
        runChanges_ = changes_ - 1;  // this tick is the run's last
    }
}

void VirtualScheduler::deliverFirstTimer(std::int64_t lastMs) {
    Queued& first = queue_[0];
    const std::int64_t period = kTimerPeriodsMs[first.index];
    const std::int64_t dueMs = first.dueMs;
    if (held_[first.index] || (first.index == idle_ && dueMs < idleUntilMs_)) {
        // Ticks that change nothing, as far as they come before any other: a held timer's, or an
        // idle one's while the clock reads the same second.
        std::int64_t lastPassed = std::min(lastMs, queued_ > 1 ? queue_[1].dueMs - 1 : kNever);
        if (!held_[first.index]) {
            lastPassed = std::min(lastPassed, idleUntilMs_ - 1);
        }
        const std::int64_t passed = (lastPassed - dueMs) / period + 1;
        nowMs_ = dueMs + (passed - 1) * period;
        if (nowMs_ >= clockNowUntilMs_) {
            readClock();
        }
        first.dueMs = nowMs_ + period;
        if (first.dueMs > lastPassed) {
            placeFirst();
        }
        return;
    }
    if (sink_ == nullptr) {
        // Re-arming a timer whose tick nobody ran would lose that tick without a trace.
        throw std::logic_error("VirtualScheduler: a tick is due but no sink takes it");
    }
    idle_ = kNoTimer;  // a tick delivered, so nothing stands still any more
    // The timer's ticks come one after another until the next timer's tick, which goes first on
    // a tie: it was scheduled before this timer's tick at that time. A held timer whose ticks
    // come further apart is passed over on the way: its tick at a time of the run's comes first,
    // but at the run's first, which was scheduled before it.
    std::int64_t lastAlone = lastMs;
    runPassesHeldMs_ = kNever;
    for (std::size_t place = 1; place < queued_; ++place) {
        if (!passesUnseen(place)) {
            lastAlone = std::min(lastAlone, queue_[place].dueMs - 1);
            break;
        }
        runPassesHeldMs_ = std::min(runPassesHeldMs_, std::max(queue_[place].dueMs, dueMs + 1));
    }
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

bool VirtualScheduler::passesUnseen(std::size_t place) const {
    const std::uint8_t index = queue_[place].index;
    return held_[index] && kTimerPeriodsMs[index] > kTimerPeriodsMs[queue_[0].index];
}

void VirtualScheduler::passHeld(std::int64_t ms) {
    runPassesHeldMs_ = kNever;
    std::size_t place = 1;
    while (place < queued_ && passesUnseen(place)) {
        Queued held = queue_[place];
        if (held.dueMs > ms) {
            runPassesHeldMs_ = std::min(runPassesHeldMs_, held.dueMs);
            ++place;
            continue;
        }
        // Its ticks up to the run's at `ms` came, the last one at `ms` itself or before: it moves
        // back behind those due at its next tick or before, scheduled before it. The one now at
        // its place is looked at next.
        const std::int64_t period = kTimerPeriodsMs[held.index];
        held.dueMs += ((ms - held.dueMs) / period + 1) * period;
        std::size_t to = place;
        for (; to + 1 < queued_ && queue_[to + 1].dueMs <= held.dueMs; ++to) {
            queue_[to] = queue_[to + 1];
        }
        queue_[to] = held;
        if (to == place) {
            runPassesHeldMs_ = std::min(runPassesHeldMs_, held.dueMs);
            ++place;
        }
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
    if (queued_ > 0 && queue_[0].dueMs <= target) {
        deliverUntil(target);
    }
    setNow(target);
    idle_ = kNoTimer;
}

void VirtualScheduler::deliverUntil(std::int64_t lastMs) {
    do {
        deliverFirstTimer(lastMs);
    } while (queued_ > 0 && queue_[0].dueMs <= lastMs);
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
