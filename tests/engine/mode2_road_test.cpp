// Mode 2 from start-up: six warm-up spins, then each spin judged against the hidden pick made
// from the spin six before it.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "expectations.h"
#include "session_rig.h"

namespace kelvash::test {
namespace {

// The flags a reference spin should leave in RefHigh, RefOdd and RefBlack; `number` is both the
// spin to click and the label in a failure message.
struct FlagsOf {
    int number;
    std::int32_t high, odd, black;
};

// Reference spins with their flags as the table gives them.
constexpr FlagsOf kOne{1, 0, 1, 0};
// Differs from 1 in all three flags, so a reference that has not moved on from spin 1 to spin 2
// fails every check.
constexpr FlagsOf kTwenty{20, 1, 0, 1};
constexpr FlagsOf kZero{0, -1, -1, -1};

void expectFlags(const SessionState& state, const FlagsOf& flags) {
    EXPECT_EQ(state.RefHigh, flags.high) << "reference spin " << flags.number;
    EXPECT_EQ(state.RefOdd, flags.odd) << "reference spin " << flags.number;
    EXPECT_EQ(state.RefBlack, flags.black) << "reference spin " << flags.number;
}

// The pick that the last tick of the run just ended should have made from `flags`.
BetCode expectedPickOfLastRun(const SessionRig& rig, TimerId id, const FlagsOf& flags) {
    // Works from the recorded ticks, so it must be called after the run has finished and before
    // `ticks` is cleared. The second of the last tick seeds the draws: with kOne, pair choice 0
    // gives code 5, 1 gives 1 and 2 gives 3.
    const std::vector<TickRecord> ticks = rig.ticksOf(id);
    EXPECT_FALSE(ticks.empty());
    // A fatal ASSERT cannot be used in a function that returns a value, so this return keeps
    // back() off an empty vector.
    if (ticks.empty()) {
        return kNoBet;
    }
    EXPECT_FALSE(ticks.back().enabledAfter);
    return referencePick(pairChoiceIn(ticks.back().second), flags.high, flags.odd, flags.black);
}

int shownPictures(const RecordingWindow& window) {
    return static_cast<int>(window.betVisible.count());
}

TEST(Mode2Road, WarmUpSpinsStartOnlyTimer5AndJudgeNothing) {
    SessionRig rig;
    // The zero in third place shows that even a spin that loses on every bet leaves Miss at -1
    // during the warm-up.
    const std::array<int, 6> spins{kOne.number, kTwenty.number, 0, 36, 11, 12};
    for (std::size_t i = 0; i < spins.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "warm-up spin " << i + 1);
        const BetCode betBefore = rig.state().Current_Bet;
        rig.engine.clickTile(spins[i]);
        EXPECT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer5});
        EXPECT_EQ(rig.state().Wins, 0);
        EXPECT_EQ(rig.state().Miss, -1);
        // The click alone leaves the pick as it was; the run it starts replaces it by its last
        // tick.
        EXPECT_EQ(rig.state().Current_Bet, betBefore);
        EXPECT_EQ(rig.state().NumbersList1.size(), i + 1);
        // Until a seventh spin is in, the reference stays the first one.
        expectFlags(rig.state(), kOne);
        ASSERT_TRUE(rig.finishRuns());
        EXPECT_EQ(shownPictures(rig.window), 0) << "a waiting run shows no bet";
        EXPECT_EQ(rig.state().Current_Bet, expectedPickOfLastRun(rig, TimerId::Timer5, kOne));
        // Without this, a later run that recorded no tick would be checked against this run's last
        // one.
        rig.ticks.clear();
    }
}

// Spins 7 and 8 over several clocks, so that the pairs and both outcomes come up.
TEST(Mode2Road, SeventhSpinIsJudgedAgainstTheSixthRunsPickFromTheFirstSpin) {
    for (std::uint32_t offset = 0; offset < 8; ++offset) {
        SCOPED_TRACE(testing::Message() << "clock offset " << offset);
        SessionRig rig(kStartSecond + offset * 7919u);
        for (int n : {kOne.number, kTwenty.number, 5, 33, 0, 14}) {
            rig.spin(n);
        }
        const BetCode sixthPick = expectedPickOfLastRun(rig, TimerId::Timer5, kOne);
        ASSERT_EQ(rig.state().Current_Bet, sixthPick);
        rig.ticks.clear();

        // Even offsets win the seventh spin and lose the eighth, odd ones the reverse, so each
        // session has one win and one loss.
        const bool seventhWins = offset % 2 == 0;
        rig.engine.clickTile(seventhWins ? winningNumber(sixthPick) : losingNumber(sixthPick));
        EXPECT_EQ(rig.state().Wins, seventhWins ? 1 : 0);
        EXPECT_EQ(rig.state().Miss, 0);  // from -1 by a loss, or reset by a win
        EXPECT_EQ(rig.runs(), std::vector<TimerId>{TimerId::Timer4});
        expectFlags(rig.state(), kOne);
        ASSERT_TRUE(rig.finishRuns());
        const BetCode seventhPick = expectedPickOfLastRun(rig, TimerId::Timer4, kOne);
        EXPECT_EQ(rig.state().Current_Bet, seventhPick);
        // Must stop the test here: kNoBet is -1 and would index far outside betVisible below.
        ASSERT_TRUE(isBetCode(seventhPick));
        EXPECT_TRUE(rig.window.betVisible[static_cast<std::size_t>(seventhPick)]);
        EXPECT_EQ(shownPictures(rig.window), 1);
        rig.ticks.clear();

        // The eighth: judged against the seventh's pick; its own pick comes from spin 2.
        const int winsBefore = rig.state().Wins;
        const bool eighthWins = !seventhWins;
        rig.engine.clickTile(eighthWins ? winningNumber(seventhPick) : losingNumber(seventhPick));
        EXPECT_EQ(rig.state().Wins, winsBefore + (eighthWins ? 1 : 0));
        // The seventh spin left Miss at 0 either way, so a loss now makes it 1.
        EXPECT_EQ(rig.state().Miss, eighthWins ? 0 : 1);
        expectFlags(rig.state(), kTwenty);
        ASSERT_TRUE(rig.finishRuns());
        EXPECT_EQ(rig.state().Current_Bet, expectedPickOfLastRun(rig, TimerId::Timer4, kTwenty));
        EXPECT_TRUE(keptSchedule(rig));
    }
}

// The flags are -1 here, not 0, so each pair gives its "set" side: pair choice 1 sees RefOdd -1
// and picks Even. New clocks are tried until all three picks have come up, 60 at most.
TEST(Mode2Road, ZeroAsReferenceSpinPicksLowEvenOrRed) {
    std::set<BetCode> seen;
    for (std::uint32_t offset = 0; offset < 60 && seen.size() < 3; ++offset) {
        SCOPED_TRACE(testing::Message() << "clock offset " << offset);
        SessionRig rig(kStartSecond + offset * 104729u);
        for (int n : {0, 7, 8, 9, 10, 11}) {
            rig.spin(n);
        }
        expectFlags(rig.state(), kZero);
        const BetCode pick = rig.state().Current_Bet;
        EXPECT_EQ(pick, expectedPickOfLastRun(rig, TimerId::Timer5, kZero));
        // Names the bets outright, so the check does not rest on referencePick alone.
        EXPECT_TRUE(pick == kBet_1_18 || pick == kBetEven || pick == kBetRed) << pick;
        seen.insert(pick);
    }
    EXPECT_EQ(seen, (std::set<BetCode>{kBet_1_18, kBetEven, kBetRed}));
}

}  // namespace
}  // namespace kelvash::test
