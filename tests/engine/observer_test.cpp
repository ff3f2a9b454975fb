// What the engine tells its observers: each recorded spin, each judgement as the counters take
// it, each run a processor chooses, and each spin undone or redone once the session is back.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "expectations.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

class EventLog : public SessionObserver {
  public:
    void spinRecorded(int number) override {
        events.push_back("recorded " + std::to_string(number));
    }
    void betJudged(const Judgement& j) override {
        events.push_back("judged " + std::to_string(j.number) + " against " +
                         std::to_string(j.bet) + (j.won ? " won" : " lost"));
    }
    void runChosen(TimerId run) override { events.push_back("run " + std::string(timerName(run))); }
    std::vector<std::string> events;
};

TEST(Observer, HearsTheWarmUpTheJudgementsAndASecondJudgement) {
    SessionRig rig;
    EventLog log;
    rig.engine.addObserver(&log);
    for (int n : {1, 2, 3, 4, 5, 6}) {
        rig.spin(n);
    }
    ASSERT_EQ(log.events.size(), 12u);
    EXPECT_EQ(log.events[0], "recorded 1");
    EXPECT_EQ(log.events[1], "run Timer5");

    log.events.clear();
    const BetCode hidden = rig.state().Current_Bet;  // set by the sixth spin's waiting run
    const int winner = winningNumber(hidden);
    rig.engine.clickTile(winner);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"recorded " + std::to_string(winner),
                                        "judged " + std::to_string(winner) + " against " +
                                            std::to_string(hidden) + " won",
                                        "run Timer4"}));
    EXPECT_EQ(rig.state().Wins, 1);

    // A second click on the lit tile during Timer4 records nothing but is judged again.
    log.events.clear();
    rig.engine.clickTile(winner);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"judged " + std::to_string(winner) + " against " +
                                            std::to_string(hidden) + " won",
                                        "run Timer4"}));
    ASSERT_TRUE(rig.finishRuns());
    log.events.clear();

    // A zero loses whatever is shown.
    const BetCode shown = rig.state().Current_Bet;
    rig.engine.clickTile(0);
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "recorded 0", "judged 0 against " + std::to_string(shown) + " lost",
                              "run Timer4"}));
}

// Notes each undo and redo with what the session and the window hold when it is told.
class UndoLog : public SessionObserver {
  public:
    UndoLog(const SessionRig& rig, std::string name) : rig_(rig), name_(std::move(name)) {}
    void spinUndone(const PlayedSpin& spin) override { note("undone", spin.number); }
    void spinRedone(const PlayedSpin& spin) override { note("redone", spin.number); }
    std::vector<std::string>* events = nullptr;

  private:
    void note(const std::string& what, int number) {
        const SessionState& s = rig_.state();
        events->push_back(name_ + ' ' + what + ' ' + std::to_string(number) + ": " +
                          std::to_string(s.NumbersList2.size()) + " spins, Current_Num " +
                          std::to_string(s.Current_Num) + ", newest shown " +
                          std::to_string(rig_.window.historyCells.front().value_or(-1)));
    }
    const SessionRig& rig_;
    std::string name_;
};

TEST(Observer, HearsUndoAndRedoAfterTheChangeEachObserverInTheOrderAdded) {
    SessionRig rig;
    std::vector<std::string> events;
    UndoLog first(rig, "first");
    UndoLog second(rig, "second");
    first.events = &events;
    second.events = &events;
    rig.engine.addObserver(&first);
    rig.engine.addObserver(nullptr);
    rig.engine.addObserver(&second);
    rig.spin(21);
    rig.spin(8);
    ASSERT_TRUE(events.empty()) << "a spin is recorded, not undone";

    ASSERT_TRUE(rig.engine.undo());
    ASSERT_TRUE(rig.engine.undo());
    ASSERT_TRUE(rig.engine.redo());
    ASSERT_TRUE(rig.engine.undo());
    EXPECT_FALSE(rig.engine.undo()) << "a refused undo tells nobody";

    EXPECT_EQ(events, (std::vector<std::string>{
                          "first undone 8: 1 spins, Current_Num 21, newest shown 21",
                          "second undone 8: 1 spins, Current_Num 21, newest shown 21",
                          "first undone 21: 0 spins, Current_Num -1, newest shown -1",
                          "second undone 21: 0 spins, Current_Num -1, newest shown -1",
                          "first redone 21: 1 spins, Current_Num 21, newest shown 21",
                          "second redone 21: 1 spins, Current_Num 21, newest shown 21",
                          "first undone 21: 0 spins, Current_Num -1, newest shown -1",
                          "second undone 21: 0 spins, Current_Num -1, newest shown -1",
                      }));
}

// Notes what a click tells its observers, in the engine's own terms.
class ClickLog : public SessionObserver {
  public:
    void spinRecorded(int /*number*/) override { heard.recorded = true; }
    void betJudged(const Judgement& judgement) override { heard.judgement = judgement; }
    void runChosen(TimerId run) override { heard.run = run; }
    ClickOutcome heard;
};

// What the engine keeps of the last click is what its observers heard of it: random clicks,
// lit or not, during runs or between them, in either mode.
TEST(Observer, TheLastClickIsWhatTheObserversHeard) {
    std::mt19937 random(7);
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    int recorded = 0;
    int judged = 0;
    int refused = 0;
    for (int session = 0; session < 20; ++session) {
        SessionRig rig;
        ClickLog log;
        rig.engine.addObserver(&log);
        if (session % 2 == 1) {
            rig.engine.clickMode1();
        }
        for (int event = 0; event < 300; ++event) {
            const int pick = uniform(0, 9);
            if (pick < 6) {
                const bool lit = uniform(0, 1) == 0 && rig.state().Current_Num >= 0;
                log.heard = {};
                rig.engine.clickTile(lit ? rig.state().Current_Num : uniform(0, 36));
                const ClickOutcome& click = rig.engine.lastClick();
                ASSERT_EQ(click.recorded, log.heard.recorded) << "event " << event;
                ASSERT_EQ(click.run, log.heard.run) << "event " << event;
                ASSERT_EQ(click.judgement.has_value(), log.heard.judgement.has_value());
                if (click.judgement) {
                    EXPECT_EQ(click.judgement->number, log.heard.judgement->number);
                    EXPECT_EQ(click.judgement->bet, log.heard.judgement->bet);
                    EXPECT_EQ(click.judgement->won, log.heard.judgement->won);
                    ++judged;
                }
                recorded += click.recorded ? 1 : 0;
                refused += click.run ? 0 : 1;
            } else if (pick < 9) {
                ASSERT_TRUE(rig.finishRuns());
            } else {
                rig.scheduler.advance(uniform(0, 400));
            }
        }
    }
    // Clicks of every kind came: recorded, judged, and refused by a locked board.
    EXPECT_GT(recorded, 500);
    EXPECT_GT(judged, 500);
    EXPECT_GT(refused, 200);
}

}  // namespace
}  // namespace kelvash::test
