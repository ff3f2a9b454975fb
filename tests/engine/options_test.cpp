// The option controls: the two mode buttons, the row-catching box that never stays checked,
// the Safe Level slider and Timer8's raise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "expectations.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

using Calls = std::vector<std::string>;

TEST(Options, CatchingRowsIsUncheckedAgainWithinItsOwnClick) {
    SessionRig rig;
    // The box has to be enabled first: a click on a disabled box does nothing, and the click below
    // would then show no calls at all.
    rig.engine.clickMode1();
    EXPECT_EQ(rig.window.calls, (Calls{"checkMode1 1", "enableCatchingRows 1"}));
    EXPECT_TRUE(rig.state().Mode1Checked);
    EXPECT_TRUE(rig.state().CatchingRowsEnabled);
    EXPECT_FALSE(rig.state().CatchingRowsChecked);

    rig.window.calls.clear();
    rig.engine.clickCatchingRows();
    // Both calls are compared, in order. The final state alone could not tell a box checked and
    // unchecked again from a click that was ignored.
    EXPECT_EQ(rig.window.calls, (Calls{"checkCatchingRows 1", "checkCatchingRows 0"}));
    EXPECT_FALSE(rig.state().CatchingRowsChecked);

    // So a won bet without a safe level starts Timer1, never Timer2.
    rig.spin(0);
    // The win below is worked out for red, so the test stops here should another bet be lit.
    ASSERT_EQ(rig.state().Current_Bet, kBetRed);
    rig.engine.clickCatchingRows();
    rig.engine.clickTile(winningNumber(kBetRed));
    EXPECT_EQ(rig.state().Wins, 1);
    EXPECT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer1});
}

// One click on an option control: the options before it, the window calls it should make in order,
// and the options after it. There is no field for the box checked afterwards, since it should end
// unchecked in every case.
struct OptionClickCase {
    const char* name;
    bool mode1;            // Mode1 checked before the click
    bool catchingChecked;  // held checked, as the controls never leave it
    bool catchingEnabled;
    void (SpinEngine::*click)();
    Calls expectedCalls;
    bool mode1After;
    bool catchingEnabledAfter;
};

// An empty call list stands for a click that is ignored. Where the box starts checked, Mode2 has
// to uncheck it before disabling it, and the order of the calls shows that.
const OptionClickCase kOptionClicks[] = {
    {"Mode2ClickDisablesTheBox",
     true,
     false,
     true,
     &SpinEngine::clickMode2,
     {"checkMode1 0", "enableCatchingRows 0"},
     false,
     false},
    {"Mode2ClickUnchecksTheBoxThenDisablesIt",
     true,
     true,
     true,
     &SpinEngine::clickMode2,
     {"checkMode1 0", "checkCatchingRows 0", "enableCatchingRows 0"},
     false,
     false},
    {"CheckedMode2TakesNoClick", false, false, false, &SpinEngine::clickMode2, {}, false, false},
    {"CheckedMode1TakesNoClick", true, false, true, &SpinEngine::clickMode1, {}, true, true},
    {"Mode1ClickOnlyEnablesTheBox",
     false,
     false,
     false,
     &SpinEngine::clickMode1,
     {"checkMode1 1", "enableCatchingRows 1"},
     true,
     true},
    {"DisabledBoxTakesNoClick",
     false,
     false,
     false,
     &SpinEngine::clickCatchingRows,
     {},
     false,
     false},
    {"ClickOnCheckedBoxUnchecksIt",
     true,
     true,
     true,
     &SpinEngine::clickCatchingRows,
     {"checkCatchingRows 0"},
     true,
     true},
};

class OptionClick : public testing::TestWithParam<OptionClickCase> {};

