/*
 * Drives an engine through virtual time while standing between it and the scheduler. The engine's
 * enable and disable calls pass through the rig, which notes start times and counts, and the
 * scheduler's ticks come back through the rig, which checks and records each one before and after
 * the engine handles it. On top of that loop sit helpers that click, move the slider and step time
 * until the runs are over.
 */
#include "session_rig.h"

#include <algorithm>
#include <sstream>

namespace kelvash::test {

SessionRig::SessionRig(std::uint32_t startSecond, const StartState& start)
    : scheduler(startSecond), engine(window, *this, scheduler, start) {
    // The engine is declared last in the class, so the scheduler, the window and the rig's own
    // arrays exist before its constructor receives them.
    scheduler.setSink(this);
    window.calls.clear();
}

void SessionRig::enable(TimerId id) {
    const auto index = timerIndex(id);
    // Must be asked before the scheduler is told, or the timer would already count as on. Enabling
    // a running timer keeps the old start time.
    if (!scheduler.isEnabled(id)) {
        startedMs_[index] = scheduler.nowMs();
        ticksSinceStart_[index] = 0;
        ++starts[index];
    }
    scheduler.enable(id);
}

void SessionRig::disable(TimerId id) {
    if (scheduler.isEnabled(id)) {
        ++stops[timerIndex(id)];
    }
    scheduler.disable(id);
}

void SessionRig::onTimer(TimerId id) {
    const auto index = timerIndex(id);
    ++ticksSinceStart_[index];
    // With a 30 ms period and a start at 960 ms, the third tick is due at 960 + 3 * 30 = 1050 ms.
    const std::int64_t expectedMs = startedMs_[index] + ticksSinceStart_[index] * timerPeriodMs(id);
    if (scheduler.nowMs() != expectedMs) {
        std::ostringstream fault;
        fault << timerName(id) << " ticked at " << scheduler.nowMs() << " ms, due at " << expectedMs
              << " ms";
        phaseFaults.push_back(fault.str());
    }
    TickRecord record;
    record.ms = scheduler.nowMs();
    record.id = id;
    record.second = scheduler.secondsSince1970();
    record.before = snapshot();
    engine.onTimer(id);
    record.after = snapshot();
    record.enabledAfter = scheduler.isEnabled(id);
    // Runs whether or not ticks are logged, so a test can watch a long session without storing it.
    if (afterTick) {
        afterTick(record);
    }
    if (logTicks) {
        ticks.push_back(record);
    }
}

Snapshot SessionRig::snapshot() const {
    const SessionState& s = engine.state();
    Snapshot snap;
    snap.gauge1 = s.CGauge1Progress;
    snap.gauge2 = s.CGauge2Progress;
    snap.bet = s.Current_Bet;
    snap.pairChoice = s.PairChoice;
    snap.recalcOffset = s.RecalcOffset;
    snap.litTiles = s.litTiles.count();
    snap.recentSpins = s.NumbersList1.size();
    snap.reCalculateEnabled = s.ReCalculateEnabled;
    snap.betVisible = s.betVisible;
    return snap;
}

namespace {

// Timers left out of this list, such as Timer8, do not keep finishRuns going, though their ticks
// are still delivered. The order here is the order runs() reports.
constexpr std::array<TimerId, 6> kRuns{TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                       TimerId::Timer4, TimerId::Timer5, TimerId::RecalculateTimer};

}  // namespace

bool SessionRig::anyRun() const {
    return std::any_of(kRuns.begin(), kRuns.end(),
                       [this](TimerId id) { return scheduler.isEnabled(id); });
}

std::vector<TimerId> SessionRig::runs() const {
    std::vector<TimerId> enabled;
    for (TimerId id : kRuns) {
        if (scheduler.isEnabled(id)) {
            enabled.push_back(id);
        }
    }
    return enabled;
}

bool SessionRig::finishRuns(std::int64_t maxMs) {
    const std::int64_t until = scheduler.nowMs() + maxMs;
    // The limit is inclusive and is checked before stepping, so time never passes it.
    while (anyRun() && scheduler.nextDueMs() <= until) {
        scheduler.step();
    }
    return !anyRun();
}

void SessionRig::spin(int n) {
    engine.clickTile(n);
    finishRuns();
}

void SessionRig::moveSlider(int position) {
    // The engine is told only that the slider moved, not where, so the window must hold the new
    // position first.
    window.slider = position;
    engine.sliderMoved();
}

std::vector<TickRecord> SessionRig::ticksOf(TimerId id) const {
    std::vector<TickRecord> found;
    std::copy_if(ticks.begin(), ticks.end(), std::back_inserter(found),
                 [id](const TickRecord& record) { return record.id == id; });
    return found;
}

StartState startStateFor(TimerId run) {
    StartState start;
    start.catchingRowsChecked = run == TimerId::Timer2;
    return start;
}

void startRun(SessionRig& rig, TimerId run) {
    constexpr int kEntered = 5;
    switch (run) {
        case TimerId::Timer1:
            rig.engine.clickMode1();  // no bet yet and no safe level: a loss starts Timer1
            break;
        case TimerId::Timer2:
            rig.engine.clickMode1();
            rig.spin(0);  // Timer1 leaves Red, which wins on 5
            break;
        case TimerId::Timer3:
            rig.engine.clickMode1();
            rig.moveSlider(2);  // SafeLevel 7: the first loss waits
            break;
        case TimerId::Timer4:
            for (int n : {31, 32, 33, 34, 35, 36}) {
                rig.spin(n);  // the warm-up; then a judged spin bets
            }
            break;
        case TimerId::RecalculateTimer:
            rig.engine.clickReCalculate();
            // Returns early because a tile click would start a run of its own.
            return;
        default:  // Timer5: the first spin of the warm-up
            break;
    }
    // Clicks directly instead of through spin(), which would play the new run to its end.
    rig.engine.clickTile(kEntered);
}

::testing::AssertionResult keptSchedule(const SessionRig& rig) {
    if (rig.phaseFaults.empty()) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    for (const std::string& fault : rig.phaseFaults) {
        failure << fault << "; ";
    }
    return failure;
}

}  // namespace kelvash::test
