#pragma once
// The one run loop of a replay: spins in order, clicked at the window the replay plays or taken
// as the window played them from its record, tallied as the bets it showed, the pockets that
// came and the dealer's distances between them, each bet placed staked by a plan until the staking
// session ends, and counted in batches for the progress. A single run and each of many sessions are
// this loop.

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
    // The spins of a play are all told: for a watcher that keeps some back, to pass them on.
    virtual void finished() {}
};

class SpinRun {
  public:
    // With `stake`, each bet placed is staked by that plan until the session ends, and no spin
    // is played after it. `batches`, when given, is told of the spins played.
    SpinRun(const ReplayOptions& options, const std::optional<StakeConfig>& stake,
            SpinBatches* batches = nullptr);

    // Told of each spin from now on; null for none.
    void watch(SpinWatcher* watcher) { watcher_ = watcher; }
    // Keeps the net after each bet placed, as the chart draws it.
    void keepNets() { keepNets_ = true; }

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
    const PocketCounts& pockets() const { return pockets_; }
    const DealerDistances& distances() const { return distances_; }
    const std::optional<StakeSession>& stake() const { return stake_; }
    // The net after each bet placed, when kept; it fits 32 bits for the spins a chart takes.
    const std::vector<std::int32_t>& nets() const { return nets_; }

  private:
    void spin(int number);
    void played(const AsPlayedSpin& row);
    // Tells the watcher that the play's spins are all told.
    void finished();
    // `settled`: whether the spin's bet placed won, when it settled one.
    void count(int number, std::optional<bool> settled);

    ReplaySession session_;
    ShownBets bets_;
    PocketCounts pockets_;
    DealerDistances distances_;
    std::optional<StakeSession> stake_;
    StakeCells cells_;
    SpinBatches* batches_;
    SpinWatcher* watcher_ = nullptr;
    bool keepNets_ = false;
    std::vector<std::int32_t> nets_;
    std::int64_t spins_ = 0;
};

}  // namespace kelvash
