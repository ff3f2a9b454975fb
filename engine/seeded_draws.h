#pragma once
// The draws of a run's tick, which seeds the random source from the clock and then draws one or
// two numbers, always below the same moduli. Seeding sets the whole state from the second alone,
// so every tick of the run within one second draws the same numbers: the draws of the last
// seeding are kept, with the state they left, and given again while the second is the same, as
// it is for 20 to 33 ticks in a row.

#include <cstdint>
#include <limits>

#include "random_source.h"

namespace kelvash {

class SeededDraws {
  public:
    struct Draws {
        std::int32_t first = 0;
        std::int32_t second = 0;  // 0 when there is no second draw
    };

    // A second modulus that asks for no second draw.
    static constexpr std::int32_t kNone = 0;

    constexpr SeededDraws(std::int32_t firstModulus, std::int32_t secondModulus)
        : firstModulus_(firstModulus), secondModulus_(secondModulus) {}

    // Seeds `random` from `second`, then draws below the first modulus and, unless the second is
    // kNone, below the second. Leaves `random` as seeding and drawing would.
    Draws draw(RandomSource& random, std::uint32_t second) {
        if (second == seededWith_) [[likely]] {
            random = after_;
            return draws_;
        }
        // Drawn from a copy, which stays in registers, and kept.
        RandomSource seeded;
        seeded.Seed(second);
        draws_.first = seeded.draw(firstModulus_);
        draws_.second = secondModulus_ == kNone ? 0 : seeded.draw(secondModulus_);
        after_ = seeded;
        random = seeded;
        seededWith_ = second;
        return draws_;
    }

  private:
    std::int32_t firstModulus_;
    std::int32_t secondModulus_;
    // The second of the draws kept, widened so that nothing kept matches no second.
    std::uint64_t seededWith_ = std::numeric_limits<std::uint64_t>::max();
    Draws draws_;
    RandomSource after_;
};

}  // namespace kelvash
