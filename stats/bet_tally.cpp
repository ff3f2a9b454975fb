#include "bet_tally.h"

#include <algorithm>

namespace kelvash {

void BetTally::append(const BetTally& later) {
    // A run of misses can go on from the end of these into the start of those.
    longestMissRun_ =
        std::max({longestMissRun_, later.longestMissRun_, missRun_ + later.leadingMissRun_});
    if (hits_ == 0) {
        leadingMissRun_ += later.leadingMissRun_;
    }
    missRun_ = later.hits_ == 0 ? missRun_ + later.misses_ : later.missRun_;
    hits_ += later.hits_;
    misses_ += later.misses_;
}

}  // namespace kelvash
