// The judgement of a spin in both modes: the counters and the one run it starts, for every row
// of the judgement table, each reached through the player's controls.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "expectations.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

enum class Spin { Zero, Win, Loss };
// The run a judgement starts, named by what it does; each mode has its own timer for the first
// two.
enum class Run { Waiting, Betting, KeepBet };

struct JudgementCase {
    const char* name;
    std::int32_t safeLevel;  // 0, 7 or 8, as the slider and Timer8 set it
    std::int32_t missBefore;
    Spin spin;
    bool catchingRows;  // the box held checked, which its own handler never allows
    bool noBetYet;      // Current_Bet still -1
    Run expectedRun;
    std::int32_t winsAfter;
    std::int32_t missAfter;
};

const JudgementCase kCases[] = {
    // name, S, m, spin, catching, no bet, run, Wins, Miss
    {"NoBetLosesAtStart", 0, -1, Spin::Loss, false, true, Run::Betting, 0, 0},
    {"ZeroWithNoBetAtStart", 0, -1, Spin::Zero, false, true, Run::Betting, 0, 0},
    {"NoBetWithSafeLevel7Waits", 7, -1, Spin::Loss, false, true, Run::Waiting, 0, 0},
    {"NoBetLosesEvenWithCatchingRows", 0, -1, Spin::Loss, true, true, Run::Betting, 0, 0},
    {"LossBelowSafeLevel7", 7, 5, Spin::Loss, false, false, Run::Waiting, 0, 6},
    {"LossReachingSafeLevel7", 7, 6, Spin::Loss, false, false, Run::Betting, 0, 7},
    {"ZeroBelowSafeLevel7", 7, 5, Spin::Zero, false, false, Run::Waiting, 0, 6},
    {"ZeroReachingSafeLevel7", 7, 6, Spin::Zero, false, false, Run::Betting, 0, 7},
    {"LossBelowSafeLevel8", 8, 6, Spin::Loss, false, false, Run::Waiting, 0, 7},
    {"LossReachingSafeLevel8", 8, 7, Spin::Loss, false, false, Run::Betting, 0, 8},
    {"ZeroReachingSafeLevel8", 8, 7, Spin::Zero, false, false, Run::Betting, 0, 8},
    {"LossPastSafeLevel7", 7, 8, Spin::Loss, false, false, Run::Betting, 0, 9},
    {"LossWithCatchingRowsBelowSafeLevel", 7, 2, Spin::Loss, true, false, Run::Waiting, 0, 3},
    {"WinWithSafeLevel7", 7, 3, Spin::Win, false, false, Run::Waiting, 1, 0},
    {"WinWithSafeLevel7IgnoresCatchingRows", 7, 3, Spin::Win, true, false, Run::Waiting, 1, 0},
    {"WinPastSafeLevel8IgnoresCatchingRows", 8, 9, Spin::Win, true, false, Run::Waiting, 1, 0},
    {"WinWithoutSafeLevel", 0, 1, Spin::Win, false, false, Run::Betting, 1, 0},
    {"WinWithoutSafeLevelKeepsTheBet", 0, 1, Spin::Win, true, false, Run::KeepBet, 1, 0},
    {"ZeroWithoutSafeLevelIgnoresCatchingRows", 0, 1, Spin::Zero, true, false, Run::Betting, 0, 2},
    {"LossWithoutSafeLevel", 0, 0, Spin::Loss, false, false, Run::Betting, 0, 1},
    {"LossWithoutSafeLevelIgnoresCatchingRows", 0, 2, Spin::Loss, true, false, Run::Betting, 0, 3},
};

TimerId timerOf(int mode, Run run) {
    switch (run) {
        case Run::Waiting:
            return mode == 1 ? TimerId::Timer3 : TimerId::Timer5;
        case Run::Betting:
            return mode == 1 ? TimerId::Timer1 : TimerId::Timer4;
        case Run::KeepBet:
            break;
    }
    return TimerId::Timer2;
}

