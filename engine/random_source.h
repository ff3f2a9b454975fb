#pragma once
// The program's one pseudo-random generator: a 64-bit linear congruential sequence.

#include <cstdint>

namespace kelvash {

class RandomSource {
  public:
    void Seed(std::uint32_t t) { state_ = static_cast<std::uint32_t>(t * kSeedMultiplier + 1u); }

    // Bits 32..62 of the next state: 0 .. 2^31 - 1.
    std::int32_t Next() {
        state_ = state_ * kMultiplier + 1u;
        return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFFu);
    }

    // A draw modulo n (n > 0).
    std::int32_t draw(std::int32_t n) { return Next() % n; }

    std::uint64_t state() const { return state_; }

  private:
    static constexpr std::uint32_t kSeedMultiplier = 22695477u;
    static constexpr std::uint64_t kMultiplier = 0x0000015A00004E35ull;
    std::uint64_t state_ = 1;
};

}  // namespace kelvash
