#include "bet_tally.h"

#include <algorithm>

namespace kelvash {

void BetTally::add(bool hit) {
    if (hit) {
        ++hits_;
        missRun_ = 0;
    } else {
        ++misses_;
        ++missRun_;
        longestMissRun_ = std::max(longestMissRun_, missRun_);
    }
}

}  // namespace kelvash
