#pragma once
// The summary of a replay as one JSON object: numbers as numbers, null where a figure is
// undefined.

#include <nlohmann/json.hpp>

#include "replay_summary.h"

namespace kelvash {

nlohmann::ordered_json toJson(const RunSummary& summary);
nlohmann::ordered_json toJson(const SessionsSummary& summary);

}  // namespace kelvash
