// One row of the session record, its stake and its table, and the record's name beside its
// journal.

#include "session_record_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "journal_test_support.h"
#include "played_spin.h"
#include "roulette.h"

namespace kelvash {
namespace {

// 2026-12-15 21:04:33 UTC.
constexpr std::uint32_t kClick = 1797368673;

// One spin and table with the exact text recordLine must give for them. An empty row means that no
// line comes out at all, as for number 37 or a table named "A,B"; it differs from a row whose
// columns are empty, which still has its commas and newline.
struct RowCase {
    const char* name;
    PlayedSpin spin;
    std::string table;
    std::string row;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in RowCase's
// namespace. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// The offset is in seconds, positive east of UTC. An empty won means the click judged nothing,
// which is not the same as false, a lost bet. Leaving out the stake leaves both the stake and
// bankroll columns empty.
PlayedSpin spinOf(std::uint32_t clickedAt, std::int32_t utcOffset, int number, BetCode litBet,
                  std::optional<bool> won, std::optional<Stake> stake = std::nullopt) {
    PlayedSpin spin;
    spin.clickedAt = clickedAt;
    spin.utcOffset = utcOffset;
    // The narrowing keeps 37 intact, so the case off the wheel reaches recordLine as given. A
    // number above 255 would wrap, 256 becoming 0, and would test a valid pocket instead.
    spin.number = static_cast<std::uint8_t>(number);
    spin.litBet = litBet;
    spin.won = won;
    spin.stake = stake;
    return spin;
}

class SessionRecordLine : public testing::TestWithParam<RowCase> {};

// The zone now is none of the row's business: the offset at the click makes its time.
TEST_P(SessionRecordLine, IsTheClicksLocalTimeTheNumberTheLitBetItsResultStakeAndTable) {
    // POSIX zone strings count hours west as positive, so KLV+5 is five hours behind UTC. A row
    // built from the process's zone would read 16:04:33 on the second pass where the cases with
    // offset 0 expect 21:04:33.
    for (const char* zone : {"UTC0", "KLV+5"}) {
        // This needs a name: an unnamed temporary would be gone before recordLine runs.
        const test::ScopedTimeZone now(zone);
        EXPECT_EQ(recordLine(GetParam().spin, GetParam().table), GetParam().row) << "in " << zone;
    }
}

// Columns run time, number, bet, result, stake, bankroll, table, and a written row has six commas
// however many are empty. An impossible stake empties only its own two columns: 15 after winning
// 10 means 5 before, too little to bet 10, yet the time, number, bet and result stay. A bad number
// or table name drops the whole row.
INSTANTIATE_TEST_SUITE_P(
    Rows, SessionRecordLine,
    testing::Values(RowCase{"NoBetLit", spinOf(kClick, 0, 17, kNoBet, std::nullopt), "",
                            "2026-12-15 21:04:33,17,none,,,,\n"},
                    // A judgement of no lit bet is no result.
                    RowCase{"NoBetLitButJudged", spinOf(kClick, 0, 0, kNoBet, false), "",
                            "2026-12-15 21:04:33,0,none,,,,\n"},
                    RowCase{"Won", spinOf(kClick, 0, 32, kBetRed, true), "",
                            "2026-12-15 21:04:33,32,Red,won,,,\n"},
                    RowCase{"Lost", spinOf(kClick, 0, 4, kBetOdd, false), "",
                            "2026-12-15 21:04:33,4,Odd,lost,,,\n"},
                    // Lit, but the click did not judge it.
                    RowCase{"LitNotJudged", spinOf(kClick, 0, 5, kBetEven, std::nullopt), "",
                            "2026-12-15 21:04:33,5,Even,,,,\n"},
                    RowCase{"Low", spinOf(kClick, 0, 36, kBet_1_18, false), "",
                            "2026-12-15 21:04:33,36,1-18,lost,,,\n"},
                    RowCase{"High", spinOf(kClick, 0, 19, kBet_19_36, true), "",
                            "2026-12-15 21:04:33,19,19-36,won,,,\n"},
                    RowCase{"Black", spinOf(kClick, 0, 0, kBetBlack, false), "",
                            "2026-12-15 21:04:33,0,Black,lost,,,\n"},
                    // 2026-12-31 23:30:00 UTC is already the new year two hours east.
                    RowCase{"LocalTime", spinOf(1798759800, 2 * 3600, 9, kBetRed, true), "",
                            "2027-01-01 01:30:00,9,Red,won,,,\n"},
                    // 2026-12-15 21:04:33 UTC is 16:04:33 five hours west.
                    RowCase{"WestOfUtc", spinOf(kClick, -5 * 3600, 11, kBetBlack, true), "",
                            "2026-12-15 16:04:33,11,Black,won,,,\n"},
                    RowCase{"NoBetCode", spinOf(kClick, 0, 3, kBetCount, true), "",
                            "2026-12-15 21:04:33,3,none,,,,\n"},
                    RowCase{"NumberOffTheWheel", spinOf(kClick, 0, 37, kBetRed, true), "", ""},
                    // Stakes: the chips on the lit bet and the bankroll once the spin settled it.
                    RowCase{"StakeWon", spinOf(kClick, 0, 32, kBetRed, true, Stake{10, 110}), "",
                            "2026-12-15 21:04:33,32,Red,won,10,110,\n"},
                    RowCase{"StakeLost", spinOf(kClick, 0, 4, kBetOdd, false, Stake{25, 0}), "",
                            "2026-12-15 21:04:33,4,Odd,lost,25,0,\n"},
                    RowCase{"BetSatOut", spinOf(kClick, 0, 17, kNoBet, std::nullopt, Stake{0, 75}),
                            "", "2026-12-15 21:04:33,17,none,,0,75,\n"},
                    RowCase{"AtATable", spinOf(kClick, 0, 4, kBetOdd, false, Stake{5, 95}),
                            "Salon Privé 2", "2026-12-15 21:04:33,4,Odd,lost,5,95,Salon Privé 2\n"},
                    RowCase{"AtATableWithoutStakes", spinOf(kClick, 0, 17, kNoBet, std::nullopt),
                            "Table 7", "2026-12-15 21:04:33,17,none,,,,Table 7\n"},
                    // What cannot be true is not written: no reader would take it.
                    RowCase{"WonMoreThanTheBankrollHeld",
                            spinOf(kClick, 0, 32, kBetRed, true, Stake{10, 15}), "",
                            "2026-12-15 21:04:33,32,Red,won,,,\n"},
                    RowCase{"StakeOnNoBet",
                            spinOf(kClick, 0, 17, kNoBet, std::nullopt, Stake{5, 95}), "",
                            "2026-12-15 21:04:33,17,none,,,,\n"},
                    RowCase{"NegativeBankroll", spinOf(kClick, 0, 4, kBetOdd, false, Stake{5, -5}),
                            "", "2026-12-15 21:04:33,4,Odd,lost,,,\n"},
                    RowCase{"TableWithAComma", spinOf(kClick, 0, 4, kBetOdd, false), "A,B", ""}),
    test::CaseName());

// A stake the wheel settled: the bankroll before is the bankroll after less a win or plus a
// loss, whatever the engine judged; nothing settles without a lit bet.
TEST(SessionRecordStake, BankrollBeforeIsWhatTheWheelSettled) {
    // Red wins on 32 at even money, so 110 - 10 = 100; on 11, a black number, it loses and 90 + 10
    // = 100.
    EXPECT_EQ(bankrollBefore(Stake{10, 110}, kBetRed, 32), 100);
    EXPECT_EQ(bankrollBefore(Stake{10, 90}, kBetRed, 11), 100);
    // Zero is neither red nor black, so it counts as a loss for the lit bet.
    EXPECT_EQ(bankrollBefore(Stake{10, 90}, kBetRed, 0), 100);
    EXPECT_EQ(bankrollBefore(Stake{0, 90}, kBetRed, 32), 90);
    EXPECT_EQ(bankrollBefore(Stake{0, 90}, kNoBet, 32), 90);
    // The bankroll before must cover the stake: 20 - 10 leaves exactly 10, while 19 - 10 leaves 9
    // and is refused.
    EXPECT_TRUE(isPossibleStake(Stake{10, 20}, kBetRed, 32));
    EXPECT_FALSE(isPossibleStake(Stake{10, 19}, kBetRed, 32));
    // The limit itself is allowed. This losing stake had the whole bankroll on it, so 0 afterwards
    // is possible too.
    EXPECT_TRUE(isPossibleStake(Stake{kMostChips, 0}, kBetRed, 11));
    EXPECT_FALSE(isPossibleStake(Stake{kMostChips + 1, 0}, kBetRed, 11));
    // The bankroll before would be 19, enough to cover -1, so negative stakes need a refusal of
    // their own.
    EXPECT_FALSE(isPossibleStake(Stake{-1, 20}, kBetRed, 11));
    // Chips need a lit bet to lie on, however large the bankroll; a stake of 0 without one is
    // still written, as the BetSatOut row shows.
    EXPECT_FALSE(isPossibleStake(Stake{1, 20}, kNoBet, 11));
}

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

// The -2 and -10 endings belong to the stem and must be kept. Dropping -2 would give the first two
// journals the same record path. A journal named without a folder gets a record path without one.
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
