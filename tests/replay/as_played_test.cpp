// The session record as the window writes it and as an editor may leave it, every way a file
// can fail to be one with the message each gives, and how a front tells a record from spins.

#include "as_played.h"
#include "case_name.h"
#include "log_reader.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelvash {

void PrintTo(const AsPlayedSpin& spin, std::ostream* out) {
    *out << "{" << spin.time << ", " << spin.number << ", bet " << spin.bet << ", "
         << (spin.won ? (*spin.won ? "won" : "lost") : "-") << "}";
}

namespace {

using Rows = std::vector<AsPlayedSpin>;

const std::string kHeader = "time,number,bet,result\n";

// Accepted when `line` is 0, with `rows`; else refused at `line` with `message`, after
// "record.csv:LINE: ".
struct RecordCase {
    std::string name;
    std::string text;
    Rows rows;
    std::size_t line = 0;
    std::string message;
};

RecordCase accepted(std::string name, std::string text, Rows rows) {
    return {std::move(name), std::move(text), std::move(rows), 0, {}};
}

RecordCase refused(std::string name, std::string text, std::size_t line, std::string message) {
    return {std::move(name), std::move(text), {}, line, std::move(message)};
}

// A record of `rows`, each ending in LF, after the header.
std::string record(const std::vector<std::string>& rows) {
    std::string text = kHeader;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

class Record : public testing::TestWithParam<RecordCase> {};

TEST_P(Record, GivesItsRowsOrNamesTheLineAndWhatIsWrong) {
    const RecordCase& c = GetParam();
    if (c.line == 0) {
        EXPECT_EQ(parseAsPlayed(c.text, "record.csv"), c.rows);
        return;
    }
    try {
        parseAsPlayed(c.text, "record.csv");
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.what(), "record.csv:" + std::to_string(c.line) + ": " + c.message);
        EXPECT_EQ(e.line(), c.line);
        const std::string what = e.what();
        EXPECT_TRUE(std::all_of(what.begin(), what.end(),
                                [](char ch) { return ch >= 0x20 && ch <= 0x7E; }));
    }
}

const std::string kNotARecord = "not a session record: ";
const std::string kTheHeader = "the header time,number,bet,result";
const std::string kRowHolds = "each row holds time,number,bet,result";
const std::string kBadTime = " is not a time YYYY-MM-DD HH:MM:SS";
const std::string kBets = " is none of 1-18, Even, Red, Black, Odd, 19-36, none";
const std::string kRow = "2026-12-15 17:06:30,4,Odd,lost";

INSTANTIATE_TEST_SUITE_P(
    Records, Record,
    testing::Values(
        // As the window writes it: every bet, with and without a result.
        accepted("HeaderAlone", kHeader, {}),
        accepted("HeaderWithoutItsEnd", "time,number,bet,result", {}),
        accepted("AsTheWindowWritesIt",
                 record({"2026-12-15 17:06:11,17,none,", kRow, "2026-12-15 17:06:45,0,1-18,lost",
                         "2026-12-15 17:07:02,2,Even,won", "2026-12-15 17:07:20,36,Red,won",
                         "2026-12-15 17:07:41,35,Black,won", "2026-12-15 17:07:59,19,19-36,"}),
                 {{"2026-12-15 17:06:11", 17, kNoBet, std::nullopt},
                  {"2026-12-15 17:06:30", 4, kBetOdd, false},
                  {"2026-12-15 17:06:45", 0, kBet_1_18, false},
                  {"2026-12-15 17:07:02", 2, kBetEven, true},
                  {"2026-12-15 17:07:20", 36, kBetRed, true},
                  {"2026-12-15 17:07:41", 35, kBetBlack, true},
                  {"2026-12-15 17:07:59", 19, kBet_19_36, std::nullopt}}),
        // What an editor may add.
        accepted("ByteOrderMarkCrLfAndBlanks",
                 "\xEF\xBB\xBF time , number,bet ,result \r\n 2026-12-15 17:06:30 , 4 ,\tOdd , "
                 "lost \r\n2026-12-15 17:06:31,5,Odd,won",
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false},
                  {"2026-12-15 17:06:31", 5, kBetOdd, true}}),
        accepted("EmptyAndBlankLinesAtTheEnd", record({kRow}) + "\n \r\n\t",
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false}}),
        accepted("LeapDayAndLeapSecond", record({"2028-02-29 23:59:60,4,Odd,lost"}),
                 {{"2028-02-29 23:59:60", 4, kBetOdd, false}}),
        // Not a record at all.
        refused("Empty", "", 1, kNotARecord + "nothing in it; a record starts with " + kTheHeader),
        refused("BlankLinesOnly", "\n \r\n", 1,
                kNotARecord + "nothing in it; a record starts with " + kTheHeader),
        refused("SpinLog", "17\r\n4\r\n", 1,
                kNotARecord + "the first line is \"17\" instead of " + kTheHeader),
        refused("HeaderWithoutResult", "time,number,bet\n", 1,
                kNotARecord + "the first line is \"time,number,bet\" instead of " + kTheHeader),
        refused("HeaderInCapitals", "Time,Number,Bet,Result\n", 1,
                kNotARecord + "the first line is \"Time,Number,Bet,Result\" instead of " +
                    kTheHeader),
        refused("HeaderAfterAnEmptyLine", "\n" + kHeader, 1,
                kNotARecord + "the first line is \"\" instead of " + kTheHeader),
        refused("RowsWithoutHeader", kRow + "\n", 1,
                kNotARecord + "the first line is \"" + kRow + "\" instead of " + kTheHeader),
        // Lines that are no row.
        refused("EmptyLineBetweenRows", record({kRow, "", kRow}), 3,
                "empty line; " + kRowHolds + ", and only the last lines may be empty or blank"),
        refused("ThreeFields", record({kRow, "2026-12-15 17:06:30,4,Odd"}), 3,
                "\"2026-12-15 17:06:30,4,Odd\": 3 fields; " + kRowHolds),
        refused("FiveFields", record({kRow + ","}), 2, "\"" + kRow + ",\": 5 fields; " + kRowHolds),
        refused("OneField", record({"hello"}), 2, "\"hello\": 1 field; " + kRowHolds),
        refused("LoneCr", kHeader + "2026-12-15 17:06:30,4,Odd,\rlost\n", 2,
                "\"2026-12-15 17:06:30,4,Od...\" (31 bytes): a CR not followed by LF at column "
                "27; lines end in CR LF or LF"),
        // A field that is not what it says.
        refused("TimeWithT", record({"2026-12-15T17:06:30,4,Odd,lost"}), 2,
                "the time \"2026-12-15T17:06:30\"" + kBadTime),
        refused("TimeWithoutSeconds", record({"2026-12-15 17:06,4,Odd,lost"}), 2,
                "the time \"2026-12-15 17:06\"" + kBadTime),
        refused("MonthThirteen", record({"2026-13-15 17:06:30,4,Odd,lost"}), 2,
                "the time \"2026-13-15 17:06:30\"" + kBadTime),
        refused("NoLeapDay", record({"2026-02-29 17:06:30,4,Odd,lost"}), 2,
                "the time \"2026-02-29 17:06:30\"" + kBadTime),
        refused("HourTwentyFour", record({"2026-12-15 24:00:00,4,Odd,lost"}), 2,
                "the time \"2026-12-15 24:00:00\"" + kBadTime),
        refused("MinuteSixty", record({"2026-12-15 17:60:00,4,Odd,lost"}), 2,
                "the time \"2026-12-15 17:60:00\"" + kBadTime),
        refused("SecondSixtyOne", record({"2026-12-15 17:06:61,4,Odd,lost"}), 2,
                "the time \"2026-12-15 17:06:61\"" + kBadTime),
        refused("NoTime", record({",4,Odd,lost"}), 2, "the time \"\"" + kBadTime),
        refused("NumberAbove36", record({"2026-12-15 17:06:30,37,Odd,lost"}), 2,
                "the number \"37\" is above 36"),
        refused("NumberWithLeadingZero", record({"2026-12-15 17:06:30,04,Odd,lost"}), 2,
                "the number \"04\" has a leading zero; numbers are written 0..36 without one"),
        refused("NumberWithSign", record({"2026-12-15 17:06:30,+4,Odd,lost"}), 2,
                "the number \"+4\" is not a number 0..36 in plain digits"),
        refused("NoNumber", record({"2026-12-15 17:06:30,,Odd,lost"}), 2,
                "the number \"\" is not a number 0..36 in plain digits"),
        refused("BetInLowerCase", record({"2026-12-15 17:06:30,4,odd,lost"}), 2,
                "the bet \"odd\"" + kBets),
        refused("NoBet", record({"2026-12-15 17:06:30,4,,"}), 2, "the bet \"\"" + kBets),
        refused("ResultWin", record({"2026-12-15 17:06:30,4,Odd,win"}), 2,
                "the result \"win\" is none of won, lost or empty"),
        refused("ResultWithNoBet", record({kRow, "2026-12-15 17:06:31,17,none,won"}), 3,
                "the result \"won\" with the bet none; only a lit bet is judged")),
    test::CaseName());

