// The entry of a spin: the board, the recording in the two lists, and the clicks the engine
// refuses or takes a second time.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "expectations.h"
#include "session_rig.h"
#include "virtual_scheduler.h"

namespace kelvash::test {
namespace {

// Everything a tile click may change.
struct Observed {
    std::int32_t currentNum;
    std::int32_t wins;
    std::int32_t miss;
    BetCode bet;
    SpinList recent;
    SpinList all;
    std::vector<TimerId> runs;
    std::string litTiles;
    std::size_t historyCells;
    friend bool operator==(const Observed&, const Observed&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Observed& o) {
        out << "{Current_Num " << o.currentNum << ", Wins " << o.wins << ", Miss " << o.miss
            << ", Current_Bet " << o.bet << ", " << o.recent.size() << " recent, " << o.all.size()
            << " recorded, runs";
        for (TimerId id : o.runs) {
            out << ' ' << id;
        }
        return out << ", tiles " << o.litTiles << ", history " << o.historyCells << '}';
    }
};

Observed observe(const SessionRig& rig) {
    const SessionState& s = rig.state();
    return Observed{s.Current_Num,
                    s.Wins,
                    s.Miss,
                    s.Current_Bet,
                    s.NumbersList1,
                    s.NumbersList2,
                    rig.runs(),
                    s.litTiles.to_string(),
                    rig.window.history.size()};
}

SpinList spins(std::initializer_list<std::uint8_t> numbers) {
    return SpinList(numbers);
}

TEST(SpinEntry, RecordsEveryNumberAndKeepsTheLastSevenRecent) {
    SessionRig rig;
    EXPECT_EQ(rig.state().Current_Num, -1);
    rig.spin(12);
    EXPECT_EQ(rig.state().Current_Num, 12);
    EXPECT_EQ(rig.state().NumbersList1, spins({12}));
    EXPECT_EQ(rig.state().NumbersList2, spins({12}));
    for (int n : {0, 36, 7, 25, 0, 3, 19}) {
        rig.spin(n);
    }
    EXPECT_EQ(rig.state().NumbersList1, spins({0, 36, 7, 25, 0, 3, 19}));
    EXPECT_EQ(rig.state().NumbersList2, spins({12, 0, 36, 7, 25, 0, 3, 19}));
    EXPECT_EQ(rig.window.history, (std::vector<int>{12, 0, 36, 7, 25, 0, 3, 19}));
}

TEST(SpinEntry, LockedBoardShowsOnlyTheEnteredNumberUntilTheRunEnds) {
    SessionRig rig;
    rig.engine.clickTile(9);
    std::bitset<kNumberCount> onlyNine;
    onlyNine.set(9);
    EXPECT_EQ(rig.window.litTiles, onlyNine);
    EXPECT_TRUE(showsState(rig.window, rig.state()));

    const Observed before = observe(rig);
    const std::size_t calls = rig.window.calls.size();
    rig.engine.clickTile(10);  // an unlit tile takes no click
    EXPECT_EQ(observe(rig), before);
    EXPECT_EQ(rig.window.calls.size(), calls);

    ASSERT_TRUE(rig.finishRuns());
    EXPECT_TRUE(rig.window.litTiles.all());
}

// A window told of tiles one by one hears of each tile that changes, in number order, and of no
// other: the board goes dark, then the entered number lights; the run's end lights the rest.
TEST(SpinEntry, WindowHearsOfEachChangedTileInNumberOrder) {
    SessionRig rig;
    const auto tileCalls = [&rig] {
        std::vector<std::string> tiles;
        for (const std::string& call : rig.window.calls) {
            if (call.starts_with("showTile ")) {
                tiles.push_back(call);
            }
        }
        rig.window.calls.clear();
        return tiles;
    };
    rig.window.calls.clear();
    rig.engine.clickTile(9);
    std::vector<std::string> expected;
    expected.reserve(kNumberCount + 1);
    for (int n = 0; n < kNumberCount; ++n) {
        expected.push_back("showTile " + std::to_string(n) + " 0");
    }
    expected.emplace_back("showTile 9 1");
    EXPECT_EQ(tileCalls(), expected);

    ASSERT_TRUE(rig.finishRuns());
    expected.clear();
    for (int n = 0; n < kNumberCount; ++n) {
        if (n != 9) {
            expected.push_back("showTile " + std::to_string(n) + " 1");
        }
    }
    EXPECT_EQ(tileCalls(), expected);
    EXPECT_TRUE(rig.window.unchangedCalls.empty()) << rig.window.unchangedCalls.front();
}

// A recording window that says it shows nothing.
class SilentWindow : public RecordingWindow {
  public:
    bool showsAnything() const override { return false; }
};

// A window that shows nothing is not told of what spins and their runs change: the tiles, the
// bets, the gauges, Re-Calculate, the history strip. The session plays as with any window.
TEST(SpinEntry, WindowThatShowsNothingHearsNothingOfSpins) {
    SessionRig shown;
    SilentWindow silentWindow;
    VirtualScheduler scheduler(kStartSecond);
    SpinEngine silent(silentWindow, scheduler, scheduler);
    scheduler.setSink(&silent);
    silentWindow.calls.clear();
    for (int n : {5, 0, 36, 12, 7, 19, 23, 8, 8, 30}) {
        shown.spin(n);
        silent.clickTile(n);
        while (calculationRunning(scheduler)) {
            scheduler.step();
        }
    }
    shown.engine.clickReCalculate();
    silent.clickReCalculate();
    ASSERT_TRUE(shown.finishRuns());
    scheduler.stepWhileEnabled(TimerId::RecalculateTimer);
    EXPECT_TRUE(silent.state() == shown.state());
    EXPECT_FALSE(shown.window.calls.empty());
    const auto told = [&silentWindow](std::string_view operation) {
        return std::ranges::any_of(silentWindow.calls, [operation](const std::string& call) {
            return call.starts_with(operation);
        });
    };
    for (std::string_view operation :
         {"showTile", "showBetPicture", "setGaugeProgress", "enableReCalculate", "pushHistory"}) {
        EXPECT_FALSE(told(operation)) << operation;
    }
}

// While Timer1 or Timer2 runs, a click on the lit tile is dropped whole, before the first tick
// and after some.
class BettingRunRefusesTiles : public testing::TestWithParam<TimerId> {};

TEST_P(BettingRunRefusesTiles, ClickChangesNothing) {
    SessionRig rig(kStartSecond, startStateFor(GetParam()));
    startRun(rig, GetParam());
    ASSERT_EQ(rig.runs(), std::vector<TimerId>{GetParam()});
    const int entered = rig.state().Current_Num;
    for (std::int64_t wait : {0, 3 * timerPeriodMs(GetParam())}) {
        rig.scheduler.advance(wait);
        ASSERT_EQ(rig.runs(), std::vector<TimerId>{GetParam()});
        const Observed before = observe(rig);
        const std::size_t calls = rig.window.calls.size();
        rig.engine.clickTile(entered);
        EXPECT_EQ(observe(rig), before) << "after " << wait << " ms";
        EXPECT_EQ(rig.window.calls.size(), calls) << "after " << wait << " ms";
    }
    EXPECT_TRUE(rig.finishRuns());
    EXPECT_TRUE(keptSchedule(rig));
}

INSTANTIATE_TEST_SUITE_P(Runs, BettingRunRefusesTiles,
                         testing::Values(TimerId::Timer1, TimerId::Timer2), CaseName(timerName));

enum class Spin { Zero, Win, Loss };

struct SecondClickCase {
    const char* name;
    int mode;
    bool warmedUp;  // mode 2: six spins already recorded
    std::int32_t safeLevel;
    Spin spin;
    TimerId run;
    std::int32_t winsAfterTwo;
    std::int32_t missAfterTwo;
};

// A second click on the lit tile before the run's first tick: the bet is still the one judged
// the first time.
const SecondClickCase kSecondClicks[] = {
    {"WarmUpJudgesNothing", 2, false, 0, Spin::Loss, TimerId::Timer5, 0, -1},
    {"WaitingRunOfMode2", 2, true, 7, Spin::Loss, TimerId::Timer5, 0, 1},
    {"BettingRunOfMode2", 2, true, 0, Spin::Win, TimerId::Timer4, 2, 0},
    {"ZeroInBettingRunOfMode2", 2, true, 0, Spin::Zero, TimerId::Timer4, 0, 1},
    {"WaitingRunOfMode1", 1, false, 7, Spin::Zero, TimerId::Timer3, 0, 1},
};

class SecondClick : public testing::TestWithParam<SecondClickCase> {};

TEST_P(SecondClick, IsJudgedAgainButNotRecorded) {
    const SecondClickCase& c = GetParam();
    SessionRig rig;
    if (c.mode == 1) {
        rig.engine.clickMode1();
    }
    if (c.warmedUp) {
        for (int n : {2, 4, 6, 8, 10, 11}) {
            rig.spin(n);
        }
    }
    if (c.safeLevel > 0) {
        rig.moveSlider(1);
    }
    const BetCode bet = rig.state().Current_Bet;
    int number = 0;
    if (c.spin == Spin::Win) {
        number = winningNumber(bet);
    } else if (c.spin == Spin::Loss) {
        number = isBetCode(bet) ? losingNumber(bet) : 17;
    }
    rig.ticks.clear();
    const std::int64_t clickedMs = rig.scheduler.nowMs();
    rig.engine.clickTile(number);
    ASSERT_EQ(rig.runs(), std::vector<TimerId>{c.run});
    const Observed first = observe(rig);

    rig.scheduler.advance(timerPeriodMs(c.run) - 1);
    ASSERT_EQ(rig.state().CGauge1Progress, 0) << "the run has not ticked yet";
    rig.engine.clickTile(number);
    const Observed second = observe(rig);
    EXPECT_EQ(second.recent, first.recent);
    EXPECT_EQ(second.all, first.all);
    EXPECT_EQ(second.historyCells, first.historyCells);
    EXPECT_EQ(second.runs, std::vector<TimerId>{c.run});
    EXPECT_EQ(second.wins, c.winsAfterTwo);
    EXPECT_EQ(second.miss, c.missAfterTwo);

    ASSERT_TRUE(rig.finishRuns());
    const std::vector<TickRecord> ticks = rig.ticksOf(c.run);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().ms, clickedMs + timerPeriodMs(c.run)) << "the run was restarted";
    EXPECT_TRUE(keptSchedule(rig));
}

INSTANTIATE_TEST_SUITE_P(Runs, SecondClick, testing::ValuesIn(kSecondClicks), test::CaseName());

// Timer3 sets a new random bet on every tick, so a second click after its first tick is judged
// against that bet, not the one judged the first time (Red here).
TEST(SecondClickInMode1, DuringWaitingRunOfMode1IsJudgedAgainstTheBetOfItsLatestTick) {
    constexpr int kRedNumber = 1;
    for (bool newBetWins : {false, true}) {
        SCOPED_TRACE(testing::Message() << "new bet wins: " << newBetWins);
        std::uint32_t second = kStartSecond + 10;
        while (BetWins(randomBetIn(second, 0), kRedNumber) != newBetWins) {
            ++second;
        }
        SessionRig rig;
        rig.engine.clickMode1();
        rig.spin(0);  // Timer1 leaves Red
        ASSERT_EQ(rig.state().Current_Bet, kBetRed);
        rig.moveSlider(6);
        rig.scheduler.setClock(second, 0);
        rig.engine.clickTile(kRedNumber);  // a win against Red: SafeLevel 7 makes it wait
        ASSERT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer3});
        ASSERT_EQ(rig.state().Wins, 1);
        ASSERT_EQ(rig.state().Miss, 0);
        rig.scheduler.advance(timerPeriodMs(TimerId::Timer3));
        ASSERT_EQ(rig.state().Current_Bet, randomBetIn(second, 0));

