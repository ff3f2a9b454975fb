// Undo and redo of recorded spins: each puts back every value of the session, the runs and the
// random source, and shows the window each change; both are refused while the board is locked.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "case_name.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

// What the recording window shows.
struct Shown {
    std::bitset<kNumberCount> litTiles;
    std::bitset<kBetCount> betVisible;
    int gauge1 = 0;
    int gauge2 = 0;
    bool reCalculateEnabled = false;
    std::string sliderValue;
    bool catchingRowsChecked = false;
    bool catchingRowsEnabled = false;
    bool mode1Checked = false;
    std::string currentNumber;
    std::vector<int> history;
    std::array<std::optional<int>, kHistoryCells> historyCells{};
    // Compares member by member, so a field added to this struct later takes part at once. The
    // last check in differences() relies on that.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Everything undo and redo put back, at one moment.
struct Moment {
    SessionState state;
    std::vector<PlayedSpin> played;
    std::bitset<kTimerCount> timers;  // the enabled ones
    // The state of the random source as one number. If undo restored everything but this, the
    // spins played afterwards would draw other values than they did the first time.
    std::uint64_t random = 0;
    Shown shown;
};

// Copies the engine's state, the enabled timers, the random source and the window into a value of
// its own, so that a Moment kept on a stack stays as it was while the rig plays on. The
// comparisons in these tests are between two such copies.
Moment momentOf(const SessionRig& rig) {
    Moment moment;
    moment.state = rig.state();
    moment.played = rig.engine.playedSpins();
    for (TimerId id : kAllTimers) {
        moment.timers.set(timerIndex(id), rig.isEnabled(id));
    }
    moment.random = rig.engine.randomSource().state();
    const RecordingWindow& w = rig.window;
    // The values are taken in the order in which Shown declares its members. Two neighbours of one
    // type, such as the gauges, would compile just as well if swapped, and the failure messages
    // would then name the wrong one.
    moment.shown = {w.litTiles,
                    w.betVisible,
                    w.gauge1,
                    w.gauge2,
                    w.reCalculateEnabled,
                    w.sliderValue,
                    w.catchingRowsChecked,
                    w.catchingRowsEnabled,
                    w.mode1Checked,
                    w.currentNumber,
                    w.history,
                    w.historyCells};
    return moment;
}

// The fallback for types that can be streamed: numbers, strings and bitsets. Types without a
// stream operator need an overload of their own below.
template <class Value>
std::string text(const Value& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
std::string text(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("-");
}
// Number, click time, lit bet and then the result, which is left out while it is undecided. A spin
// of 17 clicked at 1200 with lit bet 3 reads "17@1200/3+" if won, "17@1200/3-" if lost and
// "17@1200/3" before that.
std::string text(const PlayedSpin& spin) {
    return std::to_string(spin.number) + "@" + std::to_string(spin.clickedAt) + "/" +
           std::to_string(spin.litBet) + (spin.won ? (*spin.won ? "+" : "-") : "");
}
// Gives "{ 17 4 }" for two numbers and "{ }" for an empty list. The choice is made at compile time
// because std::to_string does not accept a PlayedSpin, so the branch not taken must not be
// compiled.
template <class Element>
std::string text(const std::vector<Element>& values) {
    std::string out = "{";
    for (const auto& value : values) {
        if constexpr (std::is_same_v<Element, PlayedSpin>) {
            out += ' ' + text(value);
        } else {
            out += ' ' + std::to_string(value);
        }
    }
    return out + " }";
}
// One bracket per cell, in the order of the array, with an empty cell as a dash: "[4][17][-]".
std::string text(const std::array<std::optional<int>, kHistoryCells>& cells) {
    std::string out;
    for (const auto& cell : cells) {
        out += '[' + text(cell) + ']';
    }
    return out;
}

// The fields that differ, each by name; empty when none does.
class Differences {
  public:
    // Needs only == and a text() for the type. Overloads for library types such as
    // std::optional<int> have to stand above this class, because a template finds no later ones
    // for them.
    template <class Value>
    void field(std::string_view name, const Value& expected, const Value& found) {
        if (!(expected == found)) {
            out_ << ' ' << name << " is " << text(found) << ", expected " << text(expected) << ';';
        }
    }
    std::string str() const { return out_.str(); }

  private:
    std::ostringstream out_;
};

// Compares by name so that a failure tells which value went wrong and how. The engine's state and
// what the window shows are listed separately, so a value restored in the engine but not shown, or
// the reverse, appears on its own.
std::string differences(const Moment& expected, const Moment& found) {
    Differences d;
    const SessionState& e = expected.state;
    const SessionState& f = found.state;
    d.field("Current_Num", e.Current_Num, f.Current_Num);
    d.field("Current_Bet", e.Current_Bet, f.Current_Bet);
    d.field("Wins", e.Wins, f.Wins);
    d.field("Miss", e.Miss, f.Miss);
    d.field("RecalcOffset", e.RecalcOffset, f.RecalcOffset);
    d.field("SafeLevel", e.SafeLevel, f.SafeLevel);
    d.field("RefHigh", e.RefHigh, f.RefHigh);
    d.field("RefOdd", e.RefOdd, f.RefOdd);
    d.field("RefBlack", e.RefBlack, f.RefBlack);
    d.field("PairChoice", e.PairChoice, f.PairChoice);
    d.field("NumbersList1", e.NumbersList1, f.NumbersList1);
    d.field("NumbersList2", e.NumbersList2, f.NumbersList2);
    d.field("spins as played", expected.played, found.played);
    d.field("Mode1Checked", e.Mode1Checked, f.Mode1Checked);
    d.field("CatchingRowsChecked", e.CatchingRowsChecked, f.CatchingRowsChecked);
    d.field("CatchingRowsEnabled", e.CatchingRowsEnabled, f.CatchingRowsEnabled);
    d.field("litTiles", e.litTiles, f.litTiles);
    d.field("betVisible", e.betVisible, f.betVisible);
    d.field("CGauge1Progress", e.CGauge1Progress, f.CGauge1Progress);
    d.field("CGauge2Progress", e.CGauge2Progress, f.CGauge2Progress);
    d.field("ReCalculateEnabled", e.ReCalculateEnabled, f.ReCalculateEnabled);
    d.field("sliderValueText", e.sliderValueText, f.sliderValueText);
    d.field("currentNumberText", e.currentNumberText, f.currentNumberText);
    d.field("enabled timers", expected.timers, found.timers);
    d.field("random source", expected.random, found.random);
    const Shown& es = expected.shown;
    const Shown& fs = found.shown;
    d.field("shown tiles", es.litTiles, fs.litTiles);
    d.field("shown bets", es.betVisible, fs.betVisible);
    d.field("shown CGauge1", es.gauge1, fs.gauge1);
    d.field("shown CGauge2", es.gauge2, fs.gauge2);
    d.field("shown ReCalculate", es.reCalculateEnabled, fs.reCalculateEnabled);
    d.field("shown slider value", es.sliderValue, fs.sliderValue);
    d.field("shown CatchingRows checked", es.catchingRowsChecked, fs.catchingRowsChecked);
    d.field("shown CatchingRows enabled", es.catchingRowsEnabled, fs.catchingRowsEnabled);
    d.field("shown Mode1", es.mode1Checked, fs.mode1Checked);
    d.field("shown current number", es.currentNumber, fs.currentNumber);
    d.field("history taken", es.history, fs.history);
    d.field("history cells", es.historyCells, fs.historyCells);
    std::string listed = d.str();
    // Compares the structs as a whole once no named field differs, which catches a member of
    // SessionState or Shown that has no line above. The timers and the random source are not part
    // of this check, so a new member of Moment itself needs its own line.
    if (listed.empty() && !(e == f && es == fs && expected.played == found.played)) {
        listed = " a value not compared by name above";  // a field added since
    }
    return listed;
}

::testing::AssertionResult same(const Moment& expected, const Moment& found) {
    const std::string differ = differences(expected, found);
    if (differ.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "differs:" << differ;
}

// A random session in which every undo and redo is checked against a model of the two stacks:
// the moment before each recorded spin still in the session, and the moment at which each spin
// still to redo was taken back.
class UndoSession {
  public:
    // The start state is drawn from the same generator that later picks the events, so one seed
    // settles the whole session. randomStart is static because it runs before rig_ exists.
    UndoSession(std::mt19937& random, std::uint32_t startSecond)
        : random_(random), rig_(startSecond, randomStart(random)) {
        rig_.window.keepCalls = false;
        rig_.logTicks = false;
    }

    // Plays one random event; false once something went wrong.
    bool playOne() {
        // The bounds are cumulative, so each share is the gap to the bound before: 45 in 100
        // events click a tile, 7 undo (45 to 51), 5 redo (52 to 56), 23 let time pass (72 to 94)
        // and the last 5 finish the runs. Moving one bound changes two shares.
        const int pick = uniform(0, 99);
        if (pick < 45) {
            clickTile();
        } else if (pick < 52) {
            tryUndo();
        } else if (pick < 57) {
            tryRedo();
        } else if (pick < 61) {
            rig_.engine.clickReCalculate();
        } else if (pick < 64) {
            rig_.engine.clickMode1();
        } else if (pick < 67) {
            rig_.engine.clickMode2();
        } else if (pick < 69) {
            rig_.engine.clickCatchingRows();
        } else if (pick < 72) {
            rig_.moveSlider(uniform(0, kSafeLevelPositions));
        } else if (pick < 95) {
            passTime();
        } else {
            finishRuns();
        }
        // Runs after each event, not only after an undo or redo, since a click, a recalculation or
        // the passing of time can lock or unlock the board.
        checkAvailability();
        return failure_.empty();
    }

    // Takes back every recorded spin, then puts every one back.
    bool undoAllAndRedoAll() {
        // The board has to be unlocked before the first undo, and `end` must be a moment without
        // runs, because it is what the last redo has to restore.
        finishRuns();
        const Moment end = momentOf(rig_);
        // Counted now because tryUndo shortens the stack. Spins that were already waiting to be
        // redone are not included, so the loop below stops at `end` and does not go past it.
        const std::size_t recorded = undoStack_.size();
        // On a locked board tryUndo returns without shortening the stack, so the loop gets on only
        // because the runs are finished after each undo. A run that does not end sets failure_,
        // which ends the loop too.
        while (failure_.empty() && !undoStack_.empty()) {
            tryUndo();
            finishRuns();  // an undo can bring back a recalculation that was starting
        }
        // The model's stack is empty here, so the engine must have nothing left either. undo() is
        // called even though canUndo() says no, to see that it refuses by itself.
        if (rig_.engine.canUndo() || rig_.engine.undo()) {
            fail("a spin the session started with could be taken back");
        }
        // No runs need finishing between these redos: tryUndo takes the moments they restore on an
        // unlocked board.
        for (std::size_t i = 0; failure_.empty() && i < recorded; ++i) {
            tryRedo();
        }
        check(same(end, momentOf(rig_)), "every spin undone and redone");
        checkAvailability();
        return failure_.empty();
    }

    const std::string& failure() const { return failure_; }
    std::size_t recordedSpins() const { return undoStack_.size(); }

  private:
    // The order of the draws is part of what the fixed seed reproduces. A draw added or moved here
    // changes this session and the ones after it.
    static StartState randomStart(std::mt19937& random) {
        StartState start;
        const auto coin = [&random] { return std::uniform_int_distribution(0, 1)(random) == 1; };
        start.mode1Checked = coin();
        start.catchingRowsChecked = coin();
        start.catchingRowsEnabled = coin();
        // Both ends are included, so sessions can start with no spins at all as well as with the
        // full kRecentSpins.
        const int recent = std::uniform_int_distribution(0, static_cast<int>(kRecentSpins))(random);
        for (int i = 0; i < recent; ++i) {
            start.recentSpins.push_back(std::uniform_int_distribution(0, kMaxNumber)(random));
        }
        return start;
    }

    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    void clickTile() {
        const SessionState& s = rig_.state();
        int n = uniform(kMinNumber, kMaxNumber);
        // Three clicks in four go to a lit tile. The fourth takes any number, lit or not, so that
        // clicks which record nothing are tried as well.
        if (uniform(0, 3) != 0 && s.litTiles.any()) {
            // Mostly a lit tile: while the board is locked only one is.
            std::vector<int> lit;
            for (int i = kMinNumber; i <= kMaxNumber; ++i) {
                if (s.litTiles.test(static_cast<std::size_t>(i))) {
                    lit.push_back(i);
                }
            }
            n = lit[static_cast<std::size_t>(uniform(0, static_cast<int>(lit.size()) - 1))];
        }
        // A click counts as a spin when its tile is lit and no calculation is running. A
        // recalculation that has not yet ticked does not prevent it, so this is not the same as
        // asking whether the board is unlocked. It is worked out before the click, which changes
        // both conditions.
        const bool records =
            s.litTiles.test(static_cast<std::size_t>(n)) && !calculationRunning(rig_);
        const Moment before = momentOf(rig_);
        const std::size_t spins = s.NumbersList2.size();
        rig_.engine.clickTile(n);
        // With 5 spins in the list, a recorded click must leave 6 and any other click 5.
        if (rig_.state().NumbersList2.size() != spins + (records ? 1 : 0)) {
            fail("a click recorded other than expected");
            return;
        }
        if (!records) {
            return;
        }
        // The model follows the engine: the undo of this spin must lead back to just before the
        // click, and a new spin drops whatever could be redone.
        undoStack_.push_back(before);
        redoStack_.clear();
        // redoableSpin() is tested for holding a value, not for the value itself, so a redoable 0
        // counts too.
        if (rig_.engine.canRedo() || rig_.engine.redoableSpin()) {
            fail("a new spin left a spin to redo");
        }
        checkRefused("while the spin's run goes");
        // Seven spins in ten make the round trip. The others leave their run going, so that the
        // events that follow meet a locked board.
        if (uniform(0, 9) < 7) {
            // The round trip of every spin: undo to just before the click, redo to its end.
            finishRuns();
            const Moment after = momentOf(rig_);
            tryUndo();
            // The undo may have brought back a recalculation, and on a locked board tryRedo would
            // only check the refusal, leaving the spin undone and the comparison below to fail.
            finishRuns();
            tryRedo();
            check(same(after, momentOf(rig_)), "a spin undone and redone at once");
        }
    }

    // Tests one of three cases: refusal on a locked board, refusal with nothing recorded, or an
    // undo compared with the top of undoStack_. In the last case one entry leaves undoStack_ and
    // one joins redoStack_.
    void tryUndo() {
        if (!rig_.engine.boardUnlocked()) {
            checkRefused("on a locked board");
            return;
        }
        if (undoStack_.empty()) {
            check(!rig_.engine.undo(), "undo with no recorded spin");
            return;
        }
        // Taken before the undo, because this is the moment that a redo must restore.
        const Moment now = momentOf(rig_);
        const int spin = now.state.NumbersList2.back();
        if (rig_.engine.undoableSpin() != spin) {
            fail("undo would take back " + text(rig_.engine.undoableSpin()) + ", not " +
                 std::to_string(spin));
        }
        check(rig_.engine.undo(), "undo refused");
        check(same(undoStack_.back(), momentOf(rig_)), "an undo of " + std::to_string(spin));
        undoStack_.pop_back();
        redoStack_.push_back(now);
        checkWindow("an undo");
    }

    void tryRedo() {
        if (!rig_.engine.boardUnlocked()) {
            checkRefused("on a locked board");
            return;
        }
        if (redoStack_.empty()) {
            check(!rig_.engine.redo(), "redo with nothing undone");
            return;
        }
        const Moment now = momentOf(rig_);
        // This moment was taken before the undo, so its list still ends with the spin taken back.
        // With 17 and 4 played and 4 undone, it holds {17, 4} and the engine must offer 4.
        const int spin = redoStack_.back().state.NumbersList2.back();
        if (rig_.engine.redoableSpin() != spin) {
            fail("redo would put back " + text(rig_.engine.redoableSpin()) + ", not " +
                 std::to_string(spin));
        }
        check(rig_.engine.redo(), "redo refused");
        check(same(redoStack_.back(), momentOf(rig_)), "a redo of " + std::to_string(spin));
        redoStack_.pop_back();
        // The next undo must return to this moment, not to the one tryUndo removed: a
        // recalculation may have finished or a setting changed between the undo and this redo.
        undoStack_.push_back(now);
        checkWindow("a redo");
    }

    // Undo and redo change nothing while a run goes.
    void checkRefused(std::string_view when) {
        const Moment now = momentOf(rig_);
        // The queries come first, and && stops at the first that fails, so undo() and redo() are
        // called only when the engine claims to offer neither. They must then refuse by
        // themselves.
        const bool refused = !rig_.engine.canUndo() && !rig_.engine.canRedo() &&
                             !rig_.engine.undoableSpin() && !rig_.engine.redoableSpin() &&
                             !rig_.engine.undo() && !rig_.engine.redo();
        check(refused, std::string("undo or redo taken ") + std::string(when));
        check(same(now, momentOf(rig_)),
              std::string("a refused undo or redo ") + std::string(when));
    }

    void checkAvailability() {
        // The engine must agree with the model both ways: an action is offered exactly when no run
        // is going and its stack holds something.
        const bool unlocked = !rig_.anyRun();
        if (rig_.engine.boardUnlocked() != unlocked ||
            rig_.engine.canUndo() != (unlocked && !undoStack_.empty()) ||
            rig_.engine.canRedo() != (unlocked && !redoStack_.empty())) {
            fail("undo or redo offered when it should not be, or not when it should");
        }
    }

    void checkWindow(std::string_view after) {
        check(showsState(rig_.window, rig_.state()), after);
        // A restore should tell the window only of values that differ. A call that sets what is
        // already shown ends up in this list.
        if (!rig_.window.unchangedCalls.empty()) {
            fail("the window was told of no change: " + rig_.window.unchangedCalls.front());
        }
        // These two timers go on through the whole session, so after any number of undos they must
        // still count one start and no stop. Restoring them by stopping and starting again would
        // show here.
        for (TimerId id : {TimerId::Show_Data, TimerId::Timer8}) {
            const auto index = timerIndex(id);
            if (rig_.starts[index] != 1 || rig_.stops[index] != 0) {
                fail(std::string(timerName(id)) + " was stopped or restarted");
            }
        }
        check(keptSchedule(rig_), after);
    }

    void passTime() {
        // Half the steps advance by 0 to 60, four in ten by up to 1500 and one in ten by up to
        // 8000, so both partial and long progress of a run occur.
        const int scale = uniform(0, 9);
        rig_.scheduler.advance(scale < 5 ? uniform(0, 60)
                                         : (scale < 9 ? uniform(0, 1500) : uniform(0, 8000)));
    }

    void finishRuns() {
        if (!rig_.finishRuns()) {
            fail("a run did not end within two minutes");
        }
    }

    // Chosen for an AssertionResult, so that its message, with the list of differing fields, is
    // kept. The bool overload has only `what` to report.
    void check(const ::testing::AssertionResult& result, std::string_view what) {
        if (!result) {
            fail(std::string(what) + ": " + result.message());
        }
    }
    void check(bool result, std::string_view what) {
        if (!result) {
            fail(std::string(what));
        }
    }
    // Keeps the first failure only. Once engine and model disagree, later checks tend to fail as a
    // consequence and would hide the cause.
    void fail(const std::string& what) {
        if (failure_.empty()) {
            failure_ = what + ", at " + std::to_string(rig_.scheduler.nowMs()) + " ms";
        }
    }

    // Shared with the test and the other sessions, which draw from it one after the other. To
    // replay session 12, sessions 0 to 11 have to be played first.
    std::mt19937& random_;
    SessionRig rig_;
    std::vector<Moment> undoStack_;
    std::vector<Moment> redoStack_;
    std::string failure_;
};

TEST(UndoRedo, RandomSessionsPutBackEveryValueTheRunsAndTheRandomSource) {
    constexpr int kSessions = 400;
    constexpr int kEvents = 60;
    std::mt19937 random(20'250'301u);  // fixed, so that a failure can be replayed
    std::size_t longest = 0;
    for (int session = 0; session < kSessions; ++session) {
        const std::uint32_t startSecond =
            kStartSecond + std::uniform_int_distribution<std::uint32_t>(0, 1'000'000)(random);
        UndoSession play(random, startSecond);
        bool kept = true;
        for (int event = 0; event < kEvents && kept; ++event) {
            kept = play.playOne();
        }
        // Read before everything is undone, since a failure halfway through would leave the stack
        // shorter.
        longest = std::max(longest, play.recordedSpins());
        // Skipped after a failed event, because the model's stacks may no longer match the engine.
        kept = kept && play.undoAllAndRedoAll();
        ASSERT_TRUE(kept) << "session " << session << ": " << play.failure();
    }
    // The history strip's last cell is refilled only once more spins than it shows are kept.
    EXPECT_GT(longest, kHistoryCells);
}

// A rig whose first spin was recorded, played to its end, with a second spin taken back: both
// undo and redo are on offer.
SessionRig& withUndoAndRedo(SessionRig& rig) {
    // Leaves {17} in the list, with 17 to undo and 4 to redo. The tests below count on these
    // numbers.
    rig.spin(17);
    rig.spin(4);
    EXPECT_TRUE(rig.engine.undo());
    EXPECT_TRUE(rig.engine.canUndo());
    EXPECT_TRUE(rig.engine.canRedo());
    return rig;
}

struct LockedCase {
    const char* name;
    TimerId run;
};

class UndoRedoLocked : public testing::TestWithParam<LockedCase> {};

TEST_P(UndoRedoLocked, AreRefusedAndChangeNothingWhileARunGoes) {
    const TimerId run = GetParam().run;
    SessionRig rig(kStartSecond, startStateFor(run));
    // A recalculation records no spin, so it needs spins played beforehand to have an undo and a
    // redo to refuse. It is also the one run after which the redo must still be there, as the last
    // line of the test expects.
    if (run == TimerId::RecalculateTimer) {
        withUndoAndRedo(rig);
    }
    startRun(rig, run);
    ASSERT_TRUE(rig.isEnabled(run));
    const bool hadSpins = !rig.state().NumbersList2.empty();
    const Moment before = momentOf(rig);
    // Cleared just before the refused calls, so that whatever is found afterwards comes from them.
    // This is stricter than comparing moments: a call that showed the same value again would be
    // found too.
    rig.window.calls.clear();

    EXPECT_FALSE(rig.engine.boardUnlocked());
    EXPECT_FALSE(rig.engine.canUndo());
    EXPECT_FALSE(rig.engine.canRedo());
    EXPECT_EQ(rig.engine.undoableSpin(), std::nullopt);
    EXPECT_EQ(rig.engine.redoableSpin(), std::nullopt);
    EXPECT_FALSE(rig.engine.undo());
    EXPECT_FALSE(rig.engine.redo());
    EXPECT_TRUE(same(before, momentOf(rig)));
    EXPECT_EQ(rig.window.calls, std::vector<std::string>{});

    // Once the run has ended, the spin that started it (or the one before) can be undone.
    ASSERT_TRUE(rig.finishRuns());
    EXPECT_TRUE(rig.engine.boardUnlocked());
    EXPECT_EQ(rig.engine.canUndo(), hadSpins);
    EXPECT_EQ(rig.engine.canRedo(), run == TimerId::RecalculateTimer);
}

// Lists the runs that lock the board. Show_Data and Timer8 are not among them, as they keep going
// while it is unlocked.
INSTANTIATE_TEST_SUITE_P(Runs, UndoRedoLocked,
                         testing::Values(LockedCase{"Timer1", TimerId::Timer1},
                                         LockedCase{"Timer2", TimerId::Timer2},
                                         LockedCase{"Timer3", TimerId::Timer3},
                                         LockedCase{"Timer4", TimerId::Timer4},
                                         LockedCase{"Timer5", TimerId::Timer5},
                                         LockedCase{"RecalculateTimer", TimerId::RecalculateTimer}),
                         test::CaseName());

TEST(UndoRedo, ANewSpinAfterAnUndoLeavesNothingToRedo) {
    SessionRig rig;
    withUndoAndRedo(rig);
    EXPECT_EQ(rig.engine.redoableSpin(), 4);

    rig.spin(9);

    EXPECT_FALSE(rig.engine.canRedo());
    EXPECT_EQ(rig.engine.redoableSpin(), std::nullopt);
    EXPECT_FALSE(rig.engine.redo());
    EXPECT_EQ(rig.state().NumbersList2, (SpinList{17, 9}));
    EXPECT_EQ(rig.engine.undoableSpin(), 9);
}

// A click during a run records nothing, and leaves what can be redone.
TEST(UndoRedo, AClickThatRecordsNothingMakesNoUndoEntry) {
    SessionRig rig;
    withUndoAndRedo(rig);
    rig.engine.clickReCalculate();
    rig.engine.clickTile(11);  // before the recalculation's first tick the board is still lit
    ASSERT_EQ(rig.state().NumbersList2, (SpinList{17, 11}));
    ASSERT_TRUE(calculationRunning(rig));
    // Copied before the click, so that the number clicked is the one the running spin has lit.
    const int current = rig.state().Current_Num;
    rig.engine.clickTile(current);  // the one lit tile, during the spin's run
    ASSERT_TRUE(rig.finishRuns());
    EXPECT_EQ(rig.state().NumbersList2, (SpinList{17, 11}));

    // One undo takes back 11, with the recalculation that was starting when it was clicked.
    ASSERT_TRUE(rig.engine.undo());
    EXPECT_EQ(rig.state().NumbersList2, SpinList{17});
    // The undo restores the moment before the click on 11, when the recalculation was already
    // enabled, so that run is going again and has to finish before anything more is offered.
    EXPECT_EQ(rig.runs(), std::vector<TimerId>{TimerId::RecalculateTimer});
    ASSERT_TRUE(rig.finishRuns());
    EXPECT_EQ(rig.engine.undoableSpin(), 17);
    // It is 11 and not the 4 undone at the start: recording 11 dropped that one.
    EXPECT_EQ(rig.engine.redoableSpin(), 11);
}

TEST(UndoRedo, TheSpinsASessionStartsWithStay) {
    StartState start;
    // Seven spins are one fewer than the strip shows. After 8 and 9 there are nine, so the strip
    // runs from 9 down to 2. Undoing 9 brings 1 back into the last cell, and undoing 8 leaves that
    // cell empty.
    start.recentSpins = {1, 2, 3, 4, 5, 6, 7};
    SessionRig rig(kStartSecond, start);
    EXPECT_FALSE(rig.engine.canUndo());
    EXPECT_FALSE(rig.engine.undo());

    rig.spin(8);
    rig.spin(9);
    ASSERT_EQ(rig.window.historyCells.back(), 2);
    EXPECT_TRUE(rig.engine.undo());
    // The strip's last cell takes back the spin it showed before 9.
    EXPECT_EQ(rig.window.historyCells.back(), 1);
    EXPECT_TRUE(rig.engine.undo());
    EXPECT_EQ(rig.window.historyCells.back(), std::nullopt);

    EXPECT_FALSE(rig.engine.canUndo());
    EXPECT_FALSE(rig.engine.undo());
    EXPECT_EQ(rig.state().NumbersList2, (SpinList{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rig.state().NumbersList1, (SpinList{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(showsState(rig.window, rig.state()));
}

// A session without undo plays exactly as one with it, and has nothing to take back.
TEST(UndoRedo, ASessionWithoutUndoPlaysTheSameAndTakesNothingBack) {
    StartState start;
    start.mode1Checked = true;
    SessionRig undoable(kStartSecond, start);
    start.undoable = false;
    SessionRig plain(kStartSecond, start);
    // Both rigs have the same start second and start state and get the same events, so only the
    // undo setting can make them differ.
    for (SessionRig* rig : {&undoable, &plain}) {
        for (int n : {17, 4, 0, 22, 31}) {
            rig->spin(n);
        }
        rig->engine.clickReCalculate();
        ASSERT_TRUE(rig->finishRuns());
        rig->spin(8);
    }
    // The spins as played are kept only to be taken back.
    Moment played = momentOf(undoable);
    // Five spins from the list and the 8 after the recalculation.
    EXPECT_EQ(played.played.size(), 6u);
    // The session without undo keeps no such list, so it is emptied here. All the rest must match,
    // including the random source, which shows that recording for undo draws no random numbers.
    played.played.clear();
    EXPECT_TRUE(same(played, momentOf(plain)));
    EXPECT_EQ(undoable.engine.undoableSpin(), 8);

    EXPECT_FALSE(plain.engine.canUndo());
    EXPECT_EQ(plain.engine.undoableSpin(), std::nullopt);
    const Moment before = momentOf(plain);
    EXPECT_FALSE(plain.engine.undo());
    EXPECT_FALSE(plain.engine.redo());
    EXPECT_TRUE(same(before, momentOf(plain)));
}

}  // namespace
}  // namespace kelvash::test
