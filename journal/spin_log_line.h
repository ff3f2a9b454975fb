#pragma once
// One line of the spin log format: a number's decimal text and the CR LF that ends it. The
// session journal and the saved log both write their lines with it, so the two files agree byte
// for byte. Plain C++.

#include <string>
#include <string_view>

#include "roulette.h"

namespace kelvash {

inline constexpr std::string_view kSpinLogLineEnd = "\r\n";

// The line for a number 0..36, "17\r\n" for 17; empty for anything else, which has no line.
inline std::string spinLogLine(int number) {
    if (!isNumber(number)) {
        return {};
    }
    std::string line(numberText(number));
    line += kSpinLogLineEnd;
    return line;
}

}  // namespace kelvash
