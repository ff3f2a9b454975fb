#include "shown_bets.h"

namespace kelvash {

void ShownBets::add(const SpinRecord& record) {
    ++spins_;
    if (record.judgement) {
        ++judgedSpins_;
        // The lit bet is Current_Bet until the next click, so that click judges it.
        if (lastShown_) {
            judged_.add(record.judgement->won);
        }
    }
    lastShown_ = isBetCode(record.shown);
    if (lastShown_) {
        ++shown_;
    }
}

}  // namespace kelvash
