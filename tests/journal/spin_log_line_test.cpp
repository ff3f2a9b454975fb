// One line of the spin log format, as the journal and the saved log both write it.

#include "spin_log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "roulette.h"

namespace kelvash {
namespace {

struct LineCase {
    int number;
    std::string line;
};

TEST(SpinLogLine, IsTheDecimalTextEndedByCrLf) {
    const LineCase cases[] = {
        {0, "0\r\n"}, {9, "9\r\n"}, {10, "10\r\n"}, {36, "36\r\n"}, {37, ""}, {-1, ""},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(spinLogLine(c.number), c.line) << c.number;
    }
}

// Each number's line reads back as that number once its end is taken off.
TEST(SpinLogLine, EveryNumberReadsBack) {
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        const std::string line = spinLogLine(n);
        ASSERT_TRUE(std::string_view(line).ends_with(kSpinLogLineEnd)) << n;
        EXPECT_EQ(
            numberFromText(std::string_view(line).substr(0, line.size() - kSpinLogLineEnd.size())),
            n);
    }
}

}  // namespace
}  // namespace kelvash
