// The session record as the window writes it and as an editor may leave it, every way a file
// can fail to be one with the message each gives, and how a front tells a record from spins.

#include "as_played.h"
#include "case_name.h"
#include "log_reader.h"
#include "played_spin.h"
#include "reader_table.h"
#include "scratch_folder.h"
#include "session_record_line.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kelvash {

// Feeds session records to the reader as text, in pieces and from files, and compares the rows,
// the table or the refusal with what each case expects. Two lists of cases drive this, one for the
// header of four columns and one for the header of seven, and each list is run both whole and in
// pieces. Other tests go the opposite way, writing spins with recordLine and reading them back.
// The rest check that asking whether an input is a record leaves that input unread. The two
// printers sit in the types' own namespace, where GoogleTest looks for them.
void PrintTo(const AsPlayedSpin& spin, std::ostream* out) {
    *out << "{" << spin.time << ", " << spin.number << ", bet " << spin.bet << ", "
         << (spin.won ? (*spin.won ? "won" : "lost") : "-");
    // A missing stake prints nothing, while Stake{0, 100} prints "staked 0 of 100", so a failure
    // shows which of the two it was.
    if (spin.stake) {
        *out << ", staked " << spin.stake->amount << " of " << spin.stake->bankroll;
    }
    *out << "}";
}

// PrintToString finds the printer above for each row, so the two must stay in the same namespace.
void PrintTo(const AsPlayedRecord& record, std::ostream* out) {
    *out << testing::PrintToString(record.rows) << " at \"" << record.table << "\"";
}