// A front asks which files are records before reading them.
TEST(AsPlayedRecord, IsToldFromSpinsByItsHeader) {
    const std::vector<std::string> records{kHeader, "time,number,bet,result",
                                           "\xEF\xBB\xBFtime,number,bet,result\r\n",
                                           " time\t, number , bet,result \n17\n"};
    for (const std::string& text : records) {
        EXPECT_TRUE(isAsPlayedRecord(text)) << text;
    }
    const std::vector<std::string> others{"",
                                          "17\r\n4\r\n",
                                          "5, 17, 0",
                                          "time,number,bet\n",
                                          "time,number,bet,result,\n",
                                          "\ntime,number,bet,result\n"};
    for (const std::string& text : others) {
        EXPECT_FALSE(isAsPlayedRecord(text)) << text;
    }
}

class RecordFile : public testing::Test {
  protected:
    std::string write(const std::string& name, const std::string& bytes) {
        return folder_.write(name, bytes);
    }

    test::ScratchFolder folder_;
};

TEST_F(RecordFile, IsReadAndToldFromASpinLog) {
    const std::string path = write("monday-as-played.csv", record({kRow}));
    EXPECT_TRUE(isAsPlayedRecordFile(path));
    EXPECT_EQ(readAsPlayed(path), (Rows{{"2026-12-15 17:06:30", 4, kBetOdd, false}}));
    EXPECT_FALSE(isAsPlayedRecordFile(write("monday.txt", "17\r\n4\r\n")));
    EXPECT_FALSE(isAsPlayedRecordFile(folder_.path("missing.csv")));
    EXPECT_FALSE(isAsPlayedRecordFile(folder_.root()));
    EXPECT_THROW(readAsPlayed(folder_.path("missing.csv")), LogError);
}

}  // namespace
}  // namespace kelvash
