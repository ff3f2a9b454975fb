// The timers: the virtual scheduler's rules for enabling and disabling, the clock it gives, the
// periods of every run, and the two timers that run from start-up.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "expectations.h"
#include "session_rig.h"
#include "virtual_scheduler.h"

namespace kelvash::test {
namespace {

// Notes each tick; may run an action inside a tick, as a handler would.
class TickRecorder : public TickSink {
  public:
    explicit TickRecorder(VirtualScheduler& scheduler) : scheduler_(scheduler) {
        scheduler_.setSink(this);
    }
    void onTimer(TimerId id) override {
        ticks.emplace_back(scheduler_.nowMs(), id);
        if (duringTick) {
            duringTick(id);
        }
    }
    std::vector<std::pair<std::int64_t, TimerId>> ticks;
    std::function<void(TimerId)> duringTick;

  private:
    VirtualScheduler& scheduler_;
};

using Ticks = std::vector<std::pair<std::int64_t, TimerId>>;

// A tick with nobody to take it is an error, and the timer keeps that tick due.
TEST(VirtualScheduler, TickWithNoSinkThrowsAndIsKept) {
    VirtualScheduler scheduler;
    scheduler.enable(TimerId::Timer2);
    EXPECT_THROW(scheduler.advance(30), std::logic_error);
    TickRecorder recorder(scheduler);
    scheduler.advance(30);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer2}}));
}

class SchedulerPeriod : public testing::TestWithParam<std::pair<TimerId, std::int64_t>> {};

TEST_P(SchedulerPeriod, FirstTickOnePeriodAfterEnabling) {
    const auto [id, period] = GetParam();
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.advance(7);
    scheduler.enable(id);
    scheduler.advance(3 * period);
    EXPECT_EQ(recorder.ticks,
              (Ticks{{7 + period, id}, {7 + 2 * period, id}, {7 + 3 * period, id}}));
}

INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerPeriod,
    testing::Values(std::pair{TimerId::Timer1, 50}, std::pair{TimerId::Timer2, 30},
                    std::pair{TimerId::Timer3, 30}, std::pair{TimerId::Timer4, 30},
                    std::pair{TimerId::Timer5, 30}, std::pair{TimerId::RecalculateTimer, 40},
                    std::pair{TimerId::Show_Data, 10}, std::pair{TimerId::Timer8, 5000}),
    CaseName([](const std::pair<TimerId, std::int64_t>& timer) { return timerName(timer.first); }));

TEST(VirtualScheduler, EnablingARunningTimerKeepsItsPhase) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.enable(TimerId::Timer5);
    scheduler.advance(20);
    scheduler.enable(TimerId::Timer5);
    scheduler.advance(45);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer5}, {60, TimerId::Timer5}}));
}

TEST(VirtualScheduler, DisablingStopsAtOnceAndEnablingStartsAFreshPeriod) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.enable(TimerId::Timer1);
    scheduler.advance(99);
    scheduler.disable(TimerId::Timer1);
    EXPECT_FALSE(scheduler.isEnabled(TimerId::Timer1));
    scheduler.advance(200);
    EXPECT_EQ(recorder.ticks, (Ticks{{50, TimerId::Timer1}}));
    scheduler.enable(TimerId::Timer1);  // at 299
    scheduler.advance(60);
    EXPECT_EQ(recorder.ticks, (Ticks{{50, TimerId::Timer1}, {349, TimerId::Timer1}}));
}

TEST(VirtualScheduler, TickThatDisablesItsTimerRunsToItsEndAndIsTheLast) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    bool ranToEnd = false;
    recorder.duringTick = [&](TimerId id) {
        scheduler.disable(id);
        ranToEnd = true;
    };
    scheduler.enable(TimerId::Timer2);
    scheduler.advance(1000);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer2}}));
}

