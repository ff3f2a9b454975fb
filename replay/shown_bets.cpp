#include "shown_bets.h"

namespace kelvash {

std::optional<bool> ShownBets::add(const SpinRecord& record) {
    // The lit bet is Current_Bet until the next click, so that click judges it.
    const bool judgesShown = record.judgement && lastShown_;
    lastShown_ = isBetCode(record.shown);
    return count(record.judgement.has_value(), lastShown_,
                 judgesShown ? std::optional<bool>(record.judgement->won) : std::nullopt);
}

std::optional<bool> ShownBets::addAsPlayed(BetCode lit, std::optional<bool> won) {
    return count(won.has_value(), isBetCode(lit), won);
}

void ShownBets::appendAsPlayed(const ShownBets& later) {
    spins_ += later.spins_;
    judgedSpins_ += later.judgedSpins_;
    shown_ += later.shown_;
    judged_.append(later.judged_);
}

std::optional<bool> ShownBets::count(bool judgedSpin, bool shown, std::optional<bool> shownWon) {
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

}  // namespace kelvash
