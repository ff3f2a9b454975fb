#pragma once
// The one run loop of a replay: spins in order, clicked at the window the replay plays, taken
// as the window played them from its record, or each placed on one fixed bet, tallied as the bets
// it showed, the pockets that came and the dealer's distances between them, each bet placed staked
// by a plan until the staking session ends, and counted in batches for the progress. A single run
// and each of many sessions are this loop.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "as_played.h"
#include "dealer_distances.h"
#include "replay_session.h"
#include "run_progress.h"
#include "shown_bets.h"
#include "stake_session.h"
#include "wheel_check.h"

namespace kelvash {

// What a staking plan did at one spin: the stake on the bet the spin settled (0 when it settled
// none) and the bankroll after it.
struct StakeCells {
    std::int64_t stake = 0;
    std::int64_t bankroll = 0;
};

// Told of each spin once it is counted; `stake` is given exactly when a plan stakes the bets.
class SpinWatcher {
  public:
    virtual ~SpinWatcher() = default;
    virtual void replayed(const SpinRecord& /*record*/, const StakeCells* /*stake*/) {}
    virtual void played(const AsPlayedSpin& /*row*/, const StakeCells* /*stake*/) {}
    // A spin on the run's fixed bet, and whether that bet won.
    virtual void placed(int /*number*/, bool /*won*/, const StakeCells* /*stake*/) {}
    // The spins of a play are all told: for a watcher that keeps some back, to pass them on.
    virtual void finished() {}
};

// What a run keeps beyond its tallies of the bets: each costs a little every spin, so only what
// is shown.
struct RunKeeps {
    bool nets = false;          // the net after each bet placed, as the chart draws it
    bool bankrollPath = false;  // the plan's bankroll along the bets, for the chart's bands
    bool wheel = false;         // the pockets that came and the dealer's distances
};

class SpinRun {
  public:
    // With `stake`, each bet placed is staked by that plan until the session ends, and no spin
    // is played after it. `batches`, when given, is told of the spins played. With `fixedBet`,
    // every spin is a bet on it and no window is played: `options` are not used.
    SpinRun(const ReplayOptions& options, const std::optional<StakeConfig>& stake,
            RunKeeps keeps = {}, SpinBatches* batches = nullptr,
            std::optional<BetCode> fixedBet = std::nullopt);

    // Told of each spin from now on; null for none.
    void watch(SpinWatcher* watcher) { watcher_ = watcher; }

    // Each plays until its spins run out or the staking session ends.
    void playRandom(std::uint64_t seed, std::int64_t spins);
    // Each log, or each record's rows, one after another as one session. A file's first spin
    // was not dealt after the last spin of the file before it (another session, maybe another
    // table), so the dealer's distances alone start afresh there.
    void playLogs(std::span<const std::vector<std::uint8_t>> logs);
    void playRecords(std::span<const AsPlayedRecord> records);

    // The staking session has ended: no later spin is played.
    bool over() const { return stake_ && stake_->over(); }
    // Spins played so far.
    std::int64_t spins() const { return spins_; }
    const ShownBets& bets() const { return bets_; }
    // Counted when the run keeps the wheel.
    const PocketCounts& pockets() const { return pockets_; }
    const DealerDistances& distances() const { return distances_; }
    const std::optional<StakeSession>& stake() const { return stake_; }
    // The net after each bet placed, when kept; it fits 32 bits for the spins a chart takes.
    const std::vector<std::int32_t>& nets() const { return nets_; }

  private:
    void spin(int number);
    void played(const AsPlayedSpin& row);
    void placed(int number);
    // Tells the watcher that the play's spins are all told.
    void finished();
    // `settled`: whether the spin's bet placed won, when it settled one.
    void count(int number, std::optional<bool> settled);

    std::optional<ReplaySession> session_;  // none with a fixed bet
    BetCode fixedBet_ = kNoBet;
    std::uint64_t fixedWins_ = 0;  // bit n set when the fixed bet wins on n
    ShownBets bets_;
    PocketCounts pockets_;
    DealerDistances distances_;
    std::optional<StakeSession> stake_;
    StakeCells cells_;
    SpinBatches* batches_;
    SpinWatcher* watcher_ = nullptr;
    RunKeeps keeps_;
    std::vector<std::int32_t> nets_;
    std::int64_t spins_ = 0;
};

}  // namespace kelvash