// A timer enabled inside another's tick gets its first tick one period later, in time order
// with the others, within the same advance.
TEST(VirtualScheduler, DeliversTicksInTimeOrderIncludingThoseEnabledOnTheWay) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    recorder.duringTick = [&](TimerId id) {
        if (id == TimerId::Timer1) {
            scheduler.enable(TimerId::Timer3);
        }
    };
    scheduler.enable(TimerId::Timer1);
    scheduler.enable(TimerId::Timer2);
    scheduler.advance(100);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer2},
                                     {50, TimerId::Timer1},
                                     {60, TimerId::Timer2},
                                     {80, TimerId::Timer3},
                                     {90, TimerId::Timer2},
                                     {100, TimerId::Timer1}}));
    EXPECT_EQ(scheduler.nowMs(), 100);
}

// Ties go to the timer scheduled first, whatever the timers' own order.
TEST(VirtualScheduler, TicksDueTogetherComeInTheOrderTheyWereScheduled) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.enable(TimerId::Timer5);
    scheduler.enable(TimerId::Timer2);
    scheduler.enable(TimerId::Timer3);
    scheduler.advance(60);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer5},
                                     {30, TimerId::Timer2},
                                     {30, TimerId::Timer3},
                                     {60, TimerId::Timer5},
                                     {60, TimerId::Timer2},
                                     {60, TimerId::Timer3}}));
}

// A muted timer runs as far as anyone asks, through disabling and enabling, but its ticks are
// not delivered and never hold up the others.
TEST(VirtualScheduler, MutedTimerStaysEnabledAndIsNeverDelivered) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.mute(TimerId::Show_Data);
    scheduler.enable(TimerId::Show_Data);
    EXPECT_TRUE(scheduler.isEnabled(TimerId::Show_Data));
    EXPECT_FALSE(scheduler.step());
    EXPECT_EQ(scheduler.nextDueMs(), -1);

    scheduler.enable(TimerId::Timer4);
    scheduler.advance(30);
    scheduler.disable(TimerId::Show_Data);
    scheduler.enable(TimerId::Show_Data);
    scheduler.advance(30);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer4}, {60, TimerId::Timer4}}));
    EXPECT_TRUE(scheduler.isEnabled(TimerId::Show_Data));
}

TEST(VirtualScheduler, StepDeliversTheNextTickOnlyWhileATimerRuns) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    EXPECT_FALSE(scheduler.step());
    EXPECT_EQ(scheduler.nextDueMs(), -1);
    scheduler.enable(TimerId::Timer4);
    EXPECT_EQ(scheduler.nextDueMs(), 30);
    EXPECT_TRUE(scheduler.step());
    EXPECT_EQ(scheduler.nowMs(), 30);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer4}}));
}

// The run a click starts is followed to its end, with the other timers' ticks in their places.
TEST(VirtualScheduler, StepWhileEnabledFollowsOneTimerToTheTickThatStopsIt) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    recorder.duringTick = [&](TimerId id) {
        if (id == TimerId::Timer4 && scheduler.nowMs() == 120) {
            scheduler.disable(id);
        }
    };
    scheduler.enable(TimerId::Timer1);
    scheduler.enable(TimerId::Timer4);
    EXPECT_TRUE(scheduler.stepWhileEnabled(TimerId::Timer4));
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer4},
                                     {50, TimerId::Timer1},
                                     {60, TimerId::Timer4},
                                     {90, TimerId::Timer4},
                                     {100, TimerId::Timer1},
                                     {120, TimerId::Timer4}}));
    EXPECT_EQ(scheduler.nowMs(), 120);
    EXPECT_TRUE(scheduler.stepWhileEnabled(TimerId::Timer4));  // not enabled: nothing to do
    EXPECT_EQ(recorder.ticks.size(), 6u);
}

TEST(VirtualScheduler, StepWhileEnabledStopsWhenNothingTicks) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.mute(TimerId::Show_Data);
    scheduler.enable(TimerId::Show_Data);
    EXPECT_FALSE(scheduler.stepWhileEnabled(TimerId::Show_Data));
    EXPECT_TRUE(recorder.ticks.empty());
    EXPECT_EQ(scheduler.nowMs(), 0);
}

