/*
 * Spreads each spin over the session's counters.
 */
#include "session_figures.h"

namespace kelvash {

void SessionFigures::addSpin(int number, std::optional<bool> shownBetWon) {
    absences_.add(number);
    pockets_.add(number);
    distances_.add(number);
    // Tests presence, not the result, so a lost bet is recorded too.
    if (shownBetWon) {
        bets_.add(*shownBetWon);
        missRuns_.add(*shownBetWon);
    }
}

}  // namespace kelvash
