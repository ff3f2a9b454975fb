// The Re-Calculate button and its run: the dark board, what each mode draws or forgets, and
// when the button is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "expectations.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

// Matches the start of the recorded text, so the arguments after the operation name do not matter:
// "showBetPicture" finds a call for whatever picture, shown or hidden.
bool anyCallTo(const std::vector<std::string>& calls, std::string_view operation) {
    return std::any_of(calls.begin(), calls.end(), [operation](const std::string& call) {
        return call.starts_with(operation);
    });
}

// Nothing has seeded the generator yet, so its first value is 346 and the step is 346 % 4 = 2.
// That takes CGauge2 from 0 to 2 on the first tick.
TEST(Recalculation, AsFirstDrawSinceStartUpInMode2AddsTwo) {
    SessionRig rig;
    rig.engine.clickReCalculate();
    ASSERT_EQ(rig.runs(), std::vector<TimerId>{TimerId::RecalculateTimer});
    // Stops one millisecond short of the first tick, so that the next advance of 1 delivers
    // exactly that tick and the change from lit to dark can be pinned to it.
    rig.scheduler.advance(timerPeriodMs(TimerId::RecalculateTimer) - 1);
    EXPECT_TRUE(rig.window.litTiles.all()) << "dark only from the first tick";
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.state().CGauge2Progress, 346 % 4);
    EXPECT_EQ(rig.window.gauge2, 346 % 4);
    EXPECT_TRUE(rig.window.litTiles.none());
}

// Mode 1 seeds on every tick and draws the offset then the step; mode 2 forgets the recent spins
// and goes on with the sequence left by the last draw, here the last tick of the spin's run.
class RecalculationRun : public testing::TestWithParam<int> {};

TEST_P(RecalculationRun, KeepsTheBoardDarkAndFillsCGauge2) {
    const int mode = GetParam();
    SessionRig rig;
    // A new rig is in mode 2, so only mode 1 needs a click.
    if (mode == 1) {
        rig.engine.clickMode1();
    }
    rig.spin(4);
    const std::vector<TickRecord> spinTicks =
        rig.ticksOf(mode == 1 ? TimerId::Timer1 : TimerId::Timer5);
    ASSERT_FALSE(spinTicks.empty());
    // Every tick of the spin's run seeds from its own second, so the generator's state afterwards
    // depends only on the last one. Replaying that tick's draws, one for the step and in mode 2
    // one more, leaves this sequence where the recalculation picks it up. Mode 1 seeds afresh and
    // does not use it.
    ReplayRandom sequence(spinTicks.back().second);
    sequence.next();
    if (mode == 2) {
        sequence.next();  // Timer5 also drew PairChoice
    }
    // Taken after the spin has ended and before the click, as the reference for everything the
    // recalculation must leave alone.
    const SessionState before = rig.state();
    rig.ticks.clear();
    rig.window.calls.clear();

    rig.engine.clickReCalculate();
    rig.scheduler.advance(timerPeriodMs(TimerId::RecalculateTimer));
    ASSERT_TRUE(rig.window.litTiles.none());
    // The click below must add no call at all, not even one that repeats what the window shows.
    // NumbersList2 still holding one spin, the 4, shows that the number was not taken either.
    const std::size_t callsBefore = rig.window.calls.size();
    rig.engine.clickTile(4);  // the dark board takes no click
    EXPECT_EQ(rig.window.calls.size(), callsBefore);
    EXPECT_EQ(rig.state().NumbersList2.size(), 1u);
    ASSERT_TRUE(rig.finishRuns());

    const std::vector<TickRecord> ticks = rig.ticksOf(TimerId::RecalculateTimer);
    ASSERT_GE(ticks.size(), 25u);  // 100 in steps of at most 3
    std::int32_t gauge = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const TickRecord& tick = ticks[i];
        SCOPED_TRACE(testing::Message() << "tick " << i + 1 << " at " << tick.ms << " ms");
        // Mode 2 draws no offset, so the value from before the click has to last through the whole
        // run.
        std::int32_t offset = before.RecalcOffset;
        std::int32_t step = 0;
        if (mode == 1) {
            // The order of the two draws matters: the offset is the first value after seeding and
            // the step the second, each from 0 to 3. Swapping them would still give plausible
            // numbers, but the wrong ones.
            offset = drawAfterSeed(tick.second, 1, 4);
            step = drawAfterSeed(tick.second, 2, 4);
        } else {
            step = sequence.next() % 4;
        }
        // The sum is held at 100, so a step of 3 from 99 ends the run on 100 rather than 102.
        gauge = addToGauge(gauge, step);
        const bool last = i + 1 == ticks.size();
        // The tick that reaches 100 empties the gauge, disables its timer and lights the board
        // again before it is recorded. The window therefore never keeps 100, and only the replayed
        // gauge can show that it was reached.
        EXPECT_EQ(tick.after.gauge2, last ? 0 : gauge);
        EXPECT_EQ(tick.enabledAfter, !last);
        EXPECT_EQ(tick.after.litTiles, last ? std::size_t{kNumberCount} : 0u);
        EXPECT_EQ(tick.after.recalcOffset, offset);
        // The one recent spin is the 4 from above: mode 1 keeps it, mode 2 has dropped it by the
        // first tick.
        EXPECT_EQ(tick.after.recentSpins, mode == 1 ? 1u : 0u);
    }
    EXPECT_EQ(gauge, 100);

    // It touches neither the bet, nor its pictures, nor the button.
    EXPECT_EQ(rig.state().Current_Bet, before.Current_Bet);
    EXPECT_EQ(rig.state().betVisible, before.betVisible);
    EXPECT_TRUE(rig.state().ReCalculateEnabled);
    EXPECT_FALSE(anyCallTo(rig.window.calls, "showBetPicture"));
    EXPECT_FALSE(anyCallTo(rig.window.calls, "enableReCalculate"));
    EXPECT_EQ(rig.state().NumbersList2, before.NumbersList2);
    EXPECT_TRUE(showsState(rig.window, rig.state()));
}