namespace {

using Rows = std::vector<AsPlayedSpin>;

// Ends in LF because rows are appended straight after it; the cases that need a header without its
// end write it out themselves.
const std::string kHeader = "time,number,bet,result\n";

using Row = test::ReaderRow<Rows>;
// Short names for two static functions of Row. Default arguments do not pass through a function
// pointer, so a case has to give each argument.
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

// Two parameterised tests use this fixture, the one below and ReadsTheSameInPiecesAsWhole further
// down, so a case added to the list runs through both.
class Record : public testing::TestWithParam<Row> {};

TEST_P(Record, GivesItsRowsOrNamesTheLineAndWhatIsWrong) {
    // The parser gets the text itself; "record.csv" is just the name it is told the text came
    // from.
    test::expectRead(
        GetParam(), "record.csv",
        [](const std::string& text, const std::string& file) { return parseAsPlayed(text, file); });
}

const std::string kNotARecord = "not a session record: ";
// Blanks around the column names and a byte order mark before them are accepted, but the names
// must match in case: Time,Number,Bet,Result is refused.
const std::string kTheHeader = "the header time,number,bet,result";
// Fields are counted by their commas, also when the last is empty: a good row with one more comma
// has 5 fields. That is why a row without a result still ends in a comma, as in "17,none,".
const std::string kRowHolds = "each row holds time,number,bet,result";
// The date is checked against the calendar and not just for its shape: 29 February passes in 2028,
// a leap year, and fails in 2026. Second 60 is accepted as a leap second, while 61, minute 60 and
// hour 24 are refused.
const std::string kBadTime = " is not a time YYYY-MM-DD HH:MM:SS";
// Lists the bets in code order, then the word for no bet. An empty field does not mean none: it is
// refused, and so is "odd" in lower case.
const std::string kBets = " is none of 1-18, Even, Red, Black, Odd, 19-36, none";
// Exactly 30 bytes long, and several messages below count on it. With a CR added it is quoted as
// 31 bytes, and the CR is at column 31. The result has to be lost, since 4 is even.
const std::string kRow = "2026-12-15 17:06:30,4,Odd,lost";
// How a line too long to read whole is quoted, after its first bytes.
const std::string kMoreThanLongest = "...\" (more than " + std::to_string(kLongestLine) + " bytes)";

// A line is quoted in two ways. One with a stray CR shows its first 24 bytes and its full length.
// One that is too long shows its first 48 bytes and no exact length: the row's 30 bytes and 18
// spaces, or the header's 22 and 26 spaces. Changing kRow's length means changing that 18.
// LongestRow pads the row to exactly kLongestLine, so the limit itself is still accepted and the
// LF is not counted. RedLostOnRed has blanks round its fields, and its message shows them without.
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
                 {{"2026-12-15 17:06:11", 17, kNoBet, std::nullopt, std::nullopt},
                  {"2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt},
                  {"2026-12-15 17:06:45", 0, kBet_1_18, false, std::nullopt},
                  {"2026-12-15 17:07:02", 2, kBetEven, true, std::nullopt},
                  {"2026-12-15 17:07:20", 36, kBetRed, true, std::nullopt},
                  {"2026-12-15 17:07:41", 35, kBetBlack, true, std::nullopt},
                  {"2026-12-15 17:07:59", 19, kBet_19_36, std::nullopt, std::nullopt}}),
        // What an editor may add.
        accepted("ByteOrderMarkCrLfAndBlanks",
                 "\xEF\xBB\xBF time , number,bet ,result \r\n 2026-12-15 17:06:30 , 4 ,\tOdd , "
                 "lost \r\n2026-12-15 17:06:31,5,Odd,won",
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt},
                  {"2026-12-15 17:06:31", 5, kBetOdd, true, std::nullopt}}),
        accepted("EmptyAndBlankLinesAtTheEnd", record({kRow}) + "\n \r\n\t",
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt}}),
        accepted("LeapDayAndLeapSecond", record({"2028-02-29 23:59:60,4,Odd,lost"}),
                 {{"2028-02-29 23:59:60", 4, kBetOdd, false, std::nullopt}}),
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
                 {{"2026-12-15 17:06:30", 0, kBet_1_18, false, std::nullopt},
                  {"2026-12-15 17:06:31", 0, kBetEven, false, std::nullopt},
                  {"2026-12-15 17:06:32", 0, kBetRed, false, std::nullopt},
                  {"2026-12-15 17:06:33", 0, kBetBlack, false, std::nullopt},
                  {"2026-12-15 17:06:34", 0, kBetOdd, false, std::nullopt},
                  {"2026-12-15 17:06:35", 0, kBet_19_36, false, std::nullopt}}),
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
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt}}),
        refused("CrAtTheEnd", kHeader + kRow + "\r", 2,
                "\"2026-12-15 17:06:30,4,Od...\" (31 bytes): a CR not followed by LF at column "
                "31; lines end in CR LF or LF"),
        // A line longer than any record's is refused from its start.
        accepted("LongestRow", record({kRow + std::string(kLongestLine - kRow.size(), ' ')}),
                 {{"2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt}}),
        refused("RowTooLong", record({kRow + std::string(kLongestLine, ' ')}), 2,
                "\"" + kRow + std::string(18, ' ') + kMoreThanLongest + ": too long; " + kRowHolds),
        refused("HeaderTooLong", "time,number,bet,result" + std::string(kLongestLine, ' '), 1,
                kNotARecord + "the first line is \"time,number,bet,result" + std::string(26, ' ') +
                    kMoreThanLongest + " instead of " + kTheHeader)),
    test::CaseName());

// Records with stakes and tables, as the window writes them now.
using Played = test::ReaderRow<AsPlayedRecord>;
// The same short names for cases that expect a whole AsPlayedRecord, which is why their braces
// hold a list of rows followed by the table's name.
constexpr auto playedAccepted = &Played::accepted;
constexpr auto playedRefused = &Played::refused;

// The header decides how many fields the rows must have: four fields are refused under this one,
// and seven under the older one. A first line that matches neither is reported against the four
// columns, even when it looks like this header in capitals.
const std::string kStakedHeader = "time,number,bet,result,stake,bankroll,table\n";
const std::string kStakedRowHolds = "each row holds time,number,bet,result,stake,bankroll,table";

std::string stakedRecord(const std::vector<std::string>& rows) {
    std::string text = kStakedHeader;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

// Names the row's type, so that the nested braces of a case have just the list and the record left
// to form. The bet and the result are passed separately because a lit bet may have no result yet
// still carry a stake.
AsPlayedSpin stakedRow(const RecordTime& time, int number, BetCode bet, std::optional<bool> won,
                       std::optional<Stake> stake) {
    return {time, number, bet, won, stake};
}

// As with Record, each case runs twice, once as whole text and once in pieces.
class StakedRecord : public testing::TestWithParam<Played> {};

TEST_P(StakedRecord, GivesItsRowsAndTableOrNamesTheLineAndWhatIsWrong) {
    test::expectRead(GetParam(), "record.csv",
                     [](const std::string& text, const std::string& file) {
                         // parseAsPlayedRecord returns the table together with the rows, where
                         // parseAsPlayed returns the rows alone.
                         return parseAsPlayedRecord(text, file);
                     });
}

TEST_P(StakedRecord, ReadsTheSameInPiecesAsWhole) {
    const std::string& text = GetParam().text;
    // Reads from a TextSource instead of a string. The same function makes both the expected
    // outcome and the ones in pieces, so any difference comes from how the text was cut.
    const auto read = [](TextSource& input) { return readAsPlayedRecord(input); };
    // The expected outcome may be a refusal, as many of the cases are refused, and it must then be
    // the same refusal. Pieces of one byte separate the two bytes of an é and cut inside the
    // header and each field.
    test::expectInPieces(text, "record.csv", test::outcomeWhole(text, "record.csv", read),
                         {1, 3, 7}, read);
}

// The counterpart of kRow: 5 is odd, so Odd wins, and a stake on this row raises the bankroll.
const std::string kWonRow = "2026-12-15 17:06:40,5,Odd,won";
// The upper bound is included: 1000000000000000 is accepted and one more is refused. A number too
// big for 64 bits gets this same sentence instead of wrapping round, but one below zero has a
// sentence of its own.
const std::string kChips = " is not a whole number of chips 0..1000000000000000 in plain digits";

// The bankroll is the one after the spin, so the one before is worked out from the number: less
// the stake on a win, plus the stake on a loss. In StakesAndATable, 100 loses 10 and leaves 90,
// then wins 90 to reach 180, then loses all 180. A stake may equal the bankroll before it but not
// exceed it: 20 with 40 after a win means 20 before and passes, while 39 means 19 and is refused,
// also when the row has no result.
INSTANTIATE_TEST_SUITE_P(
    Records, StakedRecord,
    testing::Values(
        playedAccepted("HeaderAlone", kStakedHeader, {}),
        // Four columns as earlier versions wrote them: no stake and no table.
        playedAccepted("FourColumns", record({kRow}),
                       {{stakedRow("2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt)}, ""}),
        playedAccepted("StakesAndATable",
                       stakedRecord({"2026-12-15 17:06:11,17,none,,0,100,Salon 2",
                                     "2026-12-15 17:06:30,4,Odd,lost,10,90,Salon 2",
                                     kWonRow + ",90,180,Salon 2",
                                     "2026-12-15 17:06:50,0,Red,lost,180,0,"}),
                       {{stakedRow("2026-12-15 17:06:11", 17, kNoBet, std::nullopt, Stake{0, 100}),
                         stakedRow("2026-12-15 17:06:30", 4, kBetOdd, false, Stake{10, 90}),
                         stakedRow("2026-12-15 17:06:40", 5, kBetOdd, true, Stake{90, 180}),
                         stakedRow("2026-12-15 17:06:50", 0, kBetRed, false, Stake{180, 0})},
                        "Salon 2"}),
        // The chips go as the wheel settles them, also on a lit bet the window did not judge.
        playedAccepted(
            "StakeOnALitBetNotJudged", stakedRecord({"2026-12-15 17:06:40,5,Odd,,20,40,"}),
            {{stakedRow("2026-12-15 17:06:40", 5, kBetOdd, std::nullopt, Stake{20, 40})}, ""}),
        playedAccepted("NoStakeYetThenStakes",
                       stakedRecord({"2026-12-15 17:06:11,17,none,,,,", kWonRow + ",5,105,"}),
                       {{stakedRow("2026-12-15 17:06:11", 17, kNoBet, std::nullopt, std::nullopt),
                         stakedRow("2026-12-15 17:06:40", 5, kBetOdd, true, Stake{5, 105})},
                        ""}),
        // The record's table is the last a row names; a row without one changes nothing.
        playedAccepted("TheLastTableNamed",
                       stakedRecord({kRow + ",,,Salon 1", kRow + ",,,Salon 2", kRow + ",,,"}),
                       {{stakedRow("2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt),
                         stakedRow("2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt),
                         stakedRow("2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt)},
                        "Salon 2"}),
        playedAccepted(
            "BlanksAroundTheNewFields", stakedRecord({kWonRow + " , 5 ,\t105 , Salle privée "}),
            {{stakedRow("2026-12-15 17:06:40", 5, kBetOdd, true, Stake{5, 105})}, "Salle privée"}),
        playedAccepted("AllTheChipsThereAre", stakedRecord({kRow + ",1000000000000000,0,"}),
                       {{stakedRow("2026-12-15 17:06:30", 4, kBetOdd, false,
                                   Stake{1'000'000'000'000'000, 0})},
                        ""}),
        // A crash leaves a last row without its line end.
        playedAccepted("LastRowWithoutItsEnd", kStakedHeader + kWonRow + ",5,105,Salon 2",
                       {{stakedRow("2026-12-15 17:06:40", 5, kBetOdd, true, Stake{5, 105})},
                        "Salon 2"}),
        // Rows that are not the header's.
        playedRefused("FourFieldsUnderTheNewHeader", stakedRecord({kRow}), 2,
                      "\"" + kRow + "\": 4 fields; " + kStakedRowHolds),
        playedRefused("SevenFieldsUnderTheOldHeader", record({kRow, kRow + ",5,95,"}), 3,
                      "\"" + kRow + ",5,95,\": 7 fields; " + kRowHolds),
        playedRefused("EightFields", stakedRecord({kRow + ",5,95,Salon,2"}), 2,
                      "\"" + kRow + ",5,95,Salon,2\": 8 fields; " + kStakedRowHolds),
        // Stakes that are no stakes.
        playedRefused("StakeWithoutBankroll", stakedRecord({kRow + ",5,,"}), 2,
                      "a stake without a bankroll; a row holds both or neither"),
        playedRefused("BankrollWithoutStake", stakedRecord({kRow + ",,,", kRow + ",,95,"}), 3,
                      "a bankroll without a stake; a row holds both or neither"),
        playedRefused("NegativeStake", stakedRecord({kRow + ",-5,95,"}), 2,
                      "the stake \"-5\" is below 0; it counts chips, 0 or more"),
        playedRefused("NegativeBankroll", stakedRecord({kRow + ",5,-1,"}), 2,
                      "the bankroll \"-1\" is below 0; it counts chips, 0 or more"),
        playedRefused("StakeInDecimals", stakedRecord({kRow + ",2.5,95,"}), 2,
                      "the stake \"2.5\"" + kChips),
        playedRefused("StakeWithPlus", stakedRecord({kRow + ",+5,95,"}), 2,
                      "the stake \"+5\"" + kChips),
        playedRefused("StakeWithLeadingZero", stakedRecord({kRow + ",05,95,"}), 2,
                      "the stake \"05\"" + kChips),
        playedRefused("BankrollBeyondTheMost", stakedRecord({kRow + ",5,1000000000000001,"}), 2,
                      "the bankroll \"1000000000000001\"" + kChips),
        playedRefused("BankrollBeyond64Bits", stakedRecord({kRow + ",5,99999999999999999999,"}), 2,
                      "the bankroll \"99999999999999999999\"" + kChips),
        playedRefused("StakeOnNoBet", stakedRecord({"2026-12-15 17:06:11,17,none,,5,95,"}), 2,
                      "the stake 5 with the bet none; chips are staked only on a lit bet"),
        // Odd won on 5 pays the stake: 30 after a win of 20 means 10 before, less than 20.
        playedRefused("StakeAboveTheBankrollBefore",
                      stakedRecord({kRow + ",,,", kWonRow + ",20,30,"}), 3,
                      "the stake 20 is more than the bankroll of 10 before it (30 after Odd won "
                      "on 5)"),
        playedRefused("StakeAboveTheBankrollNotJudged",
                      stakedRecord({"2026-12-15 17:06:40,5,Odd,,20,39,"}), 2,
                      "the stake 20 is more than the bankroll of 19 before it (39 after Odd won "
                      "on 5)"),
        // Tables the writer never writes.
        playedRefused("TableWithAQuote", stakedRecord({kRow + ",,,The \"Lucky\" one"}), 2,
                      "the table \"The \\\"Lucky\\\" one\": A table's name cannot hold a comma or "
                      "a double quote."),
        playedRefused("TableTooLong", stakedRecord({kRow + ",,," + std::string(41, 'x')}), 2,
                      "the table \"" + std::string(41, 'x') +
                          "\": A table's name has at most 40 characters; this one has 41."),
        playedRefused("TableNotUtf8", stakedRecord({kRow + ",,,Salle priv\xE9"}), 2,
                      "the table \"Salle priv\\xe9\": A table's name must be text: it has bytes "
                      "that are not UTF-8."),
        playedRefused("NewHeaderInCapitals", "Time,Number,Bet,Result,Stake,Bankroll,Table\n", 1,
                      kNotARecord +
                          "the first line is \"Time,Number,Bet,Result,Stake,Bankroll,Table\" "
                          "instead of " +
                          kTheHeader)),
    test::CaseName());

// Rows the window writes from its played spins, stakes and table included, are read back as
// they were played.
TEST(AsPlayedRecord, ReadsBackWhatTheWriterWrites) {
    // The rows are added as recordLine gives them, with no separator, since each brings its own
    // line end.
    std::string text(kRecordHeader);
    std::vector<AsPlayedSpin> expected;
    // High enough for any run of losses here: a stake is at most 5, so 37 spins cost at most 185.
    // The reader would refuse a stake above the bankroll before it.
    std::int64_t bankroll = 1000;
    std::uint32_t at = 1797368673;  // 2026-12-15 21:04:33 UTC
    for (int number = kMinNumber; number <= kMaxNumber; ++number) {
        PlayedSpin spin;
        // Each spin comes one second after the last, so a row read back in the wrong place shows
        // in its time.
        spin.clickedAt = at++;
        spin.number = static_cast<std::uint8_t>(number);
        // The remainder runs through 0..6; the six bets are 0..5, so 6, 13, 20, 27 and 34 have
        // none lit.
        spin.litBet = static_cast<BetCode>(number % (kBetCount + 1));  // kBetCount: none lit
        const bool lit = isBetCode(spin.litBet);
        // Multiples of three stay unjudged although a bet may be lit, so the record mixes won,
        // lost and empty results.
        if (lit && number % 3 != 0) {
            spin.won = BetWins(spin.litBet, number);
        }
        const std::int64_t amount = lit ? number % 7 : 0;
        // Asks BetWins and not spin.won, because the chips move on an unjudged bet too. Number 9
        // has code 2, Red, lit and no result; 9 is red, so the bankroll still rises by 9 % 7 = 2.
        // With no bet lit the amount is 0 and the subtraction changes nothing.
        bankroll += lit && BetWins(spin.litBet, number) ? amount : -amount;
        spin.stake = Stake{amount, bankroll};
        // The table changes at number 20, so the name read back shows that the last one counts.
        const std::string row = recordLine(spin, number < 20 ? "Salon 1" : "Salon 2");
        text += row;
        // The time is taken from the written row, so the test does not depend on how clickedAt
        // becomes text. A spin with no bet lit is expected back as kNoBet, whatever code it was
        // played with.
        expected.push_back(
            {RecordTime::of(row), number, lit ? spin.litBet : kNoBet, spin.won, spin.stake});
    }
    const AsPlayedRecord read = parseAsPlayedRecord(text, "record.csv");
    EXPECT_EQ(read.rows, expected);
    EXPECT_EQ(read.table, "Salon 2");
    EXPECT_TRUE(read.staked());
    // A record of four columns has no stakes to offer, so staked() must tell it from the one
    // above.
    EXPECT_FALSE(parseAsPlayedRecord(record({kRow}), "record.csv").staked());

    // Shown again as played spins, the rows write out as they were read.
    std::string again(kRecordHeader);
    // The rows carry no table, so the table has to be passed to recordLine again below.
    const std::vector<PlayedSpin> played = playedSpinsOf(read.rows);
    ASSERT_EQ(played.size(), read.rows.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Index i equals the number, as the numbers started at 0 without gaps, so the table
        // changes at the same row as before. The text then has to match byte for byte.
        again += recordLine(played[i], i < 20 ? "Salon 1" : "Salon 2");
    }
    EXPECT_EQ(again, text);
}

// However a pipe hands the record over, reading it gives what reading it whole gives, also once
// a front has asked whether it is a record.
TEST_P(Record, ReadsTheSameInPiecesAsWhole) {
    const std::string& text = GetParam().text;
    const auto read = [](TextSource& input) { return readAsPlayed(input); };
    // For the refused cases this holds the refusal, which the reads in pieces must then repeat.
    const auto expected = test::outcomeWhole(text, "record.csv", read);
    test::expectInPieces(text, "record.csv", expected, {1, 2, 5}, read);
    // Stays in force to the end of the test, so it marks failures of the second round and none of
    // the first.
    SCOPED_TRACE("told first");
    test::expectInPieces(text, "record.csv", expected, {1, 2, 5}, [&](TextSource& told) {
        // Asks and then reads from the same source. Whatever the question took in to see the first
        // line must still be there for readAsPlayed, also when that line arrives in several
        // pieces. The answer itself must match the one for the whole text.
        EXPECT_EQ(isAsPlayedRecord(told), isAsPlayedRecord(text));
        return readAsPlayed(told);
    });
}

// Each row the window writes is read back as written; the other result for the same spin is not
// one the wheel can give.
TEST(AsPlayedRecord, TakesOnlyTheResultTheNumberGivesTheBet) {
    for (int number = kMinNumber; number <= kMaxNumber; ++number) {
        // All 37 numbers with all 6 bets give 222 pairs, each tried with both results.
        for (BetCode bet = 0; bet < kBetCount; ++bet) {
            SCOPED_TRACE(std::string(betCaption(bet)) + " on " + std::to_string(number));
            const bool wins = BetWins(bet, number);
            PlayedSpin spin;
            spin.number = static_cast<std::uint8_t>(number);
            spin.litBet = bet;
            spin.won = wins;
            // The spin has no stake and the table is empty, so the row has just its first four
            // fields to say something. parseAsPlayed reads it under the writer's header as well.
            const std::string written = std::string(kRecordHeader) + recordLine(spin, {});
            const Rows rows = parseAsPlayed(written, "record.csv");
            // Ends the test before rows[0] would be read from an empty list.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].number, number);
            EXPECT_EQ(rows[0].bet, bet);
            EXPECT_EQ(rows[0].won, wins);
            // For 17 and Red, the row saying lost is read back, and the same row saying won must
            // be refused. Nothing else in the spin changes, so the result alone causes the
            // refusal.
            spin.won = !wins;
            const std::string flipped = std::string(kRecordHeader) + recordLine(spin, {});
            EXPECT_THROW(parseAsPlayed(flipped, "record.csv"), LogError);
        }
    }
}

// A front asks which files are records before reading them.
TEST(AsPlayedRecord, IsToldFromSpinsByItsHeader) {
    // The last text has a 17 on its second line, which is no row of a record. It is still told to
    // be a record, because the question looks at the first line alone.
    const std::vector<std::string> records{kHeader, "time,number,bet,result",
                                           "\xEF\xBB\xBFtime,number,bet,result\r\n",
                                           " time\t, number , bet,result \n17\n"};
    for (const std::string& text : records) {
        EXPECT_TRUE(isAsPlayedRecord(text)) << text;
    }
    // One comma too many is enough to be no header, and an empty first line is not skipped to find
    // the header on the second.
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

// Covers what needs real files: opening by path, a path that is missing and a folder in place of a
// file.
class RecordFile : public testing::Test {
  protected:
    // Hands back what the folder returns for the new file, which the tests pass straight to
    // TextSource::open.
    std::string write(const std::string& name, const std::string& bytes) {
        return folder_.write(name, bytes);
    }

    // A member, so each test gets its own folder. The sources opened in a test body are local to
    // it and are destroyed before this folder is.
    test::ScratchFolder folder_;
};

TEST_F(RecordFile, IsReadAndToldFromASpinLog) {
    // Told from the first line without taking it: the same opening is then read whole.
    TextSource recordFile = TextSource::open(write("monday-as-played.csv", record({kRow})));
    EXPECT_TRUE(isAsPlayedRecord(recordFile));
    EXPECT_EQ(readAsPlayed(recordFile),
              (Rows{{"2026-12-15 17:06:30", 4, kBetOdd, false, std::nullopt}}));
    TextSource logFile = TextSource::open(write("monday.txt", "17\r\n4\r\n"));
    EXPECT_FALSE(isAsPlayedRecord(logFile));
    // Being told it is no record must not cost the log its first line: both 17 and 4 are still
    // read.
    EXPECT_EQ(readSpins(logFile), (std::vector<std::uint8_t>{17, 4}));
    EXPECT_THROW(TextSource::open(folder_.path("missing.csv")), LogError);
    // A folder can be opened as a source and fails when it is first read, while a missing file
    // fails at the opening. A caller that wants to report both has to catch LogError around both
    // steps.
    TextSource folderFile = TextSource::open(folder_.root());
    EXPECT_THROW(isAsPlayedRecord(folderFile), LogError);
    // The form that takes a path opens and reads in one call, and a missing file surfaces there as
    // the same LogError.
    EXPECT_THROW(readAsPlayed(folder_.path("missing.csv")), LogError);
}

}  // namespace
}  // namespace kelvash
