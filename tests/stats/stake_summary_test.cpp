// The summary of sessions under a staking plan against figures worked out by hand.

#include "stake_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kelvash {
namespace {

// {end, bets, staked, start, final, peak, drawdown, limit hits}
const std::vector<StakeResult> kFive{
    {SessionEnd::Ruined, 10, 30, 100, 0, 110, 110, 1},
    {SessionEnd::Target, 20, 40, 100, 150, 150, 10, 0},
    {SessionEnd::Ruined, 4, 20, 100, 0, 100, 100, 2},
    {SessionEnd::OutOfBets, 50, 74, 100, 90, 105, 20, 0},
    {SessionEnd::Ruined, 7, 7, 100, 0, 101, 101, 0},
};

// Finals sorted 0 0 0 90 150: ranks ceil(0.25) = 1, ceil(2.5) = 3, ceil(4.75) = 5. Nets -100
// 50 -100 -10 -100 (mean -52); staked 171 (mean 34.2); bets 91; drawdowns 341; limit hits 3 in
// two sessions; ruined after 10, 4 and 7 bets: the median is the 2nd of 4 7 10.
TEST(StakeSummary, HandWorked) {
    const StakeSummary s = summarizeStakes(kFive);
    EXPECT_EQ(s.sessions, 5);
    EXPECT_EQ(s.ruined.sessions, 3);
    EXPECT_DOUBLE_EQ(s.ruined.share, 0.6);
    EXPECT_DOUBLE_EQ(s.ruined.interval.low, wilsonInterval(3, 5)->low);
    EXPECT_DOUBLE_EQ(s.ruined.interval.high, wilsonInterval(3, 5)->high);
    EXPECT_EQ(s.target.sessions, 1);
    EXPECT_DOUBLE_EQ(s.target.share, 0.2);
    EXPECT_DOUBLE_EQ(s.target.interval.low, wilsonInterval(1, 5)->low);
    EXPECT_EQ(s.stopLoss, 0);
    EXPECT_EQ(s.atLimit, 0);
    EXPECT_EQ(s.outOfBets, 1);
    EXPECT_EQ(s.finalP5, 0);
    EXPECT_EQ(s.finalP50, 0);
    EXPECT_EQ(s.finalP95, 150);
    EXPECT_DOUBLE_EQ(s.meanNet, -52.0);
    EXPECT_DOUBLE_EQ(s.meanStaked, 34.2);
    EXPECT_DOUBLE_EQ(s.meanExpectedNet, -34.2 / 37.0);
    EXPECT_DOUBLE_EQ(s.meanBets, 18.2);
    EXPECT_DOUBLE_EQ(s.meanMaxDrawdown, 68.2);
    EXPECT_DOUBLE_EQ(s.meanLimitHits, 0.6);
    EXPECT_EQ(s.sessionsHitByLimit, 2);
    EXPECT_EQ(s.medianBetsToRuin, 7);
}

TEST(StakeSummary, DoesNotDependOnTheOrder) {
    std::vector<StakeResult> reversed(kFive.rbegin(), kFive.rend());
    const StakeSummary a = summarizeStakes(kFive);
    const StakeSummary b = summarizeStakes(reversed);
    EXPECT_EQ(a.finalP5, b.finalP5);
    EXPECT_EQ(a.finalP50, b.finalP50);
    EXPECT_EQ(a.finalP95, b.finalP95);
    EXPECT_EQ(a.meanNet, b.meanNet);
    EXPECT_EQ(a.meanMaxDrawdown, b.meanMaxDrawdown);
    EXPECT_EQ(a.medianBetsToRuin, b.medianBetsToRuin);
}

// Without a ruined session there is no median of bets to ruin; the other endings are counted.
TEST(StakeSummary, NoRuinNoMedian) {
    const std::vector<StakeResult> results{
        {SessionEnd::StopLoss, 3, 3, 10, 7, 10, 3, 0},
        {SessionEnd::AtLimit, 5, 31, 100, 69, 100, 31, 1},
    };
    const StakeSummary s = summarizeStakes(results);
    EXPECT_FALSE(s.medianBetsToRuin.has_value());
    EXPECT_EQ(s.ruined.sessions, 0);
    EXPECT_EQ(s.ruined.interval.low, 0.0);
    EXPECT_EQ(s.stopLoss, 1);
    EXPECT_EQ(s.atLimit, 1);
    // Two finals 7 69: ranks ceil(0.1) = 1, ceil(1) = 1, ceil(1.9) = 2.
    EXPECT_EQ(s.finalP5, 7);
    EXPECT_EQ(s.finalP50, 7);
    EXPECT_EQ(s.finalP95, 69);
    EXPECT_THROW(summarizeStakes({}), std::invalid_argument);
}

}  // namespace
}  // namespace kelvash