        rig.engine.clickTile(kRedNumber);
        EXPECT_EQ(rig.state().Wins, newBetWins ? 2 : 1);
        EXPECT_EQ(rig.state().Miss, newBetWins ? 0 : 1);
        EXPECT_EQ(rig.state().NumbersList2, spins({0, kRedNumber}));
        EXPECT_TRUE(rig.finishRuns());
    }
}

// A session that starts elsewhere than at start-up: the window hears of every value that differs,
// and a start that no recording could have made is refused.
TEST(StartState, WindowShowsWhereTheSessionStarts) {
    SessionRig rig(kStartSecond, StartState{.mode1Checked = true,
                                            .catchingRowsChecked = true,
                                            .catchingRowsEnabled = true,
                                            .recentSpins = {0, 36, 7}});
    EXPECT_EQ(rig.state().NumbersList1, spins({0, 36, 7}));
    EXPECT_EQ(rig.state().NumbersList2, spins({0, 36, 7}));
    EXPECT_EQ(rig.window.history, (std::vector<int>{0, 36, 7}));
    EXPECT_TRUE(showsState(rig.window, rig.state()));
    EXPECT_TRUE(rig.window.mode1Checked);
    EXPECT_TRUE(rig.window.catchingRowsChecked);
}

TEST(StartState, RefusesSpinsNoRecordingMakes) {
    for (const std::vector<int>& spins : {std::vector<int>{37}, std::vector<int>{5, -1},
                                          std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}}) {
        RecordingWindow window;
        VirtualScheduler scheduler;
        EXPECT_THROW(SpinEngine(window, scheduler, scheduler, StartState{.recentSpins = spins}),
                     std::invalid_argument)
            << spins.size() << " spins";
    }
}