// The options are set through the start state because clicks alone never leave the box checked.
// The calls are compared without being cleared first, so building the rig must leave none behind.
TEST_P(OptionClick, ChangesOnlyWhatItShould) {
    const OptionClickCase& c = GetParam();
    StartState start;
    start.mode1Checked = c.mode1;
    start.catchingRowsChecked = c.catchingChecked;
    start.catchingRowsEnabled = c.catchingEnabled;
    SessionRig rig(kStartSecond, start);
    (rig.engine.*c.click)();
    EXPECT_EQ(rig.window.calls, c.expectedCalls);
    EXPECT_EQ(rig.state().Mode1Checked, c.mode1After);
    EXPECT_FALSE(rig.state().CatchingRowsChecked);
    EXPECT_EQ(rig.state().CatchingRowsEnabled, c.catchingEnabledAfter);
    // Catches an option that changed in the state without the window being told, or the other way
    // round.
    EXPECT_TRUE(showsState(rig.window, rig.state()));
}

INSTANTIATE_TEST_SUITE_P(Clicks, OptionClick, testing::ValuesIn(kOptionClicks), test::CaseName());

// Each move of the slider sets the threshold to 7 whatever its position, and the next tick of
// Timer8 raises it to 8.
TEST(Options, SliderSetsSevenAndTimer8RaisesItToEight) {
    struct Move {
        int position;
        const char* label;
    };
    SessionRig rig;
    const std::int64_t period = timerPeriodMs(TimerId::Timer8);
    // Each position differs from the one before, so each is a real change. From the second move on
    // the threshold starts at 8, which shows that a move also lowers it to 7.
    for (const Move& move : {Move{3, "3"}, Move{0, "0"}, Move{8, "8"}, Move{7, "7"}}) {
        SCOPED_TRACE(testing::Message() << "position " << move.position);
        // The pass before ended exactly on a tick, so this moves the clock on before the slider
        // does.
        rig.scheduler.advance(1234);
        rig.moveSlider(move.position);
        EXPECT_EQ(rig.state().SafeLevel, 7);
        EXPECT_EQ(rig.state().sliderValueText, move.label);
        EXPECT_EQ(rig.window.sliderValue, move.label);
        // The first multiple of the period after now, as the timer ticks on multiples counted from
        // the session's start. With a period of 1000 and the clock at 1234, 1234 / 1000 + 1 is 2,
        // giving 2000. This also holds only if moving the slider does not restart the timer.
        const std::int64_t nextTimer8 = (rig.scheduler.nowMs() / period + 1) * period;
        // Stops one millisecond short of the tick, so that the raise is pinned to the tick itself.
        rig.scheduler.advance(nextTimer8 - rig.scheduler.nowMs() - 1);
        EXPECT_EQ(rig.state().SafeLevel, 7);
        rig.scheduler.advance(1);
        EXPECT_EQ(rig.state().SafeLevel, 8);
        // A second tick must leave 8 alone: the raise happens once and does not climb.
        rig.scheduler.advance(period);
        EXPECT_EQ(rig.state().SafeLevel, 8);
    }
}

TEST(Options, Timer8LeavesNoSafeLevelAtZero) {
    SessionRig rig;
    rig.scheduler.advance(std::int64_t{3} * timerPeriodMs(TimerId::Timer8));
    // Shows that the timer did tick, so the zero below is not merely a timer that never ran.
    EXPECT_EQ(rig.ticksOf(TimerId::Timer8).size(), 3u);
    EXPECT_EQ(rig.state().SafeLevel, 0);
    EXPECT_EQ(rig.state().sliderValueText, "0");
}

// The window runs the slider's handler on a change; a further run at the same position stores
// the same values and shows nothing new.
TEST(Options, SliderHandlerAtTheSamePositionShowsNothingNew) {
    SessionRig rig;
    rig.moveSlider(4);
    rig.scheduler.advance(timerPeriodMs(TimerId::Timer8));
    ASSERT_EQ(rig.state().SafeLevel, 8);
    rig.window.calls.clear();
    // Called directly, with the position still at 4. The threshold still falls from 8 back to 7,
    // yet the window must hear nothing it already shows.
    rig.engine.sliderMoved();
    EXPECT_EQ(rig.state().SafeLevel, 7);
    EXPECT_EQ(rig.state().sliderValueText, "4");
    // GoogleTest evaluates the streamed text only on failure, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(rig.window.unchangedCalls.empty()) << rig.window.unchangedCalls.front();
}

}  // namespace
}  // namespace kelvash::test
