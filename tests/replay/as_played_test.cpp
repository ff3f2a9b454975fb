// The session record as the window writes it and as an editor may leave it, every way a file
// can fail to be one with the message each gives, and how a front tells a record from spins.

#include "as_played.h"
#include "case_name.h"
#include "log_reader.h"
#include "reader_table.h"
#include "scratch_folder.h"
#include "session_record_line.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kelvash {

void PrintTo(const AsPlayedSpin& spin, std::ostream* out) {
    *out << "{" << spin.time << ", " << spin.number << ", bet " << spin.bet << ", "
         << (spin.won ? (*spin.won ? "won" : "lost") : "-") << "}";
}

namespace {

using Rows = std::vector<AsPlayedSpin>;

const std::string kHeader = "time,number,bet,result\n";

using Row = test::ReaderRow<Rows>;
constexpr auto accepted = &Row::accepted;
constexpr auto refused = &Row::refused;

// A record of `rows`, each ending in LF, after the header.
std::string record(const std::vector<std::string>& rows) {
    std::string text = kHeader;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

class Record : public testing::TestWithParam<Row> {};

TEST_P(Record, GivesItsRowsOrNamesTheLineAndWhatIsWrong) {
    test::expectRead(
        GetParam(), "record.csv",
        [](const std::string& text, const std::string& file) { return parseAsPlayed(text, file); });
}

const std::string kNotARecord = "not a session record: ";
const std::string kTheHeader = "the header time,number,bet,result";
const std::string kRowHolds = "each row holds time,number,bet,result";
const std::string kBadTime = " is not a time YYYY-MM-DD HH:MM:SS";
const std::string kBets = " is none of 1-18, Even, Red, Black, Odd, 19-36, none";
const std::string kRow = "2026-12-15 17:06:30,4,Odd,lost";
// How a line too long to read whole is quoted, after its first bytes.
const std::string kMoreThanLongest = "...\" (more than " + std::to_string(kLongestLine) + " bytes)";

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
                "the result \"won\" with the bet none; only a lit bet is judged"),
        // A result that the number cannot give the bet: 17 is black, zero loses every bet.
        accepted("ZeroLosesEveryBet",
                 record({"2026-12-15 17:06:30,0,1-18,lost", "2026-12-15 17:06:31,0,Even,lost",
                         "2026-12-15 17:06:32,0,Red,lost", "2026-12-15 17:06:33,0,Black,lost",
                         "2026-12-15 17:06:34,0,Odd,lost", "2026-12-15 17:06:35,0,19-36,lost"}),
                 {{"2026-12-15 17:06:30", 0, kBet_1_18, false},
                  {"2026-12-15 17:06:31", 0, kBetEven, false},
                  {"2026-12-15 17:06:32", 0, kBetRed, false},
                  {"2026-12-15 17:06:33", 0, kBetBlack, false},
                  {"2026-12-15 17:06:34", 0, kBetOdd, false},
                  {"2026-12-15 17:06:35", 0, kBet_19_36, false}}),
        refused("RedWonOnBlack", record({kRow, "2026-12-15 17:06:31,17,Red,won"}), 3,
                "the result \"won\" with the bet Red on 17; Red loses on 17"),
        refused("BlackWonOnZero", record({"2026-12-15 17:06:30,0,Black,won"}), 2,
                "the result \"won\" with the bet Black on 0; Black loses on 0"),
        refused("OddWonOnEven", record({"2026-12-15 17:06:30,2,Odd,won"}), 2,
                "the result \"won\" with the bet Odd on 2; Odd loses on 2"),
        refused("EvenWonOnOdd", record({"2026-12-15 17:06:30,5,Even,won"}), 2,
                "the result \"won\" with the bet Even on 5; Even loses on 5"),
        refused("LowWonOnHigh", record({"2026-12-15 17:06:30,19,1-18,won"}), 2,
                "the result \"won\" with the bet 1-18 on 19; 1-18 loses on 19"),
        refused("HighWonOnLow", record({"2026-12-15 17:06:30,18,19-36,won"}), 2,
                "the result \"won\" with the bet 19-36 on 18; 19-36 loses on 18"),
        refused("RedLostOnRed", record({"2026-12-15 17:06:30, 18 , Red , lost "}), 2,
                "the result \"lost\" with the bet Red on 18; Red wins on 18"),
        refused("BlackLostOnBlack", record({"2026-12-15 17:06:30,17,Black,lost"}), 2,
                "the result \"lost\" with the bet Black on 17; Black wins on 17"),
        // The record's line end is LF alone: a crash can leave a last row without it, never a CR
        // in its place.
        accepted("LastRowWithoutItsEnd", kHeader + kRow,
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false}}),
        refused("CrAtTheEnd", kHeader + kRow + "\r", 2,
                "\"2026-12-15 17:06:30,4,Od...\" (31 bytes): a CR not followed by LF at column "
                "31; lines end in CR LF or LF"),
        // A line longer than any record's is refused from its start.
        accepted("LongestRow", record({kRow + std::string(kLongestLine - kRow.size(), ' ')}),
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false}}),
        refused("RowTooLong", record({kRow + std::string(kLongestLine, ' ')}), 2,
                "\"" + kRow + std::string(18, ' ') + kMoreThanLongest + ": too long; " + kRowHolds),
        refused("HeaderTooLong", "time,number,bet,result" + std::string(kLongestLine, ' '), 1,
                kNotARecord + "the first line is \"time,number,bet,result" + std::string(26, ' ') +
                    kMoreThanLongest + " instead of " + kTheHeader)),
    test::CaseName());

