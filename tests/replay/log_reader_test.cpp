// The spin log as the window writes it, the line ends and last lines it may also meet, and
// every way a line can fail to be one number 0..36, with the message each gives.

#include "log_reader.h"
#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvash {
namespace {

using namespace std::string_literals;
using Spins = std::vector<std::uint8_t>;

bool printableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

struct Accepted {
    std::string name;
    std::string text;
    Spins spins;
};

class AcceptedLog : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLog, GivesItsSpins) {
    EXPECT_EQ(parseLog(GetParam().text, "log.txt"), GetParam().spins);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, AcceptedLog,
    testing::Values(Accepted{"Empty", "", {}}, Accepted{"OneCrLf", "0\r\n", {0}},
                    Accepted{"OneLf", "36\n", {36}}, Accepted{"LastLineWithoutEnd", "7", {7}},
                    Accepted{"CrLfThenUnended", "9\r\n10", {9, 10}},
                    Accepted{"MixedEnds", "5\r\n17\n0\r\n36\n30", {5, 17, 0, 36, 30}},
                    Accepted{"TwoDigitsEachTen", "10\r\n20\r\n30\r\n", {10, 20, 30}}),
    test::CaseName());

TEST(LogReader, ReadsEveryNumberAsTheWindowWritesIt) {
    std::string text;
    Spins expected;
    for (int n = 36; n >= 0; --n) {
        text += std::to_string(n) + "\r\n";
        expected.push_back(static_cast<std::uint8_t>(n));
    }
    EXPECT_EQ(parseLog(text, "log.txt"), expected);
}

TEST(LogReader, ReadsAMillionSpins) {
    std::array<std::string, 37> lines;
    for (int n = 0; n < 37; ++n) {
        lines[static_cast<std::size_t>(n)] = std::to_string(n) + "\r\n";
    }
    std::string text;
    Spins expected;
    for (int i = 0; i < 1'000'000; ++i) {
        const int n = (i * 7 + i / 37) % 37;
        text += lines[static_cast<std::size_t>(n)];
        expected.push_back(static_cast<std::uint8_t>(n));
    }
    EXPECT_EQ(parseLog(text, "log.txt"), expected);
}

struct Rejected {
    std::string name;
    std::string text;
    std::size_t line;
    std::string message;  // after "log.txt:LINE: "
};

class RejectedLog : public testing::TestWithParam<Rejected> {};

TEST_P(RejectedLog, NamesTheLineAndWhatIsWrong) {
    const Rejected& c = GetParam();
    try {
        parseLog(c.text, "log.txt");
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.what(), "log.txt:" + std::to_string(c.line) + ": " + c.message);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_TRUE(printableAscii(e.what()));
    }
}

const std::string kDigitsOnly = "; a line holds only the digits of one number 0..36";
const std::string kLineEnds = "; lines end in CR LF or LF";
const std::string kEmpty = "empty line; each line holds one number 0..36";
const std::string kLeadingZero = ": a leading zero; numbers are written 0..36 without one";
const std::string kAbove = ": a number above 36";

