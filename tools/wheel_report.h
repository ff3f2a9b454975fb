#pragma once
// The wheel check in the summary's forms: the spins of each pocket against an even share, the
// named sectors' hits, the dealer's distances from spin to spin and the busiest arc of
// neighbouring pockets, each beside what a fair wheel gives.

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>

#include "arc_check.h"
#include "dealer_distances.h"
#include "wheel_check.h"

namespace kelvash {

struct WheelReport {
    PocketCounts pockets;
    DealerDistances distances;
    int arcLength = kDefaultArc;  // the pockets of an arc in the sector bias check
};

// Each line starts with `prefix`; with a prefix the blank lines are left out.
void writeText(std::ostream& out, const WheelReport& report, std::string_view prefix = {});
nlohmann::ordered_json toJson(const WheelReport& report);

}  // namespace kelvash