// However a pipe hands the record over, reading it gives what reading it whole gives, also once
// a front has asked whether it is a record.
TEST_P(Record, ReadsTheSameInPiecesAsWhole) {
    const std::string& text = GetParam().text;
    const auto read = [](TextSource& input) { return readAsPlayed(input); };
    const auto expected = test::outcomeWhole(text, "record.csv", read);
    test::expectInPieces(text, "record.csv", expected, {1, 2, 5}, read);
    SCOPED_TRACE("told first");
    test::expectInPieces(text, "record.csv", expected, {1, 2, 5}, [&](TextSource& told) {
        EXPECT_EQ(isAsPlayedRecord(told), isAsPlayedRecord(text));
        return readAsPlayed(told);
    });
}

// Each row the window writes is read back as written; the other result for the same spin is not
// one the wheel can give.
TEST(AsPlayedRecord, TakesOnlyTheResultTheNumberGivesTheBet) {
    for (int number = kMinNumber; number <= kMaxNumber; ++number) {
        for (BetCode bet = 0; bet < kBetCount; ++bet) {
            SCOPED_TRACE(std::string(betCaption(bet)) + " on " + std::to_string(number));
            const bool wins = BetWins(bet, number);
            const std::string written = kHeader + recordLine(0, 0, number, bet, wins);
            const Rows rows = parseAsPlayed(written, "record.csv");
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].number, number);
            EXPECT_EQ(rows[0].bet, bet);
            EXPECT_EQ(rows[0].won, wins);
            const std::string flipped = kHeader + recordLine(0, 0, number, bet, !wins);
            EXPECT_THROW(parseAsPlayed(flipped, "record.csv"), LogError);
        }
    }
}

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
    // Told from the first line without taking it: the same opening is then read whole.
    TextSource recordFile = TextSource::open(write("monday-as-played.csv", record({kRow})));
    EXPECT_TRUE(isAsPlayedRecord(recordFile));
    EXPECT_EQ(readAsPlayed(recordFile), (Rows{{"2026-12-15 17:06:30", 4, kBetOdd, false}}));
    TextSource logFile = TextSource::open(write("monday.txt", "17\r\n4\r\n"));
    EXPECT_FALSE(isAsPlayedRecord(logFile));
    EXPECT_EQ(readSpins(logFile), (std::vector<std::uint8_t>{17, 4}));
    EXPECT_THROW(TextSource::open(folder_.path("missing.csv")), LogError);
    TextSource folderFile = TextSource::open(folder_.root());
    EXPECT_THROW(isAsPlayedRecord(folderFile), LogError);
    EXPECT_THROW(readAsPlayed(folder_.path("missing.csv")), LogError);
}

}  // namespace
}  // namespace kelvash
