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
    std::uint32_t clickedAt;
    std::int32_t utcOffset;
    int number;
    BetCode litBet;
    std::optional<bool> won;
    std::string row;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionRecordLine : public testing::TestWithParam<RowCase> {};

// The zone now is none of the row's business: the offset at the click makes its time.
TEST_P(SessionRecordLine, IsTheClicksLocalTimeTheNumberTheLitBetAndItsResult) {
    for (const char* zone : {"UTC0", "KLV+5"}) {
        const test::ScopedTimeZone now(zone);
        EXPECT_EQ(recordLine(GetParam().clickedAt, GetParam().utcOffset, GetParam().number,
                             GetParam().litBet, GetParam().won),
                  GetParam().row)
            << "in " << zone;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SessionRecordLine,
    testing::Values(
        RowCase{"NoBetLit", kClick, 0, 17, kNoBet, std::nullopt, "2026-12-15 21:04:33,17,none,\n"},
        // A judgement of no lit bet is no result.
        RowCase{"NoBetLitButJudged", kClick, 0, 0, kNoBet, false, "2026-12-15 21:04:33,0,none,\n"},
        RowCase{"Won", kClick, 0, 32, kBetRed, true, "2026-12-15 21:04:33,32,Red,won\n"},
        RowCase{"Lost", kClick, 0, 4, kBetOdd, false, "2026-12-15 21:04:33,4,Odd,lost\n"},
        // Lit, but the click did not judge it.
        RowCase{"LitNotJudged", kClick, 0, 5, kBetEven, std::nullopt,
                "2026-12-15 21:04:33,5,Even,\n"},
        RowCase{"Low", kClick, 0, 36, kBet_1_18, false, "2026-12-15 21:04:33,36,1-18,lost\n"},
        RowCase{"High", kClick, 0, 19, kBet_19_36, true, "2026-12-15 21:04:33,19,19-36,won\n"},
        RowCase{"Black", kClick, 0, 0, kBetBlack, false, "2026-12-15 21:04:33,0,Black,lost\n"},
        // 2026-12-31 23:30:00 UTC is already the new year two hours east.
        RowCase{"LocalTime", 1798759800, 2 * 3600, 9, kBetRed, true,
                "2027-01-01 01:30:00,9,Red,won\n"},
        // 2026-12-15 21:04:33 UTC is 16:04:33 five hours west.
        RowCase{"WestOfUtc", kClick, -5 * 3600, 11, kBetBlack, true,
                "2026-12-15 16:04:33,11,Black,won\n"},
        RowCase{"NoBetCode", kClick, 0, 3, kBetCount, true, "2026-12-15 21:04:33,3,none,\n"},
        RowCase{"NumberOffTheWheel", kClick, 0, 37, kBetRed, true, ""}),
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
