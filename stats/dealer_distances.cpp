#include "dealer_distances.h"

#include <algorithm>

#include "wheel.h"

namespace kelvash {

std::optional<DealerDistances::Commonest> DealerDistances::commonest() const {
    if (count_ == 0) {
        return std::nullopt;
    }
    const auto* const most = std::max_element(counts_.begin(), counts_.end());
    const auto tied = static_cast<int>(std::count(counts_.begin(), counts_.end(), *most));
    return Commonest{static_cast<int>(most - counts_.begin()), *most, tied, count_};
}

ArcChance commonestChance(const DealerDistances::Commonest& commonest) {
    // A distance is an arc of one pocket among 37 equally likely ones.
    return arcChance(commonest.among, 1, commonest.times);
}

}  // namespace kelvash
