#pragma once
// The judged bets of one session or replay, in order: hits, misses and the runs of misses.

#include <algorithm>
#include <cstdint>

namespace kelvash {

class BetTally {
  public:
    // Inline: a replay adds every bet placed.
    void add(bool hit) {
        if (hit) {
            ++hits_;
            missRun_ = 0;
        } else {
            if (hits_ == 0) {
                ++leadingMissRun_;
            }
            ++misses_;
            ++missRun_;
            longestMissRun_ = std::max(longestMissRun_, missRun_);
        }
    }
    // Takes the bets of `later` as if they had come after these, one by one: what pooling
    // sessions tallied apart needs, with their order kept, without going over their bets again.
    void append(const BetTally& later);

    std::int64_t count() const { return hits_ + misses_; }
    std::int64_t hits() const { return hits_; }
    std::int64_t misses() const { return misses_; }
    // Units won at one unit a bet.
    std::int64_t net() const { return hits_ - misses_; }
    std::int64_t longestMissRun() const { return longestMissRun_; }

  private:
    std::int64_t hits_ = 0;
    std::int64_t misses_ = 0;
    std::int64_t leadingMissRun_ = 0;  // the misses before the first hit
    std::int64_t missRun_ = 0;         // the misses since the last hit
    std::int64_t longestMissRun_ = 0;
};

}  // namespace kelvash
