// The progress line on a terminal, on a clock the test moves: quiet for a second, then at most
// ten updates a second, wiped at the end.

#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace kelvash {
namespace {

using namespace std::chrono_literals;

TEST(Progress, QuietForASecondThenTenTimesASecondAtMost) {
    // The lambda reads this variable by reference, so the test moves time to the millisecond and
    // needs no sleeping.
    Progress::Clock::time_point now{};
    std::ostringstream terminal;
    {
        Progress progress(&terminal, [&] { return now; });
        now += 999ms;
        progress.update(10, 100);
        EXPECT_EQ(terminal.str(), "") << "nothing within the first second";
        now += 1ms;
        progress.update(10, 100);
        EXPECT_EQ(terminal.str(), "\rkelvash-replay: 10 of 100 spins (10%)");
        // The first line came at 1000 ms. These thousand calls reach 2000 ms, and ten of them fall
        // on a full 100 ms step. Each line starts with one carriage return, so counting those
        // counts the lines: 1 + 10 = 11.
        for (int ms = 0; ms < 1000; ++ms) {
            now += 1ms;
            progress.update(11, 100);
        }
        const std::string shown = terminal.str();
        const auto updates = std::count(shown.begin(), shown.end(), '\r');
        EXPECT_EQ(updates, 11) << "the first line, then one each 100 ms";
        progress.finish();
        const std::string text = terminal.str();
        // "kelvash-replay: 11 of 100 spins (11%)" is 37 characters wide, so 37 blanks cover it.
        const std::string wiped = "\r" + std::string(37, ' ') + "\r";
        EXPECT_EQ(text.substr(text.size() - wiped.size()), wiped);
        // Emptied so that whatever the destructor writes stands alone in the check below.
        terminal.str("");
    }
    EXPECT_EQ(terminal.str(), "") << "a finished line is not wiped twice";
}

TEST(Progress, ShortWorkShowsNothing) {
    Progress::Clock::time_point now{};
    std::ostringstream terminal;
    {
        Progress progress(&terminal, [&] { return now; });
        // The last update comes at 900 ms, still inside the quiet second.
        for (int i = 0; i < 900; ++i) {
            now += 1ms;
            progress.update(i, 900);
        }
    }
    EXPECT_EQ(terminal.str(), "") << "nothing shown, nothing wiped";
}

}  // namespace
}  // namespace kelvash
