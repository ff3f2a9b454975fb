// The spins as the player saw them, kept by the engine: the bet lit at each click and how that
// click judged it, over whole sessions, through undo and redo, and told once the click is done.

#include "played_spin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "session_rig.h"

namespace kelvash::test {
namespace {

// Hears the judgement of each click and the spins played, to set beside what the engine kept.
class Heard : public SessionObserver {
  public:
    void spinRecorded(int /*number*/) override {
        judged.reset();
        events += 'r';
    }
    void betJudged(const Judgement& judgement) override {
        judged = judgement;
        events += 'j';
    }
    void runChosen(TimerId /*run*/) override { events += 'c'; }
    void spinPlayed(const PlayedSpin& spin) override {
        played.push_back(spin);
        events += 'p';
    }
    std::optional<Judgement> judged;
    std::vector<PlayedSpin> played;
    std::string events;
};

TEST(PlayedSpins, KeepTheLitBetAndItsJudgementOfEveryClick) {
    SessionRig rig;
    Heard heard;
    rig.engine.addObserver(&heard);
    std::mt19937 random(7);
    int withBet = 0;
    for (int i = 0; i < 400; ++i) {
        const int number = static_cast<int>(random() % kNumberCount);
        const BetCode lit = rig.state().shownBet();
        const std::uint32_t now = rig.scheduler.secondsSince1970();
        heard.events.clear();
        rig.spin(number);
        const std::vector<PlayedSpin>& played = rig.engine.playedSpins();
        ASSERT_EQ(played.size(), static_cast<std::size_t>(i) + 1);
        const PlayedSpin& spin = played.back();
        EXPECT_EQ(spin.number, number);
        EXPECT_EQ(spin.litBet, lit);
        EXPECT_EQ(spin.clickedAt, now);
        if (isBetCode(lit) && heard.judged) {
            ++withBet;
            EXPECT_EQ(spin.won, BetWins(lit, number)) << "spin " << i;
            EXPECT_EQ(heard.judged->bet, lit) << "the lit bet is the one judged";
        } else {
            EXPECT_FALSE(spin.won.has_value()) << "spin " << i;
        }
        // Told once, when the click is done with it: recorded, judged, its run chosen.
        ASSERT_EQ(heard.played.size(), played.size());
        EXPECT_EQ(heard.played.back(), spin);
        EXPECT_EQ(heard.events.back(), 'p') << heard.events;
        EXPECT_EQ(heard.events.find('p'), heard.events.size() - 1) << heard.events;
    }
    EXPECT_GT(withBet, 300) << "most spins after the warm-up meet a lit bet";
}

// A second click on the lit tile during the run is judged again but plays no spin: the spin
// keeps the judgement of its own click.
TEST(PlayedSpins, AClickDuringTheRunPlaysNoSpin) {
    SessionRig rig;
    Heard heard;
    rig.engine.addObserver(&heard);
    for (const int n : {1, 2, 3, 4, 5, 6, 7}) {
        rig.spin(n);
    }
    rig.engine.clickMode1();  // Mode1 judges every click, the second one too
    rig.engine.clickTile(0);
    const PlayedSpin first = rig.engine.playedSpins().back();
    rig.engine.clickTile(0);
    ASSERT_TRUE(rig.finishRuns());
    EXPECT_EQ(rig.engine.playedSpins().size(), 8u);
    EXPECT_EQ(rig.engine.playedSpins().back(), first);
    EXPECT_EQ(heard.played.size(), 8u);
}

// The click's local time is what it was then: its offset from UTC is kept with it.
TEST(PlayedSpins, KeepTheLocalTimesOffsetAtTheClick) {
    const char* old = std::getenv("TZ");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TZ", "KLV-2", 1);
    ::tzset();
    SessionRig rig;
    rig.spin(17);
    EXPECT_EQ(rig.engine.playedSpins().back().utcOffset, 2 * 3600);
    ::setenv("TZ", "KLV+5", 1);
    ::tzset();
    rig.spin(4);
    EXPECT_EQ(rig.engine.playedSpins().back().utcOffset, -5 * 3600);
    EXPECT_EQ(rig.engine.playedSpins().front().utcOffset, 2 * 3600);
    if (old != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(PlayedSpins, FollowUndoAndRedo) {
    SessionRig rig;
    Heard heard;
    rig.engine.addObserver(&heard);
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        rig.spin(n);
    }
    const std::vector<PlayedSpin> before = rig.engine.playedSpins();
    ASSERT_TRUE(rig.engine.undo());
    ASSERT_TRUE(rig.engine.undo());
    EXPECT_EQ(rig.engine.playedSpins(), std::vector<PlayedSpin>(before.begin(), before.end() - 2));
    ASSERT_TRUE(rig.engine.redo());
    ASSERT_TRUE(rig.engine.redo());
    EXPECT_EQ(rig.engine.playedSpins(), before);
    EXPECT_EQ(heard.played.size(), before.size()) << "a redo plays no new spin";
    ASSERT_TRUE(rig.engine.undo());
    rig.spin(20);
    EXPECT_FALSE(rig.engine.canRedo());
    EXPECT_EQ(rig.engine.playedSpins().back().number, 20);
}

// The stake is asked once a click has judged its spin, kept with the spin before anyone hears of
// it, and taken back and put back with it.
TEST(PlayedSpins, KeepTheStakeTheirSourceGives) {
    SessionRig rig;
    Heard heard;
    rig.engine.addObserver(&heard);
    std::vector<PlayedSpin> asked;
    std::int64_t bankroll = 100;
    rig.engine.setStakeSource([&](const PlayedSpin& spin) -> std::optional<Stake> {
        asked.push_back(spin);
        if (spin.number == 13) {
            return std::nullopt;  // a source may keep no stake for a spin
        }
        const std::int64_t amount = spin.won ? 5 : 0;
        bankroll += spin.won.value_or(false) ? amount : -amount;
        return Stake{amount, bankroll};
    });
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 13, 9, 10}) {
        rig.spin(n);
    }
    const std::vector<PlayedSpin>& played = rig.engine.playedSpins();
    ASSERT_EQ(asked.size(), played.size()) << "asked once a spin played";
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(asked[i].number, played[i].number);
        EXPECT_EQ(asked[i].won, played[i].won) << "asked once the spin judged its bet";
        EXPECT_FALSE(asked[i].stake.has_value());
        EXPECT_EQ(played[i].stake.has_value(), played[i].number != 13);
        EXPECT_EQ(heard.played[i], played[i]) << "told with its stake";
    }
    ASSERT_TRUE(std::any_of(played.begin(), played.end(),
                            [](const PlayedSpin& s) { return s.stake && s.stake->amount > 0; }));
    const std::vector<PlayedSpin> before = played;
    ASSERT_TRUE(rig.engine.undo());
    ASSERT_TRUE(rig.engine.undo());
    ASSERT_TRUE(rig.engine.redo());
    ASSERT_TRUE(rig.engine.redo());
    EXPECT_EQ(rig.engine.playedSpins(), before) << "the stakes come back with their spins";
    EXPECT_EQ(asked.size(), before.size()) << "a redo asks for no new stake";
}

// A session that cannot be taken back, as a replay plays, keeps no spin as played.
TEST(PlayedSpins, NoneKeptWithoutUndo) {
    StartState start;
    start.undoable = false;
    SessionRig rig(kStartSecond, start);
    Heard heard;
    rig.engine.addObserver(&heard);
    rig.spin(17);
    EXPECT_TRUE(rig.engine.playedSpins().empty());
    EXPECT_TRUE(heard.played.empty());
}

}  // namespace
}  // namespace kelvash::test
