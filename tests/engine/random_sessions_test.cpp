// Thousands of random sessions (tiles, Re-Calculate, options, time passing), each checked after
// every event and every tick against what must always hold, with the lists kept by a model of
// their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "session_rig.h"

namespace kelvash::test {
namespace {

// What the spin lists and options should hold, from the rules of recording alone.
struct Model {
    // The last kRecentSpins numbers, oldest first; a recalculation tick in mode 2 empties it,
    // while `all` keeps growing.
    SpinList recent;
    SpinList all;
    std::vector<int> allNumbers;
    // Stays -1 until a click is taken. A click taken during a calculation sets it too, though it
    // records no spin.
    std::int32_t currentNum = -1;
    bool mode1 = false;
    // Never goes back to false: from the first move on, SafeLevel is 7 or 8 and no longer 0.
    bool sliderMoved = false;
    int sliderPosition = 0;
    std::int32_t wins = 0;  // the most seen so far: Wins never goes down
};

// Streams the parts one after another into one string. A bool comes out as 1 or 0.
template <typename... Parts>
std::string describe(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// The first invariant broken, or empty. Checked after every tick: it builds text only for a
// failure.
std::string violation(const SessionRig& rig, Model& model) {
    const SessionState& s = rig.state();
    if (s.NumbersList1 != model.recent || s.NumbersList1.size() > kRecentSpins) {
        return describe("NumbersList1 holds ", s.NumbersList1.size(), " lines, expected ",
                        model.recent.size());
    }
    if (s.NumbersList2 != model.all) {
        return describe("NumbersList2 holds ", s.NumbersList2.size(), " lines, expected ",
                        model.all.size());
    }
    if (rig.window.history != model.allNumbers) {
        return describe("the history strip took ", rig.window.history.size(), " numbers");
    }
    if (s.Current_Num != model.currentNum) {
        return describe("Current_Num ", s.Current_Num, ", expected ", model.currentNum);
    }
    if (s.CGauge1Progress < 0 || s.CGauge1Progress > 100 || s.CGauge2Progress < 0 ||
        s.CGauge2Progress > 100) {
        return describe("gauges at ", s.CGauge1Progress, " and ", s.CGauge2Progress);
    }
    if (s.Current_Bet < -1 || s.Current_Bet > 5) {
        return describe("Current_Bet ", s.Current_Bet);
    }
    if (s.Wins < model.wins || s.Miss < -1) {
        return describe("Wins ", s.Wins, " after ", model.wins, ", Miss ", s.Miss);
    }
    // After a move both values are valid, as it depends on whether Timer8 has ticked since.
    if (model.sliderMoved ? (s.SafeLevel != 7 && s.SafeLevel != 8) : s.SafeLevel != 0) {
        return describe("SafeLevel ", s.SafeLevel);
    }
    if (s.sliderValueText != std::to_string(model.sliderMoved ? model.sliderPosition : 0)) {
        return describe("slider value ", s.sliderValueText);
    }
    if (s.Mode1Checked != model.mode1 || s.CatchingRowsChecked) {
        return describe("Mode1 checked ", s.Mode1Checked, ", CatchingRows checked ",
                        s.CatchingRowsChecked);
    }
    // The board may be dark, fully lit, or lit on the last number alone. The check for Current_Num
    // >= 0 must come before the cast, which would turn -1 into an index far out of range.
    if (const std::size_t lit = s.litTiles.count();
        lit != 0 && lit != std::size_t{kNumberCount} &&
        !(lit == 1 && s.Current_Num >= 0 &&
          s.litTiles.test(static_cast<std::size_t>(s.Current_Num)))) {
        return describe(lit, " tiles lit, Current_Num ", s.Current_Num);
    }
    if (!calculationRunning(rig) && (s.CGauge1Progress != 0 || !s.ReCalculateEnabled)) {
        return describe("no calculation runs, yet CGauge1 at ", s.CGauge1Progress,
                        " and ReCalculate ", (s.ReCalculateEnabled ? "enabled" : "disabled"));
    }
    if (!rig.isEnabled(TimerId::RecalculateTimer) && s.CGauge2Progress != 0) {
        return describe("no recalculation, yet CGauge2 at ", s.CGauge2Progress);
    }
    if (!rig.anyRun() && !s.litTiles.all()) {
        return describe("no run, yet the board is locked");
    }
    if (const auto shown = showsState(rig.window, s); !shown) {
        return describe(shown.message());
    }
    if (!rig.window.unchangedCalls.empty()) {
        return describe("the window was told of no change: ", rig.window.unchangedCalls.front());
    }
    if (!rig.phaseFaults.empty()) {
        return describe(rig.phaseFaults.front());
    }
    // Reached only when every check above has passed. The next call compares against this value,
    // so a drop between any two checks is caught.
    model.wins = s.Wins;
    return {};
}

// Plays random events on a rig and updates the model beside it. Each event first acts on the
// engine, then brings the model up to date, then calls note(), which compares the two; a model
// updated after note() would report a false failure.
class Session {
  public:
    // The generator is shared by reference, so sessions draw from one stream and a later session
    // can be replayed only by running those before it.
    Session(std::mt19937& random, std::uint32_t startSecond) : random_(random), rig_(startSecond) {
        rig_.window.keepCalls = false;
        rig_.logTicks = false;
        // The hook captures this, so a Session must not be copied or moved. It runs inside
        // advance() and finishRuns(), so the lists are checked at each tick and not just once the
        // time has passed.
        rig_.afterTick = [this](const TickRecord& tick) {
            if (tick.id == TimerId::RecalculateTimer && !model_.mode1) {
                model_.recent.clear();  // mode 2 forgets the recent spins on every tick
            }
            note("after a tick of ", timerName(tick.id));
        };
    }

    // Plays one random event; false once an invariant has broken.
    bool playOne() {
        // Out of 100 draws, 50 click a tile, 6 recalculate, 3 go to each mode button and to the
        // box, 4 move the slider, 26 let time pass and 5 finish the runs.
        const int pick = uniform(0, 99);
        if (pick < 50) {
            clickTile();
        } else if (pick < 56) {
            rig_.engine.clickReCalculate();
            note("after Re-Calculate");
        } else if (pick < 59) {
            rig_.engine.clickMode1();
            model_.mode1 = true;
            note("after Mode1");
        } else if (pick < 62) {
            rig_.engine.clickMode2();
            model_.mode1 = false;
            note("after Mode2");
        } else if (pick < 65) {
            rig_.engine.clickCatchingRows();
            note("after Cat.Rows");
        } else if (pick < 69) {
            moveSlider();
        } else if (pick < 95) {
            passTime();
        } else {
            finishRuns();
        }
        return failure_.empty();
    }

    // Lets every run end; each must, leaving the board unlocked.
    bool finishRuns() {
        if (!rig_.finishRuns()) {
            fail("a run did not end within two minutes");
        }
        note("after every run ended");
        return failure_.empty();
    }

    const std::string& failure() const { return failure_; }

  private:
    // Both ends are included, and low must not exceed high.
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    void clickTile() {
        const SessionState& s = rig_.state();
        int n = uniform(kMinNumber, kMaxNumber);
        // Half of the clicks pick among the lit tiles. With none lit the list would be empty and
        // the range would be 0 to -1, which the distribution does not allow, hence the any().
        if (uniform(0, 1) == 0 && s.litTiles.any()) {
            // Mostly a lit tile: while the board is locked only one is.
            std::vector<int> lit;
            for (int i = kMinNumber; i <= kMaxNumber; ++i) {
                if (s.litTiles.test(static_cast<std::size_t>(i))) {
                    lit.push_back(i);
                }
            }
            n = lit[static_cast<std::size_t>(uniform(0, static_cast<int>(lit.size()) - 1))];
        }
        // Worked out before the click, since the click itself changes the lit tiles and the
        // timers. Even a lit tile is refused while Timer1 or Timer2 runs.
        const bool accepted = rig_.window.litTiles.test(static_cast<std::size_t>(n)) &&
                              !rig_.isEnabled(TimerId::Timer1) && !rig_.isEnabled(TimerId::Timer2);
        // A taken click during a calculation, such as a second one on the lit tile, adds no spin.
        // A refused click leaves the model as it was, so note() then checks that the engine's
        // lists did not change either.
        const bool recorded = accepted && !calculationRunning(rig_);
        rig_.engine.clickTile(n);
        if (accepted) {
            model_.currentNum = n;
            // Asked again after the click: a taken click must leave a calculation running, whether
            // it started one or met one.
            if (!calculationRunning(rig_)) {
                fail("a taken click started no run");
            }
        }
        if (recorded) {
            model_.recent.push_back(static_cast<std::uint8_t>(n));
            // At most one number is added at a time, so dropping the oldest one is enough to keep
            // the limit.
            if (model_.recent.size() > kRecentSpins) {
                model_.recent.erase(model_.recent.begin());
            }
            model_.all.push_back(static_cast<std::uint8_t>(n));
            model_.allNumbers.push_back(n);
        }
        note("after a click on ", n);
    }

    void moveSlider() {
        const int position = uniform(0, 8);
        if (position == rig_.window.slider) {
            return;  // the slider runs its handler only on a change
        }
        rig_.moveSlider(position);
        model_.sliderMoved = true;
        model_.sliderPosition = position;
        note("after the slider moved to ", position);
    }

    void passTime() {
        const int scale = uniform(0, 9);
        // Half of the waits last up to 60 ms, four in ten up to 1500 ms and one in ten up to 8000
        // ms, so that clicks land within runs as well as after them.
        const int ms =
            scale < 5 ? uniform(0, 60) : (scale < 9 ? uniform(0, 1500) : uniform(0, 8000));
        rig_.scheduler.advance(ms);
        note("after ms: ", ms);
    }

    // Checks every invariant; `what` and `detail` say when, should one be broken.
    template <typename Detail = const char*>
    void note(std::string_view what, const Detail& detail = "") {
        // After a failure the model may no longer match the engine, and later checks would only
        // report what follows from it.
        if (!failure_.empty()) {
            return;
        }
        const std::string broken = violation(rig_, model_);
        if (!broken.empty()) {
            fail(describe(broken, " (", what, detail, ")"));
        }
    }
    void fail(const std::string& what) {
        // Keeps the first failure only. In finishRuns(), for one, a run that did not end stays the
        // reported cause whatever note() would find next.
        if (failure_.empty()) {
            failure_ = what + ", at " + std::to_string(rig_.scheduler.nowMs()) + " ms";
        }
    }

    std::mt19937& random_;
    Model model_;
    std::string failure_;
    // Declared last, so it is destroyed first, while the model and the failure text that its tick
    // hook writes to still exist.
    SessionRig rig_;
};

TEST(RandomSessions, KeepEveryInvariant) {
    constexpr int kSessions = 2000;
    constexpr int kEvents = 40;
    std::mt19937 random(20'240'611u);  // fixed, so that a failure can be replayed
    for (int session = 0; session < kSessions; ++session) {
        // Sessions start anywhere within 1,000,000 seconds, more than eleven days, after
        // kStartSecond.
        const std::uint32_t startSecond =
            kStartSecond + std::uniform_int_distribution<std::uint32_t>(0, 1'000'000)(random);
        Session play(random, startSecond);
        bool kept = true;
        // Stops at the first broken invariant, so the reported session ends with the event that
        // broke it.
        for (int event = 0; event < kEvents && kept; ++event) {
            kept = play.playOne();
        }
        // Only a session still intact is run to its end; a broken one keeps its failure as it is.
        kept = kept && play.finishRuns();
        ASSERT_TRUE(kept) << "session " << session << ": " << play.failure();
    }
}

}  // namespace
}  // namespace kelvash::test