TEST(VirtualScheduler, EnabledTimersAreThoseEnabledMutedOrNot) {
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    scheduler.mute(TimerId::Show_Data);
    scheduler.enable(TimerId::Show_Data);
    scheduler.enable(TimerId::Timer3);
    scheduler.enable(TimerId::Timer8);
    scheduler.disable(TimerId::Timer8);
    TimerSet expected;
    expected.set(timerIndex(TimerId::Show_Data)).set(timerIndex(TimerId::Timer3));
    EXPECT_EQ(scheduler.enabledTimers(), expected);
    EXPECT_TRUE(calculationRunning(scheduler));
    scheduler.disable(TimerId::Timer3);
    EXPECT_FALSE(calculationRunning(scheduler));
}

// A sink whose timer says, at the ticks asked of it, that its further ticks change nothing.
class IdleRecorder : public TickRecorder {
  public:
    explicit IdleRecorder(VirtualScheduler& scheduler) : TickRecorder(scheduler) {
        duringTick = [&scheduler, this](TimerId id) {
            if (idleAt.contains(scheduler.nowMs())) {
                scheduler.idleUntilNextSecond(id);
            }
        };
    }
    std::set<std::int64_t> idleAt;
};

// An idle timer's ticks are passed over to the clock's next second, time moving through them;
// the clock here turns at 1000 ms.
TEST(VirtualScheduler, IdleTicksArePassedOverToTheNextSecond) {
    VirtualScheduler scheduler;
    IdleRecorder recorder(scheduler);
    recorder.idleAt = {60};
    scheduler.enable(TimerId::Timer4);
    EXPECT_TRUE(scheduler.stepWhileEnabled(TimerId::Timer2));  // not enabled: nothing
    scheduler.advance(1100);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer4},
                                     {60, TimerId::Timer4},
                                     {1020, TimerId::Timer4},
                                     {1050, TimerId::Timer4},
                                     {1080, TimerId::Timer4}}));
    EXPECT_EQ(scheduler.nowMs(), 1100);
}

// Idleness ends with the tick of another timer, with a timer enabled or disabled, and with the
// call that delivered the tick that began it; it never reaches past the time advanced to.
TEST(VirtualScheduler, IdlenessEndsWhenAnythingElseHappens) {
    VirtualScheduler scheduler;
    IdleRecorder recorder(scheduler);
    recorder.idleAt = {30, 330, 630};
    scheduler.enable(TimerId::Timer4);
    scheduler.enable(TimerId::Timer1);
    scheduler.advance(100);  // Timer1 at 50 ends the idleness begun at 30
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer4},
                                     {50, TimerId::Timer1},
                                     {60, TimerId::Timer4},
                                     {90, TimerId::Timer4},
                                     {100, TimerId::Timer1}}));
    scheduler.disable(TimerId::Timer1);
    recorder.ticks.clear();
    scheduler.advance(230);  // to 330, where Timer4 goes idle: the call ends with it
    scheduler.advance(40);
    EXPECT_EQ(recorder.ticks, (Ticks{{120, TimerId::Timer4},
                                     {150, TimerId::Timer4},
                                     {180, TimerId::Timer4},
                                     {210, TimerId::Timer4},
                                     {240, TimerId::Timer4},
                                     {270, TimerId::Timer4},
                                     {300, TimerId::Timer4},
                                     {330, TimerId::Timer4},
                                     {360, TimerId::Timer4}}));
    recorder.ticks.clear();
    recorder.duringTick = [&](TimerId id) {
        if (scheduler.nowMs() == 630) {
            scheduler.idleUntilNextSecond(id);
            scheduler.enable(TimerId::Timer3);  // due at 660, after Timer4's tick there
        }
    };
    scheduler.advance(300);  // to 670
    EXPECT_EQ(recorder.ticks, (Ticks{{390, TimerId::Timer4},
                                     {420, TimerId::Timer4},
                                     {450, TimerId::Timer4},
                                     {480, TimerId::Timer4},
                                     {510, TimerId::Timer4},
                                     {540, TimerId::Timer4},
                                     {570, TimerId::Timer4},
                                     {600, TimerId::Timer4},
                                     {630, TimerId::Timer4},
                                     {660, TimerId::Timer4},
                                     {660, TimerId::Timer3}}));
    EXPECT_EQ(scheduler.nowMs(), 670);
}

