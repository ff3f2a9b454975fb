// The timer adapter on real QTimers: a running timer is never restarted, and a refresh timer
// rests between the ticks that can change what it shows.

#include "qt_timers.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kelvash {
namespace {

constexpr int kWaitMs = 2000;  // a bound for what should come within a period or two
constexpr TimerId kRefresh = TimerId::Show_Data;

TEST(QtTimers, RestingTimerIsEnabledButTakesNoTickUntilWoken) {
    std::vector<TimerId> ticks;
    QtTimers timers([&](TimerId id) { ticks.push_back(id); });
    timers.restAfterEachTick(kRefresh);
    timers.enable(kRefresh);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() == 1; }, kWaitMs));
    EXPECT_TRUE(timers.isResting(kRefresh));
    EXPECT_TRUE(timers.isEnabled(kRefresh));

    timers.enable(kRefresh);  // enabling an enabled timer changes nothing, resting or not
    QTest::qWait(5 * timerPeriodMs(kRefresh));
    EXPECT_EQ(ticks.size(), 1u) << "a resting timer took ticks";

    timers.wakeResting();
    EXPECT_FALSE(timers.isResting(kRefresh));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() == 2; }, kWaitMs));
    EXPECT_TRUE(timers.isResting(kRefresh));

    timers.disable(kRefresh);
    EXPECT_FALSE(timers.isEnabled(kRefresh));
    timers.wakeResting();  // a disabled timer is not woken
    QTest::qWait(5 * timerPeriodMs(kRefresh));
    EXPECT_EQ(ticks.size(), 2u);
}

TEST(QtTimers, TickThatDisablesItsOwnTimerLeavesItDisabledNotResting) {
    QtTimers* self = nullptr;
    int ticks = 0;
    QtTimers timers([&](TimerId id) {
        ++ticks;
        self->disable(id);
    });
    self = &timers;
    timers.restAfterEachTick(kRefresh);
    timers.enable(kRefresh);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, kWaitMs));
    EXPECT_FALSE(timers.isEnabled(kRefresh));
    EXPECT_FALSE(timers.isResting(kRefresh));
    timers.wakeResting();
    QTest::qWait(5 * timerPeriodMs(kRefresh));
    EXPECT_EQ(ticks, 1);
}

// Only the timer told to rest does; a run's timer ticks on.
TEST(QtTimers, OtherTimersTickOnAndAreNotRestarted) {
    std::vector<TimerId> ticks;
    QtTimers timers([&](TimerId id) { ticks.push_back(id); });
    timers.restAfterEachTick(kRefresh);
    timers.enable(TimerId::Timer2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() == 3; }, kWaitMs));
    EXPECT_FALSE(timers.isResting(TimerId::Timer2));
    EXPECT_TRUE(timers.isEnabled(TimerId::Timer2));
    EXPECT_EQ(ticks, std::vector<TimerId>(3, TimerId::Timer2));
}

}  // namespace
}  // namespace kelvash
