#pragma once
// Spins of a fair single-zero wheel for simulated sessions, the same numbers from the same seed
// with every compiler and standard library: the 64-bit Mersenne Twister (std::mt19937_64) is
// defined to the bit, and the reduction to 0..36 is spelled out here instead of left to
// std::uniform_int_distribution, whose algorithm each library chooses for itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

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

    // The next number, 0..36; inline, as a simulated spin is little more than this.
    std::uint8_t next() {
        for (;;) {
            const std::uint64_t v = engine_();
            if (v < kAcceptBelow) {
                return static_cast<std::uint8_t>(v % kNumbers);
            }
        }
    }

  private:
    // std::mt19937_64's outputs, written out so that its twist takes no branch on the bits it
    // draws (a library's may, and mispredict half the time) and a simulated spin stays a few
    // nanoseconds.
    class Twister {
      public:
        explicit Twister(std::uint64_t seed) {
            state_[0] = seed;
            for (std::size_t i = 1; i < kSize; ++i) {
                const std::uint64_t last = state_[i - 1];
                state_[i] = kInitMultiplier * (last ^ (last >> 62)) + i;
            }
        }
        std::uint64_t operator()() {
            if (next_ == kSize) {
                twist();
            }
            std::uint64_t z = state_[next_++];
            z ^= (z >> 29) & 0x5555555555555555ULL;
            z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
            z ^= (z << 37) & 0xFFF7EEE000000000ULL;
            return z ^ (z >> 43);
        }

      private:
        static constexpr std::size_t kSize = 312;
        static constexpr std::size_t kShift = 156;
        static constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
        static constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
        static constexpr std::uint64_t kInitMultiplier = 6364136223846793005ULL;

        static std::uint64_t mixed(std::uint64_t high, std::uint64_t low, std::uint64_t far) {
            const std::uint64_t y = (high & kUpper) | (low & ~kUpper);
            return far ^ (y >> 1) ^ ((std::uint64_t{0} - (y & 1)) & kMatrix);
        }
        void twist() {
            std::size_t k = 0;
            for (; k < kSize - kShift; ++k) {
                state_[k] = mixed(state_[k], state_[k + 1], state_[k + kShift]);
            }
            for (; k < kSize - 1; ++k) {
                state_[k] = mixed(state_[k], state_[k + 1], state_[k + kShift - kSize]);
            }
            state_[kSize - 1] = mixed(state_[kSize - 1], state_[0], state_[kShift - 1]);
            next_ = 0;
        }

        std::array<std::uint64_t, kSize> state_{};
        std::size_t next_ = kSize;
    };

    Twister engine_;
};

}  // namespace kelvash
