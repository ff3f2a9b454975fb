#include "shown_bets.h"

namespace kelvash {

void ShownBets::appendAsPlayed(const ShownBets& later) {
    spins_ += later.spins_;
    judgedSpins_ += later.judgedSpins_;
    shown_ += later.shown_;
    judged_.append(later.judged_);
}

}  // namespace kelvash
