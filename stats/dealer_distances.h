#pragma once
// The dealer's distance: how many pockets clockwise (0..36) each spin landed from the one before.
// On a fair wheel every distance is equally likely whatever the dealer does, spin after spin, so
// the distances get the same test as the pockets, and the commonest of them the chance of the
// commonest of 37 equally likely values.

#include <array>
#include <cstdint>
#include <optional>

#include "arc_check.h"
#include "roulette.h"
#include "wheel.h"
#include "wheel_check.h"

namespace kelvash {

class DealerDistances {
  public:
    // O(1) a spin, inline: a replay adds every spin.
    void add(int number) {
        if (last_) {
            ++counts_[static_cast<std::size_t>(wheelDistance(*last_, number))];
            ++count_;
        }
        last_ = number;
    }
    // The next spin was dealt after no spin here, as the first of another session is: it starts
    // a new run of distances instead of being measured from the last spin added.
    void startAfresh() { last_.reset(); }

    // The distances so far: in each run of spins since a fresh start, one fewer than its spins.
    std::int64_t count() const { return count_; }
    const std::array<std::int64_t, kNumberCount>& counts() const { return counts_; }
    // Whether the distances stray from an even share further than a fair wheel lets them.
    WheelCheck check() const { return checkWheel(counts_); }

    struct Commonest {
        int distance = 0;  // the smallest of those tied
        std::int64_t times = 0;
        int tied = 1;            // how many distances came that often
        std::int64_t among = 0;  // the distances counted
    };
    // None before the second spin. O(37): its chance is asked for apart, as it may take a while.
    std::optional<Commonest> commonest() const;

  private:
    std::optional<int> last_;
    std::int64_t count_ = 0;
    std::array<std::int64_t, kNumberCount> counts_{};
};

// How often a fair wheel makes some one distance come at least as often as the commonest did:
// counted where that is quick, else simulated (see arcChance).
ArcChance commonestChance(const DealerDistances::Commonest& commonest);

}  // namespace kelvash
