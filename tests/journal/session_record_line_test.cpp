// One row of the session record, and the record's name beside its journal.

#include "session_record_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "journal_test_support.h"
#include "roulette.h"

namespace kelvash {
namespace {

// 2026-12-15 21:04:33 UTC.
constexpr std::uint32_t kClick = 1797368673;

struct RowCase {
    const char* name;
    const char* timeZone;
    std::uint32_t clickedAt;
    int number;
    BetCode litBet;
    std::optional<bool> won;
    std::string row;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionRecordLine : public testing::TestWithParam<RowCase> {};

TEST_P(SessionRecordLine, IsTheClicksLocalTimeTheNumberTheLitBetAndItsResult) {
    const test::ScopedTimeZone zone(GetParam().timeZone);
    EXPECT_EQ(
        recordLine(GetParam().clickedAt, GetParam().number, GetParam().litBet, GetParam().won),
        GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SessionRecordLine,
    testing::Values(
        RowCase{"NoBetLit", "UTC0", kClick, 17, kNoBet, std::nullopt,
                "2026-12-15 21:04:33,17,none,\n"},
        // A judgement of no lit bet is no result.
        RowCase{"NoBetLitButJudged", "UTC0", kClick, 0, kNoBet, false,
                "2026-12-15 21:04:33,0,none,\n"},
        RowCase{"Won", "UTC0", kClick, 32, kBetRed, true, "2026-12-15 21:04:33,32,Red,won\n"},
        RowCase{"Lost", "UTC0", kClick, 4, kBetOdd, false, "2026-12-15 21:04:33,4,Odd,lost\n"},
        // Lit, but the click did not judge it.
        RowCase{"LitNotJudged", "UTC0", kClick, 5, kBetEven, std::nullopt,
                "2026-12-15 21:04:33,5,Even,\n"},
        RowCase{"Low", "UTC0", kClick, 36, kBet_1_18, false, "2026-12-15 21:04:33,36,1-18,lost\n"},
        RowCase{"High", "UTC0", kClick, 19, kBet_19_36, true, "2026-12-15 21:04:33,19,19-36,won\n"},
        RowCase{"Black", "UTC0", kClick, 0, kBetBlack, false, "2026-12-15 21:04:33,0,Black,lost\n"},
        // 2026-12-31 23:30:00 UTC is already the new year two hours east.
        RowCase{"LocalTime", "KLV-2", 1798759800, 9, kBetRed, true,
                "2027-01-01 01:30:00,9,Red,won\n"},
        RowCase{"NoBetCode", "UTC0", kClick, 3, kBetCount, true, "2026-12-15 21:04:33,3,none,\n"},
        RowCase{"NumberOffTheWheel", "UTC0", kClick, 37, kBetRed, true, ""}),
    test::CaseName());

struct NameCase {
    const char* name;
    const char* journal;
    const char* record;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionRecordPath : public testing::TestWithParam<NameCase> {};

TEST_P(SessionRecordPath, IsTheJournalsStemAsPlayedInTheSameFolder) {
    EXPECT_EQ(recordPathFor(GetParam().journal), std::filesystem::path(GetParam().record));
}

INSTANTIATE_TEST_SUITE_P(
    Journals, SessionRecordPath,
    testing::Values(NameCase{"First", "/home/p/sessions/2026-12-15_21-04-33.txt",
                             "/home/p/sessions/2026-12-15_21-04-33-as-played.csv"},
                    NameCase{"Suffixed", "/home/p/sessions/2026-12-15_21-04-33-2.txt",
                             "/home/p/sessions/2026-12-15_21-04-33-2-as-played.csv"},
                    NameCase{"Relative", "2026-12-15_21-04-33-10.txt",
                             "2026-12-15_21-04-33-10-as-played.csv"}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
