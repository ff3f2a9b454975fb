// Spin logs as the window writes them and spin lists as panels show them, with what an editor
// may add (a byte order mark, LF alone, blanks, empty lines at the end), and every way a text
// can fail to be either, with the message each gives.

#include "log_reader.h"
#include "case_name.h"
#include "reader_table.h"
#include "scratch_folder.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kelvash {
namespace {

using namespace std::string_literals;
using Spins = std::vector<std::uint8_t>;

using Row = test::ReaderRow<Spins>;
constexpr auto accepted = &Row::accepted;
constexpr auto refused = &Row::refused;

// A row of the log's table or of the list's, read in that format.
using SpinCase = test::ReadWith<SpinFormat, Spins>;

class SpinText : public testing::TestWithParam<SpinCase> {};

TEST_P(SpinText, GivesItsSpinsOrNamesTheLineAndWhatIsWrong) {
    const SpinCase& c = GetParam();
    test::expectRead(c.row, "spins.txt", [&](const std::string& text, const std::string& file) {
        return parseSpins(text, file, {c.how, false});
    });
}

// However a pipe hands the text over, a byte or a few at a time, reading it gives what reading it
// whole gives: no line, number or line end is judged before the bytes that decide it are read.
TEST_P(SpinText, ReadsTheSameInPiecesAsWhole) {
    const SpinCase& c = GetParam();
    for (const bool newestFirst : {false, true}) {
        const auto read = [&](TextSource& input) { return readSpins(input, {c.how, newestFirst}); };
        const auto expected = test::outcomeWhole(c.row.text, "spins.txt", read);
        test::expectInPieces(c.row.text, "spins.txt", expected, {1, 2, 3, 7}, read);
    }
}

constexpr SpinFormat kLog = SpinFormat::Log;
constexpr SpinFormat kList = SpinFormat::List;
const std::string kBom = "\xEF\xBB\xBF";
const std::string kOneNumber =
    "; a line holds one number 0..36 in plain digits, perhaps with blanks around it";
const std::string kListRule =
    "; a list holds numbers 0..36 in plain digits, separated by a comma, blanks or line ends";
const std::string kLineEnds = "; lines end in CR LF or LF";
const std::string kOnlyAtTheEnd = "and only the last lines may be empty or blank";
const std::string kEmpty = "empty line; each line holds one number 0..36, " + kOnlyAtTheEnd;
const std::string kBlanksOnly = ": blanks only; each line holds one number 0..36, " + kOnlyAtTheEnd;
const std::string kLeadingZero = "a leading zero; numbers are written 0..36 without one";
const std::string kAbove = "a number above 36";
const std::string kTwoCommas = "two commas with no number between, the second at column ";
// How a line or a number too long to read whole is quoted, after its first 24 bytes.
const std::string kMoreThanLongest = "...\" (more than " + std::to_string(kLongestLine) + " bytes)";
const std::string kBlanks24 = "\"" + std::string(24, ' ');
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}
// `count` times each number, in order.
Spins spinsOf(std::initializer_list<std::pair<std::uint8_t, std::size_t>> runs) {
    Spins spins;
    for (const auto& [number, count] : runs) {
        spins.insert(spins.end(), count, number);
    }
    return spins;
}
const std::string kNuls24 = "\"" + repeated("\\x00", 24);