// Passing over idle ticks stops at the time advanced to: the next call delivers the rest.
TEST(VirtualScheduler, IdleTicksArePassedOnlyWithinTheAdvance) {
    VirtualScheduler scheduler;
    IdleRecorder recorder(scheduler);
    recorder.idleAt = {30};
    scheduler.enable(TimerId::Timer5);
    scheduler.advance(200);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer5}}));
    EXPECT_EQ(scheduler.nowMs(), 200);
    scheduler.advance(30);
    EXPECT_EQ(recorder.ticks, (Ticks{{30, TimerId::Timer5}, {210, TimerId::Timer5}}));
}

// A tick that asks, at one time, to pass over some of its timer's next ticks, as a handler whose
// next ticks would repeat it does; notes what it was granted.
struct RepeatCase {
    std::string name;
    std::vector<TimerId> timers;
    std::int64_t askAt;
    std::int32_t asked;
    std::int64_t advanceMs;
    std::int32_t passed;
    Ticks ticks;  // the ticks delivered, the asking one included
};

class PassOverRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(PassOverRepeats, PassesOverOnlyARunsTicksInTheSameSecond) {
    const RepeatCase& c = GetParam();
    VirtualScheduler scheduler;
    TickRecorder recorder(scheduler);
    std::int32_t passed = -1;
    recorder.duringTick = [&](TimerId id) {
        if (scheduler.nowMs() == c.askAt) {
            passed = scheduler.passOverRepeats(id, c.asked);
        }
    };
    for (TimerId id : c.timers) {
        scheduler.enable(id);
    }
    scheduler.advance(c.advanceMs);
    EXPECT_EQ(passed, c.passed);
    EXPECT_EQ(recorder.ticks, c.ticks);
    EXPECT_EQ(scheduler.nowMs(), c.advanceMs);
}

// Timer4 ticks every 30 ms, Timer1 every 50; the clock turns at 1000 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassOverRepeats,
    ::testing::Values(
        RepeatCase{"AsManyAsAsked",
                   {TimerId::Timer4},
                   30,
                   5,
                   240,
                   5,
                   {{30, TimerId::Timer4}, {210, TimerId::Timer4}, {240, TimerId::Timer4}}},
        RepeatCase{
            "NotPastTheClocksNextSecond",
            {TimerId::Timer4},
            900,
            100,
            1050,
            3,
            [] {
                Ticks ticks;
                for (std::int64_t ms = 30; ms <= 900; ms += 30) {
                    ticks.emplace_back(ms, TimerId::Timer4);
                }
                ticks.insert(ticks.end(), {{1020, TimerId::Timer4}, {1050, TimerId::Timer4}});
                return ticks;
            }()},
        RepeatCase{
            "NotPastTheTimeAdvancedTo", {TimerId::Timer4}, 30, 10, 100, 2, {{30, TimerId::Timer4}}},
        RepeatCase{"NoneWhenAnotherTimersTickComesNext",
                   {TimerId::Timer4, TimerId::Timer1},
                   30,
                   5,
                   100,
                   0,
                   {{30, TimerId::Timer4},
                    {50, TimerId::Timer1},
                    {60, TimerId::Timer4},
                    {90, TimerId::Timer4},
                    {100, TimerId::Timer1}}},
        RepeatCase{"NoneAskedNonePassed",
                   {TimerId::Timer4},
                   30,
                   0,
                   90,
                   0,
                   {{30, TimerId::Timer4}, {60, TimerId::Timer4}, {90, TimerId::Timer4}}}),
    CaseName());

