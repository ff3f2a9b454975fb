#pragma once
// Chances and the words both fronts say them in: the ends, the forms on either side of each
// switch, and chances too close to 0 or 1 for two decimals.

#include <array>
#include <string_view>

namespace kelvash::test {

struct ChanceText {
    double chance;
    std::string_view text;
};

inline constexpr std::array<ChanceText, 12> kChanceTexts{{
    {0.0, "never"},
    {1.0, "always"},
    {0.5, "50.00% of the time"},
    {0.123456, "12.35% of the time"},
    {0.9999, "99.99% of the time"},
    {0.99999, "over 99.99% of the time"},
    {1.0 - 1e-15, "over 99.99% of the time"},
    {0.0001, "0.01% of the time"},
    {0.00009, "1 time in 11111"},
    {1e-5, "1 time in 100000"},
    {2e-12, "1 time in 500000000000"},
    {1e-300, "under 1 time in a trillion"},
}};

}  // namespace kelvash::test
