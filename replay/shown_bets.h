#pragma once
// The bets the window lit and how the next spin judged them: what a player who staked one unit
// on every lit bet would have had. Tallied from a replay's spins, or from a session record's
// rows of the bets as the window showed them; one tally takes one kind.

#include <cstdint>
#include <optional>

#include "bet_tally.h"
#include "replay_session.h"

namespace kelvash {

class ShownBets {
  public:
    // Takes the spins in the order they were clicked. Each returns, when the spin settled a
    // shown bet, whether that bet won.
    std::optional<bool> add(const SpinRecord& record) {
        // The lit bet is Current_Bet until the next click, so that click judges it.
        const bool judgesShown = record.judgement && lastShown_;
        lastShown_ = isBetCode(record.shown);
        return count(record.judgement.has_value(), lastShown_,
                     judgesShown ? std::optional<bool>(record.judgement->won) : std::nullopt);
    }
    // Takes a spin as the session record keeps it: the bet lit when it was clicked (kNoBet for
    // none) and, when the spin judged that bet, whether it won. The record keeps no other
    // judgement, so the judged spins are the judged shown bets.
    std::optional<bool> addAsPlayed(BetCode lit, std::optional<bool> won);
    // Takes the rows of session records tallied apart as if they had come after these, in
    // order. Exact for the rows of records, which carry their own judgements; spins replayed
    // would have judged the bet lit at the end of these, which this does not do.
    void appendAsPlayed(const ShownBets& later);

    std::int64_t spins() const { return spins_; }
    std::int64_t judgedSpins() const { return judgedSpins_; }
    std::int64_t shown() const { return shown_; }
    // The shown bets that a next spin judged, in order.
    const BetTally& judged() const { return judged_; }

  private:
    // Inline: a replay counts every spin.
    std::optional<bool> count(bool judgedSpin, bool shown, std::optional<bool> shownWon) {
        ++spins_;
        if (judgedSpin) {
            ++judgedSpins_;
        }
        if (shown) {
            ++shown_;
        }
        if (shownWon) {
            judged_.add(*shownWon);
        }
        return shownWon;
    }

    std::int64_t spins_ = 0;
    std::int64_t judgedSpins_ = 0;
    std::int64_t shown_ = 0;
    BetTally judged_;
    bool lastShown_ = false;  // the previous spin's run ended with a bet lit
};

}  // namespace kelvash
