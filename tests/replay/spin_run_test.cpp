// The one run loop: progress in whole batches, the stake on each bet placed told with its spin,
// no spin after the staking session ends, and the same spins whichever source they come from,
// save the dealer's distances between two logs.

#include "spin_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "fair_wheel.h"
#include "wheel.h"

namespace kelvash {
namespace {

class CountedBatches final : public SpinBatches {
  public:
    void played(std::int64_t spins) override { told.push_back(spins); }
    std::vector<std::int64_t> told;
};

// What a watcher is told of each spin replayed.
class SeenSpins final : public SpinWatcher {
  public:
    void replayed(const SpinRecord& record, const StakeCells* stake) override {
        numbers.push_back(record.number);
        ASSERT_NE(stake, nullptr);
        stakes.push_back(stake->stake);
        bankrolls.push_back(stake->bankroll);
    }
    std::vector<int> numbers;
    std::vector<std::int64_t> stakes;
    std::vector<std::int64_t> bankrolls;
};

TEST(SpinRun, TellsProgressInWholeBatchesOnly) {
    CountedBatches batches;
    SpinRun run(ReplayOptions{}, std::nullopt, {}, &batches);
    run.playRandom(3, 3 * kProgressBatch - 1);
    EXPECT_EQ(batches.told, std::vector<std::int64_t>(2, kProgressBatch));
    run.playRandom(4, 1);
    EXPECT_EQ(batches.told, std::vector<std::int64_t>(3, kProgressBatch));
    EXPECT_EQ(run.spins(), 3 * kProgressBatch);
}

// A martingale from a bankroll of 7 at 1 unit: ruined by three losses in a row (1 + 2 + 4), long
// before the spins run out, and the bankroll each spin shows moves by exactly its stake.
TEST(SpinRun, StakesEachBetPlacedAndStopsWhenTheSessionEnds) {
    StakeConfig stake;
    stake.plan = PlanKind::Martingale;
    stake.bankroll = 7;
    SpinRun run(ReplayOptions{}, stake, {.nets = true});
    SeenSpins seen;
    run.watch(&seen);
    run.playRandom(11, 100'000);
    ASSERT_TRUE(run.over());
    EXPECT_EQ(run.stake()->result().end, SessionEnd::Ruined);
    ASSERT_EQ(static_cast<std::int64_t>(seen.numbers.size()), run.spins());
    EXPECT_LT(run.spins(), 100'000);
    std::int64_t bankroll = stake.bankroll;
    std::int64_t bets = 0;
    for (std::size_t i = 0; i < seen.stakes.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int64_t moved = seen.bankrolls[i] - bankroll;
        EXPECT_TRUE(moved == 0 ? seen.stakes[i] == 0
                               : moved == seen.stakes[i] || moved == -seen.stakes[i]);
        bets += seen.stakes[i] > 0 ? 1 : 0;
        bankroll = seen.bankrolls[i];
    }
    EXPECT_EQ(bets, run.stake()->result().bets);
    EXPECT_EQ(static_cast<std::int64_t>(run.nets().size()), run.bets().judged().count());
    EXPECT_EQ(run.nets().back(), run.bets().judged().net());
}

// The wheel's spins played from a log are the spins it plays itself.
TEST(SpinRun, ALogOfTheWheelsSpinsPlaysAsTheWheel) {
    FairWheel wheel(5);
    std::vector<std::vector<std::uint8_t>> logs(2);
    for (int i = 0; i < 600; ++i) {
        logs[i < 250 ? 0 : 1].push_back(static_cast<std::uint8_t>(wheel.next()));
    }
    SpinRun random(ReplayOptions{}, std::nullopt, {.wheel = true});
    random.playRandom(5, 600);
    SpinRun logged(ReplayOptions{}, std::nullopt, {.wheel = true});
    logged.playLogs(logs);
    EXPECT_EQ(logged.spins(), 600);
    EXPECT_EQ(logged.pockets().counts(), random.pockets().counts());
    EXPECT_EQ(logged.bets().judged().count(), random.bets().judged().count());
    EXPECT_EQ(logged.bets().judged().hits(), random.bets().judged().hits());
    // The one distance the wheel dealt from the first log's last spin to the second's first is
    // not the dealer's: the logs are two sessions.
    std::array<std::int64_t, kNumberCount> across = logged.distances().counts();
    ++across[static_cast<std::size_t>(wheelDistance(logs[0].back(), logs[1].front()))];
    EXPECT_EQ(logged.distances().count(), 598);
    EXPECT_EQ(across, random.distances().counts());
}

}  // namespace
}  // namespace kelvash