// An engine that keeps no spin list plays every spin as one that keeps it, the history strip
// included: only NumbersList2 stays empty, however long the session.
TEST(SpinEntry, WithoutTheSpinListTheSessionIsTheSame) {
    StartState start;
    start.recentSpins = {3, 30};
    start.undoable = false;
    SessionRig keeping(kStartSecond, start);
    start.keepsEverySpin = false;
    SessionRig plain(kStartSecond, start);
    for (SessionRig* rig : {&keeping, &plain}) {
        for (int n : {5, 0, 36, 12, 7, 19, 23, 8, 8, 30, 1, 2, 17, 17, 34}) {
            rig->spin(n);
        }
        rig->engine.clickReCalculate();
        ASSERT_TRUE(rig->finishRuns());
        rig->spin(26);
    }
    EXPECT_EQ(keeping.state().NumbersList2.size(), 18u);
    EXPECT_TRUE(plain.state().NumbersList2.empty());
    SessionState expected = keeping.state();
    expected.NumbersList2.clear();
    EXPECT_TRUE(plain.state() == expected);
    EXPECT_EQ(plain.window.history, keeping.window.history);
    EXPECT_EQ(plain.window.calls, keeping.window.calls);
}

// Undo takes spins back from the list, so an undoable engine keeps it.
TEST(SpinEntry, AnUndoableSessionKeepsTheSpinList) {
    StartState start;
    start.keepsEverySpin = false;
    EXPECT_THROW(SessionRig(kStartSecond, start), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash::test
