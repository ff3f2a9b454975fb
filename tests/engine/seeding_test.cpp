// The calculation runs re-seed from the clock on every tick: what each tick adds and sets
// follows from the second it runs in, and two runs may fill CGauge1 together.

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

#include "case_name.h"
#include "expectations.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

TEST(ReplayRandom, MatchesTheKnownSequences) {
    ReplayRandom one(1);
    for (std::int32_t expected : {1410184549, 672584604, 1915668986, 576821944}) {
        EXPECT_EQ(one.next(), expected);
    }
    ReplayRandom zero(0);
    for (std::int32_t expected : {346, 13854878, 1621890440, 816282396}) {
        EXPECT_EQ(zero.next(), expected);
    }
    EXPECT_EQ(ReplayRandom{}.next(), 346) << "unseeded, the state is 1";
}

// Each tick of a calculation run, replayed from the second it ran in: the step it adds to
// CGauge1 and the bet or pair it sets.
class CalculationTicks : public testing::TestWithParam<TimerId> {};

TEST_P(CalculationTicks, FollowTheirSecond) {
    const TimerId run = GetParam();
    for (std::int64_t msIntoSecond : {0, 400, 970}) {
        SCOPED_TRACE(testing::Message() << msIntoSecond << " ms into the second");
        SessionRig rig(kStartSecond, startStateFor(run));
        startRun(rig, run);
        rig.scheduler.setClock(kStartSecond + 1000, msIntoSecond);
        rig.ticks.clear();
        const BetCode betBefore = rig.state().Current_Bet;
        ASSERT_TRUE(rig.finishRuns());

        const std::vector<TickRecord> ticks = rig.ticksOf(run);
        ASSERT_FALSE(ticks.empty());
        std::int32_t gauge = 0;
        for (const TickRecord& tick : ticks) {
            SCOPED_TRACE(testing::Message() << "tick at " << tick.ms << " ms");
            gauge = addToGauge(gauge, run == TimerId::Timer2 ? keepBetStep(tick.second)
                                                             : calculationStep(tick.second));
            EXPECT_EQ(tick.enabledAfter, gauge != 100);
            EXPECT_EQ(tick.after.gauge1, gauge == 100 ? 0 : gauge);
            // The button is disabled while the run goes and enabled again at its end; only a
            // betting run's end shows a picture, that of the bet it leaves.
            EXPECT_EQ(tick.after.reCalculateEnabled, gauge == 100);
            std::bitset<kBetCount> shown;
            if (gauge == 100 &&
                (run == TimerId::Timer1 || run == TimerId::Timer2 || run == TimerId::Timer4)) {
                shown.set(static_cast<std::size_t>(tick.after.bet));
            }
            EXPECT_EQ(tick.after.betVisible, shown);
            switch (run) {
                case TimerId::Timer1:
                    EXPECT_EQ(tick.after.bet, kBetRed);
                    break;
                case TimerId::Timer2:
                    EXPECT_EQ(tick.after.bet, betBefore);
                    break;
                case TimerId::Timer3:
                    EXPECT_EQ(tick.after.bet, randomBetIn(tick.second, 0));
                    break;
                default:  // the reference runs set the bet only at their last tick
                    EXPECT_EQ(tick.after.pairChoice, pairChoiceIn(tick.second));
                    if (tick.enabledAfter) {
                        EXPECT_EQ(tick.after.bet, betBefore);
                    }
                    break;
            }
        }
        EXPECT_EQ(gauge, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CalculationTicks,
                         testing::Values(TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                         TimerId::Timer4, TimerId::Timer5),
                         CaseName(timerName));

// The picture a betting run lit stays lit after the next click until the next run's first tick.
TEST(BetPictures, StayLitUntilTheNextRunsFirstTick) {
    SessionRig rig;
    rig.engine.clickMode1();
    rig.spin(0);
    ASSERT_TRUE(rig.window.betVisible[kBetRed]);
    rig.engine.clickTile(9);
    rig.scheduler.advance(timerPeriodMs(TimerId::Timer1) - 1);
    EXPECT_TRUE(rig.window.betVisible[kBetRed]);
    rig.scheduler.advance(1);
    EXPECT_FALSE(rig.window.betVisible[kBetRed]);
}

TEST(Seeding, TicksWithinOneSecondAddTheSameStep) {
    // A second whose step is not 0, so that the ticks show it.
    std::uint32_t second = kStartSecond;
    while (calculationStep(second) == 0) {
        ++second;
    }
    SessionRig rig(second);
    rig.engine.clickTile(8);  // Timer5 ticks at 30, 60, .. 990 ms, all in that second
    rig.scheduler.advance(999);
    const std::vector<TickRecord> ticks = rig.ticksOf(TimerId::Timer5);
    ASSERT_FALSE(ticks.empty());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        ASSERT_EQ(ticks[i].second, second);
        const std::int32_t expected =
            std::min<std::int32_t>(100, static_cast<std::int32_t>(i + 1) * calculationStep(second));
        EXPECT_EQ(ticks[i].after.gauge1, expected == 100 ? 0 : expected) << "tick " << i + 1;
        EXPECT_EQ(ticks[i].after.pairChoice, ticks.front().after.pairChoice);
    }
}

TEST(Seeding, StepOfZeroHoldsTheGaugeForTheRestOfThatSecond) {
    // A second whose step is 0 between two that move the gauge.
    std::uint32_t held = kStartSecond + 1;
    while (calculationStep(held) != 0 || calculationStep(held - 1) == 0 ||
           calculationStep(held + 1) == 0) {
        ++held;
    }
    SessionRig rig;
    rig.scheduler.setClock(held - 1, 700);
    rig.engine.clickTile(8);
    rig.scheduler.advance(299);  // nine ticks, up to 970 ms into the second before
    const std::int32_t reached = rig.state().CGauge1Progress;
    ASSERT_EQ(reached, 9 * calculationStep(held - 1));

    rig.window.calls.clear();
    rig.ticks.clear();
    rig.scheduler.advance(1000);  // every tick of the held second: 300, 330, .. 1290 ms
    EXPECT_EQ(rig.ticksOf(TimerId::Timer5).size(), 34u);
    EXPECT_EQ(rig.state().CGauge1Progress, reached);
    EXPECT_TRUE(rig.scheduler.isEnabled(TimerId::Timer5));
    EXPECT_TRUE(std::none_of(rig.window.calls.begin(), rig.window.calls.end(),
                             [](const std::string& call) { return call.starts_with("CGauge1"); }));

    rig.scheduler.advance(30);  // the first tick of the next second moves it again
    EXPECT_EQ(rig.state().CGauge1Progress, addToGauge(reached, calculationStep(held + 1)));
}

// A second click that reaches the threshold starts Timer1 beside the running Timer3: both add
// to CGauge1, the first to see 100 ends and empties it, the other goes on from 0.
TEST(Seeding, TwoRunsFillOneGauge) {
    SessionRig rig;
    rig.engine.clickMode1();
    for (int i = 0; i < 6; ++i) {
        rig.spin(0);
    }
    ASSERT_EQ(rig.state().Miss, 5);
    rig.moveSlider(5);
    rig.ticks.clear();
    rig.engine.clickTile(0);  // Miss 6: waiting
    rig.scheduler.advance(20);
    rig.engine.clickTile(0);  // Miss 7: betting, beside it
    ASSERT_EQ(rig.runs(), (std::vector<TimerId>{TimerId::Timer1, TimerId::Timer3}));
    ASSERT_TRUE(rig.finishRuns());

    std::int32_t gauge = 0;
    std::vector<TimerId> ended;
    bool tickedAfterFirstEnd = false;
    for (const TickRecord& tick : rig.ticks) {
        if (tick.id != TimerId::Timer1 && tick.id != TimerId::Timer3) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << timerName(tick.id) << " at " << tick.ms << " ms");
        tickedAfterFirstEnd = tickedAfterFirstEnd || ended.size() == 1;
        gauge = addToGauge(gauge, calculationStep(tick.second));
        EXPECT_EQ(tick.enabledAfter, gauge != 100);
        if (gauge == 100) {
            ended.push_back(tick.id);
            gauge = 0;
        }
        EXPECT_EQ(tick.after.gauge1, gauge);
    }
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_TRUE(tickedAfterFirstEnd);
    EXPECT_TRUE(rig.state().litTiles.all());
    EXPECT_TRUE(showsState(rig.window, rig.state()));
    EXPECT_TRUE(keptSchedule(rig));
}

}  // namespace
}  // namespace kelvash::test
