// The replay drives the window's engine as a player would, in virtual time.

#include "replay_session.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "shown_bets.h"
#include "wheel_spins.h"

namespace kelvash {
namespace {

std::vector<SpinRecord> replay(const ReplayOptions& options, const std::vector<int>& spins) {
    ReplaySession session(options);
    std::vector<SpinRecord> records;
    records.reserve(spins.size());
    for (int n : spins) {
        records.push_back(session.spin(n));
    }
    return records;
}

// Six warm-up spins of 1 make 1 (low, odd, red) the reference of the next three, so whichever
// pair a run picks, it recommends the other side: 19-36, Even or Black. Each of those loses on
// 1 and on 0 and wins on 20 (high, even, black), whatever the random draws.
const std::vector<int> kHandChecked{1, 1, 1, 1, 1, 1, 1, 20, 0};

bool opposesOne(BetCode bet) {
    return bet == kBet_19_36 || bet == kBetEven || bet == kBetBlack;
}

TEST(ReplaySession, HandCheckedLogInMode2) {
    const std::vector<SpinRecord> records = replay({}, kHandChecked);
    ASSERT_EQ(records.size(), 9u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(records[i].recorded);
        EXPECT_FALSE(records[i].judgement) << "the warm-up judges nothing";
        EXPECT_EQ(records[i].run, TimerId::Timer5);
        EXPECT_EQ(records[i].shown, kNoBet);
        EXPECT_EQ(records[i].wins, 0);
        EXPECT_EQ(records[i].miss, -1);
    }
    struct Judged {
        bool won;
        std::int32_t wins;
        std::int32_t miss;
    };
    const Judged judged[] = {{false, 0, 0}, {true, 1, 0}, {false, 1, 1}};
    for (std::size_t i = 6; i < 9; ++i) {
        SCOPED_TRACE(i);
        const SpinRecord& r = records[i];
        ASSERT_TRUE(r.judgement);
        EXPECT_EQ(r.judgement->number, kHandChecked[i]);
        EXPECT_EQ(r.judgement->won, judged[i - 6].won);
        EXPECT_EQ(r.judgement->bet, records[i - 1].bet) << "the bet its predecessor left";
        EXPECT_EQ(r.wins, judged[i - 6].wins);
        EXPECT_EQ(r.miss, judged[i - 6].miss);
        EXPECT_EQ(r.run, TimerId::Timer4);
        EXPECT_TRUE(opposesOne(r.bet)) << r.bet;
        EXPECT_EQ(r.shown, r.bet) << "a betting run lights its bet";
    }

    ShownBets tally;
    for (const SpinRecord& r : records) {
        tally.add(r);
    }
    EXPECT_EQ(tally.spins(), 9);
    EXPECT_EQ(tally.judgedSpins(), 3);
    EXPECT_EQ(tally.shown(), 3);
    EXPECT_EQ(tally.judged().count(), 2) << "the last lit bet was never judged";
    EXPECT_EQ(tally.judged().hits(), 1);
    EXPECT_EQ(tally.judged().net(), 0);
    EXPECT_EQ(tally.judged().longestMissRun(), 1);
}

// In either mode no bet is lit before spinsBeforeFirstBet spins, and one is lit at the end of
// the run of the spin that completes them, whatever the spins.
TEST(ReplaySession, FirstBetIsLitAfterTheSpinsItNeeds) {
    for (const int mode : {1, 2}) {
        ReplayOptions options;
        options.mode = mode;
        const auto needed = static_cast<std::size_t>(spinsBeforeFirstBet(options));
        ASSERT_GE(needed, 1u);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", seed " << seed);
            const std::vector<SpinRecord> records =
                replay(options, test::wheelSpins(seed, static_cast<int>(needed) + 1));
            for (std::size_t i = 0; i + 1 < needed; ++i) {
                EXPECT_EQ(records[i].shown, kNoBet) << "spin " << i + 1;
            }
            EXPECT_NE(records[needed - 1].shown, kNoBet);
            ShownBets tally;
            for (const SpinRecord& r : records) {
                tally.add(r);
            }
            EXPECT_EQ(tally.judged().count(), 1) << "the spin after them places it";
        }
    }
}