INSTANTIATE_TEST_SUITE_P(
    Logs, RejectedLog,
    testing::Values(
        Rejected{"LoneLf", "\n", 1, kEmpty}, Rejected{"LoneCrLf", "\r\n", 1, kEmpty},
        Rejected{"BlankLineInTheMiddle", "1\r\n\r\n2\r\n", 2, kEmpty},
        Rejected{"BlankLineAtTheEnd", "1\n2\n\n", 3, kEmpty},
        Rejected{"Plus", "+5\r\n", 1, "\"+5\": a sign at column 1" + kDigitsOnly},
        Rejected{"Minus", "3\n-1\n", 2, "\"-1\": a sign at column 1" + kDigitsOnly},
        Rejected{"LeadingSpace", " 5", 1, "\" 5\": a space at column 1" + kDigitsOnly},
        Rejected{"TrailingSpace", "5 \r\n", 1, "\"5 \": a space at column 2" + kDigitsOnly},
        Rejected{"Tab", "12\t\n", 1, "\"12\\t\": a tab at column 3" + kDigitsOnly},
        Rejected{"Nul", "5\0\n"s, 1, "\"5\\x00\": a NUL byte at column 2" + kDigitsOnly},
        Rejected{"Letter", "1\n2\n3\n4x", 4,
                 "\"4x\": the non-digit \"x\" at column 2" + kDigitsOnly},
        Rejected{"HighByte", "\xff", 1,
                 "\"\\xff\": the non-digit \"\\xff\" at column 1" + kDigitsOnly},
        Rejected{"Escape", "\x1b[2J", 1,
                 "\"\\x1b[2J\": the non-digit \"\\x1b\" at column 1" + kDigitsOnly},
        Rejected{"Quote", "\"", 1, "\"\\\"\": the non-digit \"\\\"\" at column 1" + kDigitsOnly},
        Rejected{"CrInside", "1\r2\r\n", 1,
                 "\"1\\r2\": a CR not followed by LF at column 2" + kLineEnds},
        Rejected{"CrAtTheEnd", "5\r", 1,
                 "\"5\\r\": a CR not followed by LF at column 2" + kLineEnds},
        Rejected{"CrAlone", "4\n\r", 2, "\"\\r\": a CR not followed by LF at column 1" + kLineEnds},
        Rejected{"CrCrLf", "8\r\r\n", 1,
                 "\"8\\r\": a CR not followed by LF at column 2" + kLineEnds},
        Rejected{"ZeroSeven", "07\r\n", 1, "\"07\"" + kLeadingZero},
        Rejected{"ZeroZero", "00", 1, "\"00\"" + kLeadingZero},
        Rejected{"ZeroZeroSeven", "007\n", 1, "\"007\"" + kLeadingZero},
        Rejected{"ThirtySeven", "36\n37\n", 2, "\"37\"" + kAbove},
        Rejected{"NinetyNine", "99", 1, "\"99\"" + kAbove},
        Rejected{"Hundred", "100\r\n", 1, "\"100\"" + kAbove},
        Rejected{"PastEveryIntegerType", "123456789012345678901234", 1,
                 "\"123456789012345678901234\"" + kAbove},
        Rejected{"CutShort", "1234567890123456789012345\n", 1,
                 "\"123456789012345678901234...\" (25 bytes)" + kAbove},
        Rejected{"LongLineWithAByteAtItsEnd", std::string(100, '1') + "\x1b", 1,
                 "\"111111111111111111111111...\" (101 bytes): the non-digit \"\\x1b\" at column "
                 "101" +
                     kDigitsOnly}),
    test::CaseName());

TEST(LogReader, CutsATenMegabyteLineShort) {
    // NOLINTNEXTLINE(bugprone-string-constructor): a line far longer than any log's, on purpose
    const std::string text = "1\r\n" + std::string(10'000'000, '7') + "\x07\r\n";
    try {
        parseLog(text, "big.txt");
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "big.txt:2: \"777777777777777777777777...\" (10000001 bytes): the non-digit "
                  "\"\\x07\" at column 10000001" +
                      kDigitsOnly);
    }
}

TEST(LogReader, QuotesEveryByteAsPrintableAscii) {
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const std::string quoted = quoteForMessage(all, all.size());
    EXPECT_TRUE(printableAscii(quoted));
    EXPECT_EQ(quoted.substr(0, 13), "\"\\x00\\x01\\x02");
    EXPECT_NE(quoted.find(" !\\\"#"), std::string::npos);
    EXPECT_NE(quoted.find("\\x7f\\x80"), std::string::npos);
    EXPECT_EQ(quoted.substr(quoted.size() - 5), "\\xff\"");
}

class LogFile : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("replay_log_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The message of a file that cannot be read at all.
    static std::string fileMessageOf(const std::string& path) {
        try {
            readLog(path);
        } catch (const LogError& e) {
            EXPECT_EQ(e.line(), 0u);
            return e.what();
        }
        ADD_FAILURE() << "read " << path;
        return {};
    }

    std::filesystem::path dir_;
};

TEST_F(LogFile, ReadsTheSpins) {
    EXPECT_EQ(readLog(write("spins.txt", "32\r\n0\r\n15\r\n")), (Spins{32, 0, 15}));
    EXPECT_EQ(readLog(write("empty.txt", "")), Spins{});
}

TEST_F(LogFile, ReadsMoreThanOneChunk) {
    std::string text;
    for (int i = 0; i < 600'000; ++i) {
        text += "3\r\n";
    }
    EXPECT_EQ(readLog(write("long.txt", text)), Spins(600'000, 3));
}

TEST_F(LogFile, NamesTheFileInALineError) {
    const std::string path = write("bad.txt", "1\r\n2\r\n 3\r\n");
    try {
        readLog(path);
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.line(), 3u);
        EXPECT_EQ(std::string(e.what()), path + ":3: \" 3\": a space at column 1" + kDigitsOnly);
    }
}

TEST_F(LogFile, GivesTheSystemReasonForAMissingFile) {
    const std::string path = (dir_ / "missing.txt").string();
    EXPECT_EQ(fileMessageOf(path), path + ": " + std::strerror(ENOENT));
}

TEST_F(LogFile, GivesTheSystemReasonForADirectory) {
    EXPECT_EQ(fileMessageOf(dir_.string()), dir_.string() + ": " + std::strerror(EISDIR));
}

}  // namespace
}  // namespace kelvash
