#pragma once
// What the lit bet means for the player's next spin, read from the session as the window shows
// it. The board keeps a bet lit after a Re-Calculate in mode 2, though the warm-up that follows
// judges nothing; this says so, in the words the companion shows.

#include <cstdint>
#include <string>

#include "roulette.h"
#include "session_state.h"

namespace kelvash {

struct Advice {
    enum class Kind {
        Calculating,  // a run or the recalculation is going: the board takes no spin
        Recommended,  // `bet` is lit, and the next spin judges it
        WarmUp,       // mode 2 collects the spins it picks from: nothing lit, nothing judged
        WarmUpAgain,  // as WarmUp, after a Re-Calculate that left `bet` lit
        Waiting,      // nothing lit: the hidden pick is judged until the safe level is reached
    };
    Kind kind = Kind::Waiting;
    BetCode bet = kNoBet;
    // WarmUp and WarmUpAgain: the spins before a bet can be lit. Waiting: the hidden pick's
    // losses in a row before one is, or 0 when the next spin lights one whatever it is.
    std::int32_t toGo = 0;
    // WarmUp and WarmUpAgain: the safe level may keep the bet hidden after the warm-up.
    bool atLeast = false;

    friend bool operator==(const Advice&, const Advice&) = default;
};

// `boardUnlocked`: no run and no recalculation is going.
Advice adviceFor(const SessionValues& state, bool boardUnlocked);

// "RED is recommended for the next spin", "warm-up: no recommendation for 4 more spins", …
std::string adviceText(const Advice& advice);

}  // namespace kelvash