INSTANTIATE_TEST_SUITE_P(Modes, RecalculationRun, testing::Values(1, 2), CaseName(modeName));

// The first six spins only warm up and the seventh is judged. Once the recalculation has emptied
// NumbersList1 the count begins again: 20 to 25 are the new six, and the spin after them is
// judged. The score and the references survive the recalculation itself.
TEST(Recalculation, InMode2StartsTheWarmUpAgain) {
    SessionRig rig;
    for (int n : {1, 2, 3, 4, 5, 6, 7}) {
        rig.spin(n);
    }
    const SessionState judged = rig.state();
    ASSERT_EQ(judged.Miss, 0) << "the seventh spin was judged";
    rig.engine.clickReCalculate();
    ASSERT_TRUE(rig.finishRuns());
    EXPECT_TRUE(rig.state().NumbersList1.empty());
    EXPECT_EQ(rig.state().Wins, judged.Wins);
    EXPECT_EQ(rig.state().Miss, judged.Miss);
    EXPECT_EQ(rig.state().RefHigh, judged.RefHigh);
    EXPECT_EQ(rig.state().RefOdd, judged.RefOdd);
    EXPECT_EQ(rig.state().RefBlack, judged.RefBlack);

    for (int n : {20, 21, 22, 23, 24, 25}) {
        SCOPED_TRACE(testing::Message() << "spin " << n);
        // Clicks without finishing the run, so the checks below see what the click alone did,
        // before a tick of Timer5.
        rig.engine.clickTile(n);
        EXPECT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer5});
        EXPECT_EQ(rig.state().Wins, judged.Wins);
        EXPECT_EQ(rig.state().Miss, judged.Miss);
        // 20: high, even, black
        EXPECT_EQ(rig.state().RefHigh, 1);
        // The references come from the first spin of the warm-up and then hold: 21 is odd, yet
        // RefOdd is still 0 after it.
        EXPECT_EQ(rig.state().RefOdd, 0);
        EXPECT_EQ(rig.state().RefBlack, 1);
        ASSERT_TRUE(rig.finishRuns());
    }
    // A number that loses the current bet makes the judging visible: Miss goes up by one, and
    // Timer4 starts in place of the warm-up's Timer5.
    rig.engine.clickTile(losingNumber(rig.state().Current_Bet));
    EXPECT_EQ(rig.state().Miss, judged.Miss + 1);
    EXPECT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer4});
}

// Mode 1 leaves its offset behind in RecalcOffset, and a later waiting run adds it to its draws.
// Twelve start times give different seeds, as a single one might draw an offset of 0.
TEST(Recalculation, InMode1MovesTheBetsOfTimer3ByItsOffset) {
    bool sawOffset = false;
    for (std::uint32_t k = 0; k < 12; ++k) {
        SCOPED_TRACE(testing::Message() << "clock " << k);
        SessionRig rig(kStartSecond + k * 3571u);
        rig.engine.clickMode1();
        // With the slider where it starts, a first spin in mode 1 would run Timer1. Moving it
        // makes the spin below wait under Timer3, the run whose bets are checked.
        rig.moveSlider(3);
        rig.engine.clickReCalculate();
        ASSERT_TRUE(rig.finishRuns());
        const std::vector<TickRecord> recalculation = rig.ticksOf(TimerId::RecalculateTimer);
        ASSERT_FALSE(recalculation.empty());
        // Each tick draws a new offset over the old one, so the one that counts is from the last
        // tick.
        const std::int32_t offset = drawAfterSeed(recalculation.back().second, 1, 4);
        EXPECT_EQ(rig.state().RecalcOffset, offset);
        sawOffset = sawOffset || offset != 0;

        rig.ticks.clear();
        rig.spin(0);  // Miss 0, below 7: the waiting run
        const std::vector<TickRecord> waiting = rig.ticksOf(TimerId::Timer3);
        ASSERT_FALSE(waiting.empty());
        for (const TickRecord& tick : waiting) {
            EXPECT_EQ(tick.after.bet, randomBetIn(tick.second, offset)) << "at " << tick.ms;
        }
    }
    // An offset of 0 moves no bet, so the loop proves something only if at least one clock gave
    // another value.
    EXPECT_TRUE(sawOffset);
}

