#pragma once
// What the engine should produce, worked out from the rules alone: the random sequence rebuilt
// from its definition, the draws of a tick seeded with a given second, and the reference pick.

#include <cstdint>

#include "roulette.h"

namespace kelvash::test {

// The program's generator, written out again so that expected draws do not come from the code
// under test.
class ReplayRandom {
  public:
    ReplayRandom() = default;
    explicit ReplayRandom(std::uint32_t seconds) { seed(seconds); }

    void seed(std::uint32_t t) {
        state_ = (static_cast<std::uint64_t>(t) * 22695477u + 1u) % (std::uint64_t{1} << 32);
    }
    std::int32_t next() {
        state_ = state_ * 1486058704437ull + 1u;  // wraps modulo 2^64
        return static_cast<std::int32_t>((state_ >> 32) % (std::uint64_t{1} << 31));
    }

  private:
    std::uint64_t state_ = 1;
};

// The `index`-th draw (1 = first) after seeding with `seconds`, modulo `modulo`.
inline std::int32_t drawAfterSeed(std::uint32_t seconds, int index, std::int32_t modulo) {
    ReplayRandom random(seconds);
    std::int32_t value = 0;
    for (int i = 0; i < index; ++i) {
        value = random.next();
    }
    return value % modulo;
}

// What a seeded tick of Timer1, Timer3, Timer4 or Timer5 adds to CGauge1 in that second.
inline std::int32_t calculationStep(std::uint32_t seconds) {
    return drawAfterSeed(seconds, 1, 6);
}
inline std::int32_t keepBetStep(std::uint32_t seconds) {
    return drawAfterSeed(seconds, 1, 5);
}
inline std::int32_t pairChoiceIn(std::uint32_t seconds) {
    return drawAfterSeed(seconds, 2, 3);
}

inline BetCode randomBetIn(std::uint32_t seconds, std::int32_t recalcOffset) {
    const std::int32_t bet = drawAfterSeed(seconds, 2, 6) + recalcOffset;
    return bet > 5 ? bet - 6 : bet;
}

// On the chosen pair, the side opposite to the reference spin; a flag other than 0 counts as
// set, so after a zero (-1) the pick is 1-18, Even or Red.
inline BetCode referencePick(int pairChoice, int refHigh, int refOdd, int refBlack) {
    switch (pairChoice) {
        case 0:
            return refHigh == 0 ? 5 : 0;
        case 1:
            return refOdd == 0 ? 4 : 1;
        default:
            return refBlack == 0 ? 3 : 2;
    }
}

inline std::int32_t addToGauge(std::int32_t progress, std::int32_t step) {
    return progress + step > 100 ? 100 : progress + step;
}

// A number of 1..36 on which `code` wins, or loses.
inline int winningNumber(BetCode code) {
    for (int n = 1; n <= kMaxNumber; ++n) {
        if (BetWins(code, n)) {
            return n;
        }
    }
    return -1;
}
inline int losingNumber(BetCode code) {
    for (int n = 1; n <= kMaxNumber; ++n) {
        if (!BetWins(code, n)) {
            return n;
        }
    }
    return -1;
}

}  // namespace kelvash::test
