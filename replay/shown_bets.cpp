/*
 * Both functions work on spins that bring their own judgement, so neither touches the lit bet
 * remembered between replayed spins.
 */
#include "shown_bets.h"

namespace kelvash {

std::optional<bool> ShownBets::addAsPlayed(BetCode lit, std::optional<bool> won) {
    return count(won.has_value(), isBetCode(lit), won);
}

void ShownBets::appendAsPlayed(const ShownBets& later) {
    spins_ += later.spins_;
    judgedSpins_ += later.judgedSpins_;
    shown_ += later.shown_;
    judged_.append(later.judged_);
}

}  // namespace kelvash
