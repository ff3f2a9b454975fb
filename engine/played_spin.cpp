/*
 * Asks the C library how far local time is from UTC at a given second, daylight saving included.
 */
#include "played_spin.h"

#include <ctime>

namespace kelvash {

std::int32_t utcOffsetAt(std::uint32_t at) {
    const auto seconds = static_cast<std::time_t>(at);
    std::tm local{};
    return localtime_r(&seconds, &local) != nullptr ? static_cast<std::int32_t>(local.tm_gmtoff)
                                                    : 0;
}

}  // namespace kelvash
