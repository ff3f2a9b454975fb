#pragma once
// Spins drawn from the fair wheel: a long, varied session that any seed gives again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fair_wheel.h"

namespace kelvash::test {

// The first `count` numbers of the fair wheel seeded with `seed`.
inline std::vector<int> wheelSpins(std::uint64_t seed, int count) {
    FairWheel wheel(seed);
    std::vector<int> spins;
    spins.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        spins.push_back(wheel.next());
    }
    return spins;
}

}  // namespace kelvash::test