// The start-up state, but for what the controls cannot reach: the box held checked, and in
// mode 2 seven recent spins already known while no bet has been set.
StartState startFor(int mode, const JudgementCase& c) {
    StartState start;
    start.catchingRowsChecked = c.catchingRows;
    if (mode == 2 && c.noBetYet) {
        start.recentSpins = {3, 8, 13, 22, 27, 31, 35};
    }
    return start;
}

class Judgement : public testing::TestWithParam<std::tuple<int, JudgementCase>> {};

TEST_P(Judgement, CountsAndStartsOneRun) {
    const auto& [mode, c] = GetParam();
    SessionRig rig(kStartSecond, startFor(mode, c));
    if (mode == 1) {
        rig.engine.clickMode1();
    } else if (!c.noBetYet) {
        for (int n : {3, 8, 13, 22, 27, 31}) {
            rig.spin(n);  // the warm-up
        }
    }
    for (std::int32_t miss = -1; miss < c.missBefore; ++miss) {
        rig.spin(0);  // a zero loses whatever the bet
    }
    if (c.safeLevel > 0) {
        rig.moveSlider(4);
    }
    if (c.safeLevel > 7) {
        rig.scheduler.advance(timerPeriodMs(TimerId::Timer8));
    }
    ASSERT_FALSE(rig.anyRun());
    ASSERT_EQ(rig.state().Miss, c.missBefore);
    ASSERT_EQ(rig.state().SafeLevel, c.safeLevel);
    ASSERT_EQ(rig.state().Wins, 0);
    ASSERT_EQ(rig.state().CatchingRowsChecked, c.catchingRows);
    const BetCode bet = rig.state().Current_Bet;
    ASSERT_EQ(bet == kNoBet, c.noBetYet);

    int number = 0;
    if (c.spin == Spin::Win) {
        number = winningNumber(bet);
    } else if (c.spin == Spin::Loss) {
        number = c.noBetYet ? 17 : losingNumber(bet);
    }
    rig.engine.clickTile(number);

    EXPECT_EQ(rig.state().Wins, c.winsAfter);
    EXPECT_EQ(rig.state().Miss, c.missAfter);
    EXPECT_EQ(rig.runs(), std::vector<TimerId>{timerOf(mode, c.expectedRun)});
    EXPECT_EQ(rig.state().Current_Bet, bet) << "the judgement sets no bet";
    EXPECT_TRUE(rig.finishRuns());
}

INSTANTIATE_TEST_SUITE_P(BothModes, Judgement,
                         testing::Combine(testing::Values(1, 2), testing::ValuesIn(kCases)),
                         CaseName(modeName));

// The box held checked lets a won bet start Timer2, which shows that same bet again.
TEST(KeepBetRun, ShowsTheBetJustWonAgain) {
    StartState start;
    start.catchingRowsChecked = true;
    SessionRig rig(kStartSecond, start);
    rig.engine.clickMode1();
    rig.spin(0);  // Timer1 leaves Red
    ASSERT_EQ(rig.state().Current_Bet, kBetRed);
    rig.engine.clickTile(winningNumber(kBetRed));
    ASSERT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer2});
    rig.ticks.clear();
    ASSERT_TRUE(rig.finishRuns());

    EXPECT_EQ(rig.state().Current_Bet, kBetRed);
    EXPECT_TRUE(rig.window.betVisible[kBetRed]);
    std::int32_t gauge = 0;
    for (const TickRecord& tick : rig.ticksOf(TimerId::Timer2)) {
        gauge = addToGauge(gauge, keepBetStep(tick.second));
        EXPECT_EQ(tick.after.gauge1, tick.enabledAfter ? gauge : 0) << "at " << tick.ms;
        EXPECT_EQ(tick.after.bet, kBetRed);
    }
    EXPECT_EQ(gauge, 100);
    EXPECT_EQ(rig.state().litTiles.count(), static_cast<std::size_t>(kNumberCount));
}

}  // namespace
}  // namespace kelvash::test