TEST(VirtualScheduler, ClockCountsWholeSecondsFromWhereItWasSet) {
    VirtualScheduler scheduler(1000);
    EXPECT_EQ(scheduler.secondsSince1970(), 1000u);
    scheduler.advance(999);
    EXPECT_EQ(scheduler.secondsSince1970(), 1000u);
    scheduler.advance(1);
    EXPECT_EQ(scheduler.secondsSince1970(), 1001u);
    scheduler.setClock(4'000'000'000u, 250);
    scheduler.advance(749);
    EXPECT_EQ(scheduler.secondsSince1970(), 4'000'000'000u);
    scheduler.advance(1);
    EXPECT_EQ(scheduler.secondsSince1970(), 4'000'000'001u);
    scheduler.advance(-1);  // back into the second before
    EXPECT_EQ(scheduler.secondsSince1970(), 4'000'000'000u);
}

// A handler reads the clock at its own tick's time, within an advance that goes further.
TEST(VirtualScheduler, TickReadsTheClockAtItsOwnTime) {
    VirtualScheduler scheduler(1000);
    TickRecorder recorder(scheduler);
    std::vector<std::uint32_t> seconds;
    recorder.duringTick = [&](TimerId) { seconds.push_back(scheduler.secondsSince1970()); };
    scheduler.setClock(2000, 940);
    scheduler.enable(TimerId::Timer2);  // ticks 970, 1000, 1030 ms into second 2000
    scheduler.advance(2090);
    ASSERT_EQ(seconds.size(), 69u);
    EXPECT_EQ(seconds[0], 2000u);
    EXPECT_EQ(seconds[1], 2001u);
    EXPECT_EQ(seconds[34], 2001u);  // 1990 ms into second 2000
    EXPECT_EQ(seconds[35], 2002u);
    EXPECT_EQ(seconds[68], 2003u);  // 3010 ms into second 2000
    EXPECT_EQ(scheduler.secondsSince1970(), 2003u);
}

TEST(EngineTimers, ShowDataAndTimer8RunFromStartUp) {
    SessionRig rig;
    EXPECT_TRUE(rig.scheduler.isEnabled(TimerId::Show_Data));
    EXPECT_TRUE(rig.scheduler.isEnabled(TimerId::Timer8));
    EXPECT_TRUE(rig.runs().empty());
    rig.scheduler.advance(10'000);
    EXPECT_EQ(rig.ticksOf(TimerId::Show_Data).size(), 1000u);
    const std::vector<TickRecord> timer8 = rig.ticksOf(TimerId::Timer8);
    ASSERT_EQ(timer8.size(), 2u);
    EXPECT_EQ(timer8[0].ms, 5000);
    EXPECT_EQ(timer8[1].ms, 10'000);
    EXPECT_TRUE(keptSchedule(rig));
}

// Every run ticks at its own period from the click that started it, to its end.
class RunPeriod : public testing::TestWithParam<TimerId> {};

TEST_P(RunPeriod, TicksEveryPeriodFromItsStart) {
    const TimerId run = GetParam();
    SessionRig rig(kStartSecond, startStateFor(run));
    startRun(rig, run);
    const std::int64_t startedMs = rig.scheduler.nowMs();
    rig.ticks.clear();
    ASSERT_TRUE(rig.finishRuns());
    const std::vector<TickRecord> ticks = rig.ticksOf(run);
    ASSERT_GE(ticks.size(), 17u);  // 100 in steps of at most 6
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].ms, startedMs + static_cast<std::int64_t>(i + 1) * timerPeriodMs(run));
    }
    EXPECT_TRUE(keptSchedule(rig));
}

INSTANTIATE_TEST_SUITE_P(Runs, RunPeriod,
                         testing::Values(TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                         TimerId::Timer4, TimerId::Timer5,
                                         TimerId::RecalculateTimer),
                         CaseName(timerName));

// Show_Data copies the number entered into the label at its next tick; before the first spin
// the label is empty, and a tick that finds nothing new shows nothing.
TEST(EngineTimers, ShowDataShowsTheCurrentNumberAtItsNextTick) {
    SessionRig rig;
    rig.scheduler.advance(105);
    EXPECT_EQ(rig.window.currentNumber, "");
    EXPECT_TRUE(rig.window.unchangedCalls.empty()) << rig.window.unchangedCalls.front();
    rig.engine.clickTile(17);
    rig.scheduler.advance(4);
    EXPECT_EQ(rig.window.currentNumber, "");
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.window.currentNumber, "17");
    EXPECT_EQ(rig.state().currentNumberText, "17");
    ASSERT_TRUE(rig.finishRuns());
    rig.spin(0);
    rig.scheduler.advance(10);
    EXPECT_EQ(rig.window.currentNumber, "0");
    EXPECT_TRUE(rig.window.unchangedCalls.empty()) << rig.window.unchangedCalls.front();
}

}  // namespace
}  // namespace kelvash::test
