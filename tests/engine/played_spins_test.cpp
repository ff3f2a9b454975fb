// The spins as the player saw them: the bet lit at each click and how that click judged it,
// over whole sessions, through undo and redo.

#include "played_spins.h"

#include <gtest/gtest.h>

#include <random>

#include "session_rig.h"

namespace kelvash::test {
namespace {

BetCode litBet(const SessionState& state) {
    for (BetCode code = 0; code < kBetCount; ++code) {
        if (state.betVisible.test(static_cast<std::size_t>(code))) {
            return code;
        }
    }
    return kNoBet;
}

// Hears the judgement of each click, to set beside what PlayedSpins kept.
class Judgements : public SessionObserver {
  public:
    void spinRecorded(int /*number*/) override { last.reset(); }
    void betJudged(const Judgement& judgement) override { last = judgement; }
    std::optional<Judgement> last;
};

TEST(PlayedSpins, KeepTheLitBetAndItsJudgementOfEveryClick) {
    SessionRig rig;
    PlayedSpins played(rig.engine.state(), rig.scheduler);
    Judgements judgements;
    rig.engine.addObserver(&played);
    rig.engine.addObserver(&judgements);
    std::mt19937 random(7);
    int withBet = 0;
    for (int i = 0; i < 400; ++i) {
        const int number = static_cast<int>(random() % kNumberCount);
        const BetCode lit = litBet(rig.state());
        const std::uint32_t now = rig.scheduler.secondsSince1970();
        rig.spin(number);
        ASSERT_EQ(played.spins().size(), static_cast<std::size_t>(i) + 1);
        const PlayedSpin& spin = played.spins().back();
        EXPECT_EQ(spin.number, number);
        EXPECT_EQ(spin.litBet, lit);
        EXPECT_EQ(spin.clickedAt, now);
        if (isBetCode(lit) && judgements.last) {
            ++withBet;
            EXPECT_EQ(spin.won, BetWins(lit, number)) << "spin " << i;
            EXPECT_EQ(judgements.last->bet, lit) << "the lit bet is the one judged";
        } else {
            EXPECT_FALSE(spin.won.has_value()) << "spin " << i;
        }
    }
    EXPECT_GT(withBet, 300) << "most spins after the warm-up meet a lit bet";
}

TEST(PlayedSpins, FollowUndoAndRedo) {
    SessionRig rig;
    PlayedSpins played(rig.engine.state(), rig.scheduler);
    rig.engine.addObserver(&played);
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        rig.spin(n);
    }
    const std::vector<PlayedSpin> before = played.spins();
    ASSERT_TRUE(rig.engine.undo());
    ASSERT_TRUE(rig.engine.undo());
    EXPECT_EQ(played.spins().size(), 7u);
    ASSERT_TRUE(rig.engine.redo());
    ASSERT_TRUE(rig.engine.redo());
    ASSERT_EQ(played.spins().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(played.spins()[i].number, before[i].number);
        EXPECT_EQ(played.spins()[i].litBet, before[i].litBet);
        EXPECT_EQ(played.spins()[i].won, before[i].won);
    }
    ASSERT_TRUE(rig.engine.undo());
    rig.spin(20);
    EXPECT_FALSE(rig.engine.canRedo());
    EXPECT_EQ(played.spins().back().number, 20);
}

}  // namespace
}  // namespace kelvash::test