// Each click comes `delay` after the end of the run before it; the runs tick every 30 ms.
TEST(ReplaySession, ClicksFollowTheEndOfTheRunBefore) {
    for (std::int64_t delay : {0, 250, 7000}) {
        SCOPED_TRACE(delay);
        ReplayOptions options;
        options.delayMs = delay;
        const std::vector<SpinRecord> records = replay(options, kHandChecked);
        EXPECT_EQ(records.front().timeMs, delay);
        for (std::size_t i = 1; i < records.size(); ++i) {
            const std::int64_t run = records[i].timeMs - records[i - 1].timeMs - delay;
            EXPECT_GT(run, 0) << i;
            EXPECT_EQ(run % 30, 0) << i;
        }
    }
}

TEST(ReplaySession, SameSpinsAndOptionsGiveTheSameRecords) {
    ReplayOptions options;
    options.delayMs = 1500;
    const std::vector<int> spins{5, 17, 0, 32, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36};
    const auto first = replay(options, spins);
    const auto second = replay(options, spins);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].timeMs, second[i].timeMs);
        EXPECT_EQ(first[i].bet, second[i].bet);
        EXPECT_EQ(first[i].shown, second[i].shown);
        EXPECT_EQ(first[i].wins, second[i].wins);
    }
    options.startSeconds += 1;  // another clock seeds other draws: the runs take other times
    const auto later = replay(options, spins);
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        differs = differs || later[i].timeMs != first[i].timeMs || later[i].bet != first[i].bet;
    }
    EXPECT_TRUE(differs);
}

TEST(ReplaySession, OptionsActBeforeTheFirstClick) {
    ReplayOptions mode1;
    mode1.mode = 1;
    // Mode 1 judges from the first spin: no bet yet loses and Timer1 lights Red.
    auto records = replay(mode1, {17, 1});
    ASSERT_TRUE(records[0].judgement);
    EXPECT_EQ(records[0].run, TimerId::Timer1);
    EXPECT_EQ(records[0].shown, kBetRed);
    EXPECT_EQ(records[1].run, TimerId::Timer1);
    EXPECT_EQ(records[1].wins, 1);

    // The box held checked: the red win starts Timer2, which shows Red again.
    mode1.catchingRows = true;
    records = replay(mode1, {17, 1});
    EXPECT_EQ(records[1].run, TimerId::Timer2);
    EXPECT_EQ(records[1].shown, kBetRed);

    // The slider sets SafeLevel 7 (8 from the 5000 ms tick): losses wait in Timer3 below it.
    mode1.catchingRows = false;
    mode1.sliderPosition = 3;
    ReplaySession session(mode1);
    EXPECT_EQ(session.state().SafeLevel, 7);
    const SpinRecord first = session.spin(0);
    EXPECT_EQ(first.run, TimerId::Timer3);
    EXPECT_EQ(first.shown, kNoBet);
    while (session.nowMs() < 5000) {
        session.spin(0);
    }
    EXPECT_EQ(session.state().SafeLevel, 8);
}

TEST(ReplaySession, RefusesOptionsAndSpinsOutOfRange) {
    ReplayOptions mode;
    mode.mode = 3;
    ReplayOptions slider;
    slider.sliderPosition = 9;
    ReplayOptions delay;
    delay.delayMs = -1;
    ReplayOptions overADay;
    overADay.delayMs = kLongestDelayMs + 1;
    for (const ReplayOptions& options : {mode, slider, delay, overADay}) {
        EXPECT_THROW(ReplaySession{options}, std::invalid_argument);
    }
    // A day is the longest pause, and the clock moves on with it.
    ReplayOptions aDay;
    aDay.delayMs = kLongestDelayMs;
    ReplaySession daily(aDay);
    EXPECT_EQ(daily.spin(5).timeMs, kLongestDelayMs);
    EXPECT_GT(daily.spin(5).timeMs, 2 * kLongestDelayMs);
    ReplaySession session({});
    EXPECT_THROW(session.spin(37), std::invalid_argument);
    EXPECT_THROW(session.spin(-1), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
