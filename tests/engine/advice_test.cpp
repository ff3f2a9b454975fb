// What the lit bet means, as the companion says it: read from a real session through warm-up,
// a lit bet, a run and a Re-Calculate, and from states the controls reach with a safe level.

#include "advice.h"

#include <gtest/gtest.h>

#include "session_rig.h"

namespace kelvash::test {
namespace {

Advice adviceOf(const SessionRig& rig) {
    return adviceFor(rig.state(), rig.engine.boardUnlocked());
}

// Mode 2 collects seven spins before it lights a bet; a Re-Calculate forgets them and leaves the
// lit bet on the board, though the spin after it is not judged.
TEST(Advice, FollowsASessionThroughItsWarmUps) {
    SessionRig rig;
    EXPECT_EQ(adviceText(adviceOf(rig)), "warm-up: no recommendation for 7 more spins");
    for (const int n : {17, 0, 32}) {
        rig.spin(n);
    }
    EXPECT_EQ(adviceText(adviceOf(rig)), "warm-up: no recommendation for 4 more spins");
    rig.engine.clickTile(5);
    EXPECT_EQ(adviceOf(rig).kind, Advice::Kind::Calculating) << "the board takes no spin";
    ASSERT_TRUE(rig.finishRuns());
    for (const int n : {12, 19}) {
        rig.spin(n);
    }
    EXPECT_EQ(adviceText(adviceOf(rig)), "warm-up: no recommendation for 1 more spin");
    rig.spin(33);
    const BetCode lit = rig.state().shownBet();
    ASSERT_TRUE(isBetCode(lit)) << "the seventh spin lights a bet at Safe Level 0";
    EXPECT_EQ(adviceOf(rig), (Advice{Advice::Kind::Recommended, lit}));

    rig.engine.clickReCalculate();
    EXPECT_EQ(adviceOf(rig).kind, Advice::Kind::Calculating);
    ASSERT_TRUE(rig.finishRuns());
    ASSERT_EQ(rig.state().shownBet(), lit) << "the board keeps it lit";
    const Advice again = adviceOf(rig);
    EXPECT_EQ(again, (Advice{Advice::Kind::WarmUpAgain, lit, 7}));
    std::string name(betCaption(lit));
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(adviceText(again), "warm-up again: the " + name +
                                     " still lit is left from before and is not counted; no "
                                     "recommendation for 7 more spins");
    rig.spin(1);
    EXPECT_FALSE(rig.engine.playedSpins().back().won.has_value()) << "not counted indeed";
    EXPECT_EQ(adviceText(adviceOf(rig)), "warm-up: no recommendation for 6 more spins");
}

TEST(Advice, SafeLevelAndModeOne) {
    const auto values = [](bool mode1, std::size_t recent, std::int32_t safeLevel,
                           std::int32_t miss, BetCode lit) {
        SessionValues v;
        v.Mode1Checked = mode1;
        v.NumbersList1.assign(recent, 1);
        v.SafeLevel = safeLevel;
        v.Miss = miss;
        v.betVisible.reset();
        if (isBetCode(lit)) {
            v.betVisible.set(static_cast<std::size_t>(lit));
        }
        return v;
    };
    const struct {
        SessionValues state;
        const char* said;
    } cases[] = {
        {values(false, 3, 7, -1, kNoBet), "warm-up: no recommendation for at least 4 more spins"},
        {values(false, 7, 0, 2, kNoBet), "no bet lit: the assistant is waiting"},
        {values(false, 7, 7, 4, kNoBet),
         "no bet lit: the assistant is waiting until its unseen pick has lost 3 more times in a "
         "row"},
        // Miss starts at -1: the first judged loss takes it to 0.
        {values(true, 0, 7, -1, kNoBet),
         "no bet lit: the assistant is waiting until its unseen pick has lost 8 more times in a "
         "row"},
        {values(true, 6, 8, 7, kNoBet),
         "no bet lit: the assistant is waiting until its unseen pick has lost 1 more time in a "
         "row"},
        {values(true, 2, 0, 0, kBetRed), "RED is recommended for the next spin"},
        {values(false, 7, 7, 7, kBet_19_36), "19-36 is recommended for the next spin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adviceText(adviceFor(c.state, true)), c.said);
        EXPECT_EQ(adviceFor(c.state, false).kind, Advice::Kind::Calculating);
    }
}

}  // namespace
}  // namespace kelvash::test
