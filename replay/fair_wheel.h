#pragma once
// Spins of a fair single-zero wheel for simulated sessions, the same numbers from the same seed
// with every compiler and standard library: std::mt19937_64 is defined to the bit, and the
// reduction to 0..36 is spelled out here instead of left to std::uniform_int_distribution,
// whose algorithm each library chooses for itself.

#include <cstdint>
#include <limits>
#include <random>

#include "roulette.h"

namespace kelvash {

class FairWheel {
  public:
    // Outputs at or above this multiple of 37 are drawn again, so that each number is the
    // remainder of exactly floor(2^64 / 37) outputs. 37 does not divide 2^64, so the largest
    // multiple of 37 below 2^64 is also the largest one not above 2^64 - 1.
    static constexpr std::uint64_t kNumbers = kNumberCount;
    static constexpr std::uint64_t kAcceptBelow =
        std::numeric_limits<std::uint64_t>::max() / kNumbers * kNumbers;

    explicit FairWheel(std::uint64_t seed) : engine_(seed) {}

    // The next number, 0..36. Inline: a replay draws one a spin.
    std::uint8_t next() {
        for (;;) {
            const std::uint64_t v = engine_();
            if (v < kAcceptBelow) {
                return static_cast<std::uint8_t>(v % kNumbers);
            }
        }
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace kelvash