INSTANTIATE_TEST_SUITE_P(
    Log, SpinText,
    testing::ValuesIn(test::readWith(
        kLog,
        {// As the window writes it, and the line ends an editor may leave.
         accepted("Empty", "", {}), accepted("OneCrLf", "0\r\n", {0}),
         accepted("OneLf", "36\n", {36}), accepted("LastLineWithoutEnd", "7", {7}),
         accepted("CrLfThenUnended", "9\r\n10", {9, 10}),
         accepted("MixedEnds", "5\r\n17\n0\r\n36\n30", {5, 17, 0, 36, 30}),
         accepted("TwoDigitsEachTen", "10\r\n20\r\n30\r\n", {10, 20, 30}),
         // What an editor adds: a byte order mark, blanks, empty lines at the end.
         accepted("ByteOrderMark", kBom + "5\r\n17\r\n", {5, 17}),
         accepted("ByteOrderMarkAlone", kBom, {}),
         accepted("BlanksAround", " 5\t\r\n\t17  \n  0", {5, 17, 0}),
         accepted("BlanksBeforeTheEnd", "36 ", {36}),
         accepted("EmptyLinesAtTheEnd", "1\n2\n\n\n", {1, 2}),
         accepted("BlankLinesAtTheEnd", "1\r\n2\r\n \r\n\t\r\n  ", {1, 2}),
         accepted("OnlyEmptyLines", kBom + "\n\r\n \n", {}),
         // Empty lines before a number.
         refused("EmptyLineInTheMiddle", "1\r\n\r\n2\r\n", 2, kEmpty),
         refused("EmptyFirstLine", "\n5", 1, kEmpty),
         refused("BlankLineInTheMiddle", "1\n \t\n2", 2, "\" \\t\"" + kBlanksOnly),
         refused("EmptyLineBeforeALoneCr", "5\n\n\r7", 2, kEmpty),
         // Anything but one number and blanks on a line.
         refused("Plus", "+5\r\n", 1, "\"+5\": a sign at column 1" + kOneNumber),
         refused("Minus", "3\n-1\n", 2, "\"-1\": a sign at column 1" + kOneNumber),
         refused("TwoNumbers", "1 2", 1, "\"1 2\": a second number at column 3" + kOneNumber),
         refused("CommaAfterANumber", "4,\n", 1,
                 "\"4,\": the non-digit \",\" at column 2" + kOneNumber),
         refused("LetterAfterBlanks", " 5 \tx", 1,
                 "\" 5 \\tx\": the non-digit \"x\" at column 5" + kOneNumber),
         refused("Nul", "5\0\n"s, 1, "\"5\\x00\": a NUL byte at column 2" + kOneNumber),
         refused("LineCountedPastBlanks", " 1 \n\t2\r\n3\n+4", 4,
                 "\"+4\": a sign at column 1" + kOneNumber),
         refused("Letter", "1\n2\n3\n4x", 4,
                 "\"4x\": the non-digit \"x\" at column 2" + kOneNumber),
         refused("HighByte", "\xff", 1,
                 "\"\\xff\": the non-digit \"\\xff\" at column 1" + kOneNumber),
         refused("Escape", "\x1b[2J", 1,
                 "\"\\x1b[2J\": the non-digit \"\\x1b\" at column 1" + kOneNumber),
         refused("Quote", "\"", 1, "\"\\\"\": the non-digit \"\\\"\" at column 1" + kOneNumber),
         // Columns count from after a byte order mark; one anywhere else is text.
         refused("ColumnAfterAByteOrderMark", kBom + "1x", 1,
                 "\"1x\": the non-digit \"x\" at column 2" + kOneNumber),
         refused("ByteOrderMarkOnALaterLine", "5\n" + kBom + "6", 2,
                 "\"\\xef\\xbb\\xbf6\": the non-digit \"\\xef\" at column 1" + kOneNumber),
         // A crash between the CR and the LF of the last line leaves its CR as the file's last
         // byte: the line before it was written whole.
         accepted("CrAtTheEnd", "5\r", {5}),
         accepted("CrAtTheEndAfterTwoDigits", "0\r\n36\r", {0, 36}),
         accepted("CrAtTheEndAfterBlanks", "7\n 5 \r", {7, 5}),
         accepted("CrAtTheEndOfAnEmptyLine", "4\n\r", {4}),
         accepted("CrAtTheEndOfABlankLine", "5\n \r", {5}),
         // A CR that ends no line.
         refused("CrInside", "1\r2\r\n", 1,
                 "\"1\\r2\": a CR not followed by LF at column 2" + kLineEnds),
         refused("CrJustBeforeTheEnd", "5\r ", 1,
                 "\"5\\r \": a CR not followed by LF at column 2" + kLineEnds),
         refused("TwoCrsAtTheEnd", "8\r\r", 1,
                 "\"8\\r\": a CR not followed by LF at column 2" + kLineEnds),
         refused("CrAlone", "4\n\r\r\n", 2,
                 "\"\\r\": a CR not followed by LF at column 1" + kLineEnds),
         refused("CrCrLf", "8\r\r\n", 1,
                 "\"8\\r\": a CR not followed by LF at column 2" + kLineEnds),
         refused("CrInABlankLine", "5\n \r\t", 2,
                 "\" \\r\\t\": a CR not followed by LF at column 2" + kLineEnds),
         // Digits that are not a number 0..36.
         refused("ZeroSeven", "07\r\n", 1, "\"07\": " + kLeadingZero),
         refused("ZeroZero", "00", 1, "\"00\": " + kLeadingZero),
         refused("ZeroZeroSeven", "007\n", 1, "\"007\": " + kLeadingZero),
         refused("ZeroSevenInBlanks", " 07 ", 1, "\" 07 \": " + kLeadingZero),
         refused("ThirtySeven", "36\n37\n", 2, "\"37\": " + kAbove),
         refused("NinetyNine", "99", 1, "\"99\": " + kAbove),
         refused("Hundred", "100\r\n", 1, "\"100\": " + kAbove),
         refused("PastEveryIntegerType", "123456789012345678901234", 1,
                 "\"123456789012345678901234\": " + kAbove),
         refused("CutShort", "1234567890123456789012345\n", 1,
                 "\"123456789012345678901234...\" (25 bytes): " + kAbove),
         refused("LongLineWithAByteAtItsEnd", std::string(100, '1') + "\x1b", 1,
                 "\"111111111111111111111111...\" (101 bytes): the non-digit \"\\x1b\" at "
                 "column 101" +
                     kOneNumber),
         // A line longer than any log's is refused from its start: at its first fault there, or
         // for its length.
         accepted("LongestLine", "1\n" + std::string(kLongestLine - 1, ' ') + "5\r\n2", {1, 5, 2}),
         refused("LineTooLong", "1\n" + std::string(kLongestLine, ' ') + "5\r\n2", 2,
                 kBlanks24 + kMoreThanLongest + ": too long" + kOneNumber),
         refused("DigitsTooLong", std::string(kLongestLine + 1, '7'), 1,
                 "\"777777777777777777777777" + kMoreThanLongest + ": too long" + kOneNumber),
         refused("NulsWithoutEnd", std::string(3 * kLongestLine, '\0'), 1,
                 kNuls24 + kMoreThanLongest + ": a NUL byte at column 1" + kOneNumber),
         refused("BlanksThenASignInALongLine", "   +" + std::string(kLongestLine, '1'), 1,
                 "\"   +" + std::string(20, '1') + kMoreThanLongest + ": a sign at column 4" +
                     kOneNumber),
         refused("CrInALongLine", "3\r" + std::string(kLongestLine, '1') + "\r\n", 1,
                 "\"3\\r" + std::string(22, '1') + kMoreThanLongest +
                     ": a CR not followed by LF at column 2" + kLineEnds),
         refused("LongBlankLineAtTheEnd", "1\n\n" + std::string(kLongestLine + 1, ' '), 2,
                 kEmpty)})),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    List, SpinText,
    testing::ValuesIn(test::readWith(
        kList,
        {// As panels show them: separated by a comma, blanks or line ends, each counting once.
         accepted("Empty", "", {}), accepted("OneNumber", "0", {0}),
         accepted("Commas", "5,17,0", {5, 17, 0}),
         accepted("CommasAndSpaces", "5, 17, 36", {5, 17, 36}),
         accepted("BlanksOnly", "5 17\t0", {5, 17, 0}),
         accepted("RunsOfBlanks", "5   17 \t 0", {5, 17, 0}),
         accepted("CommaWithBlanksAround", "5 , 17\t,0", {5, 17, 0}),
         accepted("LineEnds", "5\r\n17\n0", {5, 17, 0}),
         accepted("EveryWayAtOnce", " 36, 0\r\n\r\n 1,2 3\n\n", {36, 0, 1, 2, 3}),
         accepted("ByteOrderMark", kBom + "3, 4", {3, 4}),
         // Empty lines anywhere; one comma after the last number of a line or of the text.
         accepted("EmptyLinesAnywhere", "\n\n1\n\n\n2\r\n\r\n", {1, 2}),
         accepted("CommaAtTheEndOfEachLine", "1,2,\r\n3,4,", {1, 2, 3, 4}),
         accepted("CommaAtTheEndThenBlanks", "1, 2, \n \n", {1, 2}),
         accepted("CommaAloneBetweenLines", "1\n,\n2", {1, 2}),
         // A number left out, or a list cut at its start.
         refused("TwoCommas", "1,,2", 1, kTwoCommas + "3" + kListRule),
         refused("TwoCommasWithBlanksBetween", "1, ,2", 1, kTwoCommas + "4" + kListRule),
         refused("TwoCommasAcrossLines", "1,\n,2", 2, kTwoCommas + "1" + kListRule),
         refused("TwoCommasAtTheEnd", "1,2,,", 1, kTwoCommas + "5" + kListRule),
         refused("CommaFirst", ",1", 1, "a comma at column 1 before the first number" + kListRule),
         refused("CommaFirstAfterEmptyLines", "\n\r\n ,1", 3,
                 "a comma at column 2 before the first number" + kListRule),
         // Anything but numbers and separators, with its line and column.
         refused("Plus", "5, +6", 1, "\"+6\": a sign at column 4" + kListRule),
         refused("LetterInANumber", "1,2x,3", 1,
                 "\"2x\": the non-digit \"x\" at column 4" + kListRule),
         refused("Semicolon", "1;2", 1, "\"1;2\": the non-digit \";\" at column 2" + kListRule),
         refused("NoBreakSpace",
                 "1,\xC2\xA0"
                 "2",
                 1, "\"\\xc2\\xa02\": the non-digit \"\\xc2\" at column 3" + kListRule),
         refused("Nul", "1 \0"s, 1, "\"\\x00\": a NUL byte at column 3" + kListRule),
         refused("ByteOrderMarkOnALaterLine", "1\n" + kBom + "2", 2,
                 "\"\\xef\\xbb\\xbf2\": the non-digit \"\\xef\" at column 1" + kListRule),
         refused("LineAndColumnAfterCrLf", kBom + "1\r\n2\r\n3, x", 3,
                 "\"x\": the non-digit \"x\" at column 4" + kListRule),
         refused("LoneCr", "1,\r2", 1,
                 "\"1,\\r2\": a CR not followed by LF at column 3" + kLineEnds),
         // The last line end cut short by a crash, as in a log.
         accepted("CrAtTheEnd", "1\n2\r", {1, 2}),
         accepted("CrAtTheEndAfterAComma", "1, 2,\r", {1, 2}),
         refused("CrJustBeforeTheEnd", "1\n2\r ", 2,
                 "\"2\\r \": a CR not followed by LF at column 2" + kLineEnds),
         // Digits that are not a number 0..36, as in a log.
         refused("ZeroSeven", "5, 07", 1, "\"07\" at column 4: " + kLeadingZero),
         refused("ZeroZero", "00", 1, "\"00\" at column 1: " + kLeadingZero),
         refused("ThirtySeven", "36,37", 1, "\"37\" at column 4: " + kAbove),
         refused("CutShort", "1, 1234567890123456789012345", 1,
                 "\"123456789012345678901234...\" (25 bytes) at column 4: " + kAbove),
         // A line may be as long as a panel's history; a number no longer than a line.
         accepted("LongLines", repeated("36, ", 1000) + "\n" + repeated("1 ", 1000),
                  spinsOf({{36, 1000}, {1, 1000}})),
         refused("NumberTooLong", "1, " + std::string(kLongestLine + 1, '7'), 1,
                 "\"777777777777777777777777" + kMoreThanLongest + " at column 4: " + kAbove),
         refused("NulsWithoutEnd", "1, " + std::string(3 * kLongestLine, '\0'), 1,
                 kNuls24 + kMoreThanLongest + ": a NUL byte at column 4" + kListRule),
         refused("CrFarIntoALongLine", "\n" + repeated("1, ", 1000) + "\r2", 2,
                 "\"" + repeated("1, ", 8) + kMoreThanLongest +
                     ": a CR not followed by LF at column 3001" + kLineEnds),
         refused("CrNearTheStartOfALongLine", "1,\r" + repeated("2, ", 1000), 1,
                 "\"1,\\r" + repeated("2, ", 7) + kMoreThanLongest +
                     ": a CR not followed by LF at column 3" + kLineEnds),
         refused("LetterFarIntoALongLine", repeated("5 ", 2000) + "x", 1,
                 "\"x\": the non-digit \"x\" at column 4001" + kListRule)})),
    test::CaseName());

