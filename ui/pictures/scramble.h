#pragma once
// A fixed integer scramble standing in for noise: the same input always gives the same value,
// so the pictures never depend on chance or on the clock.

#include <cstdint>

namespace kelvash::pictures {

// 0..1, evenly spread over the inputs.
constexpr double scramble(std::uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    return static_cast<double>(i & 0xffffU) / 65535.0;
}

constexpr double scramble(int x, int y) {
    return scramble(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^ static_cast<std::uint32_t>(y));
}

}  // namespace kelvash::pictures
