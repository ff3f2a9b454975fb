#pragma once
// The two gauges and their range: a gauge clamps every progress it is given into 0..100.

#include <algorithm>
#include <cstdint>

namespace kelvash {

enum class Gauge { CGauge1, CGauge2 };

inline constexpr std::int32_t kGaugeMin = 0;
inline constexpr std::int32_t kGaugeMax = 100;

constexpr std::int32_t clampProgress(std::int32_t progress) {
    return std::clamp(progress, kGaugeMin, kGaugeMax);
}

}  // namespace kelvash
