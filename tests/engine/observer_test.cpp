// What the engine tells its observer: each recorded spin, each judgement as the counters take
// it, and each run a processor chooses.

#include <gtest/gtest.h>

#include <string>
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
    rig.engine.setObserver(&log);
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

}  // namespace
}  // namespace kelvash::test