// The button takes the click in the first interval of a run, before its first tick disables
// it; the click is refused while Timer1, Timer2 or the recalculation itself runs.
class ReCalculateRefused : public testing::TestWithParam<TimerId> {};

TEST_P(ReCalculateRefused, WhileRunGoes) {
    const TimerId run = GetParam();
    SessionRig rig(kStartSecond, startStateFor(run));
    startRun(rig, run);
    rig.ticks.clear();
    const std::int64_t startedMs = rig.scheduler.nowMs();  // StartRun's last click
    ASSERT_EQ(rig.runs(), std::vector<TimerId>{run});
    // Half a period in, no tick has come yet and the button is still enabled. The refusal must
    // then come from the running timer, not from a disabled button.
    rig.scheduler.advance(timerPeriodMs(run) / 2);
    ASSERT_TRUE(rig.state().ReCalculateEnabled);
    rig.engine.clickReCalculate();
    EXPECT_EQ(rig.runs(), std::vector<TimerId>{run});
    ASSERT_TRUE(rig.finishRuns());
    const std::vector<TickRecord> ticks = rig.ticksOf(run);
    ASSERT_FALSE(ticks.empty());
    // The first tick comes one full period after the start. Had the click restarted the timer, it
    // would come half a period later.
    EXPECT_EQ(ticks.front().ms, startedMs + timerPeriodMs(run));
    EXPECT_TRUE(keptSchedule(rig));
}

INSTANTIATE_TEST_SUITE_P(Runs, ReCalculateRefused,
                         testing::Values(TimerId::Timer1, TimerId::Timer2,
                                         TimerId::RecalculateTimer),
                         CaseName(timerName));

// Beside Timer3, Timer4 or Timer5 the recalculation runs on CGauge2, darkening the board on each
// of its own ticks; each run unlocks it at its own end.
class ReCalculateBeside : public testing::TestWithParam<TimerId> {};

TEST_P(ReCalculateBeside, RunsAlongAndBothEnd) {
    const TimerId run = GetParam();
    SessionRig rig;
    startRun(rig, run);
    rig.ticks.clear();
    // This is the last millisecond at which the button still takes the click, since the run's
    // first tick disables it.
    rig.scheduler.advance(timerPeriodMs(run) - 1);
    rig.engine.clickReCalculate();
    ASSERT_EQ(rig.runs(), (std::vector<TimerId>{run, TimerId::RecalculateTimer}));
    ASSERT_TRUE(rig.finishRuns());

    bool runEnded = false;
    // The other run is checked only at its last tick, where it lights the whole board. If the
    // recalculation is still going, its next tick darkens the board again, which the first branch
    // expects.
    for (const TickRecord& tick : rig.ticks) {
        if (tick.id == TimerId::RecalculateTimer) {
            EXPECT_EQ(tick.after.litTiles, tick.enabledAfter ? 0u : std::size_t{kNumberCount})
                << "at " << tick.ms;
        } else if (tick.id == run && !tick.enabledAfter) {
            EXPECT_EQ(tick.after.litTiles, std::size_t{kNumberCount}) << "at " << tick.ms;
            runEnded = true;
        }
    }
    // Without this the loop would also pass if the other run's last tick were never recorded.
    EXPECT_TRUE(runEnded);
    EXPECT_EQ(rig.state().CGauge1Progress, 0);
    EXPECT_EQ(rig.state().CGauge2Progress, 0);
    EXPECT_TRUE(rig.state().litTiles.all());
    EXPECT_TRUE(rig.state().ReCalculateEnabled);
    EXPECT_TRUE(showsState(rig.window, rig.state()));
    EXPECT_TRUE(keptSchedule(rig));
}

INSTANTIATE_TEST_SUITE_P(Runs, ReCalculateBeside,
                         testing::Values(TimerId::Timer3, TimerId::Timer4, TimerId::Timer5),
                         CaseName(timerName));

}  // namespace
}  // namespace kelvash::test