// A list given as a log is told from its first line, read ahead: what is told of the text whole
// is told of it in pieces, and the text is then read as a list all the same.
struct CommaCase {
    std::string name;
    std::string text;
    bool commaSeparated;
};

class CommaSeparated : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaSeparated, IsToldFromTheFirstLineAndTakesNothing) {
    const CommaCase& c = GetParam();
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, c.text.size() + 1}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        TextSource told(c.text, "spins.txt", piece);
        EXPECT_EQ(looksCommaSeparated(told), c.commaSeparated);
        if (c.commaSeparated) {
            EXPECT_EQ(readSpins(told, {SpinFormat::List}),
                      parseSpins(c.text, "spins.txt", {SpinFormat::List}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    LogReader, CommaSeparated,
    testing::Values(CommaCase{"PanelsList", "17, 4, 32, 0\n", true},
                    CommaCase{"NoSpaces", "17,4,32", true},
                    CommaCase{"ACommaEndsEachLine", "17,\r\n4,\r\n", true},
                    CommaCase{"AfterAByteOrderMark",
                              "\xEF\xBB\xBF"
                              "5 ,\t17\n",
                              true},
                    CommaCase{"LongerThanALine", repeated("12, ", 1000), true},
                    CommaCase{"Log", "17\r\n4\r\n", false},
                    CommaCase{"CommaOnALaterLine", "17\n4, 32\n", false},
                    CommaCase{"BlanksAlone", "17 4 32\n", false},
                    CommaCase{"ALetterBesideTheNumbers", "17, 4, x\n", false},
                    CommaCase{"CommasWithoutANumber", ", ,\n", false},
                    CommaCase{"Record", "time,number,bet,result\n2026-12-15 17:06:11,17,none,\n",
                              false},
                    CommaCase{"Empty", "", false}),
    test::CaseName());

TEST(LogReader, ReadsEveryNumberInEitherFormat) {
    std::string log;
    std::string list;
    Spins expected;
    for (int n = 36; n >= 0; --n) {
        log += std::to_string(n) + "\r\n";
        list += std::to_string(n) + ", ";
        expected.push_back(static_cast<std::uint8_t>(n));
    }
    EXPECT_EQ(parseLog(log, "log.txt"), expected);
    EXPECT_EQ(parseSpins(list, "list.txt", {SpinFormat::List}), expected);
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

TEST(LogReader, CutsATenMegabyteLineShort) {
    // NOLINTNEXTLINE(bugprone-string-constructor): a line far longer than any log's, on purpose
    const std::string text = "1\r\n" + std::string(10'000'000, '7') + "\x07\r\n";
    try {
        parseLog(text, "big.txt");
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(std::string(e.what()), "big.txt:2: \"777777777777777777777777" +
                                             kMoreThanLongest + ": too long" + kOneNumber);
    }
}

TEST(LogReader, QuotesEveryByteAsPrintableAscii) {
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const std::string quoted = quoteForMessage(all, all.size());
    EXPECT_TRUE(test::printableAscii(quoted));
    EXPECT_EQ(quoted.substr(0, 13), "\"\\x00\\x01\\x02");
    EXPECT_NE(quoted.find(" !\\\"#"), std::string::npos);
    EXPECT_NE(quoted.find("\\x7f\\x80"), std::string::npos);
    EXPECT_EQ(quoted.substr(quoted.size() - 5), "\\xff\"");
}

class LogFile : public testing::Test {
  protected:
    std::string write(const std::string& name, const std::string& bytes) {
        return folder_.write(name, bytes);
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

    test::ScratchFolder folder_;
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
    const std::string path = write("bad.txt", "1\r\n2\r\n+3\r\n");
    try {
        readLog(path);
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.line(), 3u);
        EXPECT_EQ(std::string(e.what()), path + ":3: \"+3\": a sign at column 1" + kOneNumber);
    }
}

// Each file is turned around on its own, and a line is still counted from the top.
TEST_F(LogFile, TurnsANewestFirstFileAround) {
    const std::string log = write("log.txt", "1\r\n2\r\n3\r\n");
    const std::string list = write("list.txt", "4, 5\n6,\n");
    EXPECT_EQ(readSpins(log, {SpinFormat::Log, true}), (Spins{3, 2, 1}));
    EXPECT_EQ(readSpins(list, {SpinFormat::List, true}), (Spins{6, 5, 4}));
    EXPECT_EQ(readSpins(list, {SpinFormat::List, false}), (Spins{4, 5, 6}));
    const std::string bad = write("bad.txt", "1\n2\n+3\n4\n");
    try {
        readSpins(bad, {SpinFormat::Log, true});
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.line(), 3u);
    }
}

TEST_F(LogFile, GivesTheSystemReasonForAMissingFile) {
    const std::string path = folder_.path("missing.txt");
    EXPECT_EQ(fileMessageOf(path), path + ": " + std::strerror(ENOENT));
}

TEST_F(LogFile, GivesTheSystemReasonForADirectory) {
    EXPECT_EQ(fileMessageOf(folder_.root()),
              folder_.root().string() + ": " + std::strerror(EISDIR));
}

}  // namespace
}  // namespace kelvash
