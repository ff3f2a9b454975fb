#pragma once
// The bets the window lit and how the next spin judged them: what a player who staked one unit
// on every lit bet would have had.

#include <cstdint>

#include "bet_tally.h"
#include "replay_session.h"

namespace kelvash {

class ShownBets {
  public:
    // Takes the spins in the order they were clicked.
    void add(const SpinRecord& record);

    std::int64_t spins() const { return spins_; }
    std::int64_t judgedSpins() const { return judgedSpins_; }
    std::int64_t shown() const { return shown_; }
    // The shown bets that a next spin judged, in order.
    const BetTally& judged() const { return judged_; }

  private:
    std::int64_t spins_ = 0;
    std::int64_t judgedSpins_ = 0;
    std::int64_t shown_ = 0;
    BetTally judged_;
    bool lastShown_ = false;  // the previous spin's run ended with a bet lit
};

}  // namespace kelvash
