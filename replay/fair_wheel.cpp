/*
 * Draws engine outputs until one falls below kAcceptBelow, then reduces it modulo kNumbers.
 */
#include "fair_wheel.h"

namespace kelvash {

std::uint8_t FairWheel::next() {
    for (;;) {
        const std::uint64_t v = engine_();
        if (v < kAcceptBelow) {
            return static_cast<std::uint8_t>(v % kNumbers);
        }
    }
}

}  // namespace kelvash
