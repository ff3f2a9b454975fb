// The chips staked as the record keeps them: rows written from played spins by the window's
// writer, read back, and their figures worked out by hand.

#include "played_stakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "as_played.h"
#include "case_name.h"
#include "played_spin.h"
#include "session_record_line.h"

namespace kelvash {
namespace {

struct Played {
    int number;
    BetCode bet;
    std::optional<bool> won;
    std::optional<Stake> stake;
};

struct StakesCase {
    std::string name;
    std::vector<Played> spins;
    std::optional<StakeResult> expected;
};
void PrintTo(const StakesCase& c, std::ostream* os) {
    *os << c.name;
}

// The record the window writes for `spins`, one a second from 2026-12-15 21:04:33 UTC.
std::string recordOf(const std::vector<Played>& spins) {
    std::string text(kRecordHeader);
    std::uint32_t at = 1797368673;
    for (const Played& p : spins) {
        PlayedSpin spin;
        spin.clickedAt = at++;
        spin.number = static_cast<std::uint8_t>(p.number);
        spin.litBet = p.bet;
        spin.won = p.won;
        spin.stake = p.stake;
        text += recordLine(spin, "Salon 2");
    }
    return text;
}

StakeResult result(SessionEnd end, std::int64_t bets, std::int64_t staked, std::int64_t start,
                   std::int64_t final, std::int64_t peak, std::int64_t drawdown) {
    StakeResult r;
    r.end = end;
    r.bets = bets;
    r.staked = staked;
    r.startBankroll = start;
    r.finalBankroll = final;
    r.peakBankroll = peak;
    r.maxDrawdown = drawdown;
    return r;
}

bool sameFigures(const StakeResult& a, const StakeResult& b) {
    return a.end == b.end && a.bets == b.bets && a.staked == b.staked &&
           a.startBankroll == b.startBankroll && a.finalBankroll == b.finalBankroll &&
           a.peakBankroll == b.peakBankroll && a.maxDrawdown == b.maxDrawdown &&
           a.limitHits == b.limitHits;
}

// From 100: 10 lost on Odd (90), 20 won on Odd (110), 40 lost on Red at zero (70), 30 won on
// Red (100), the bet sat out at the last: 4 bets, 100 staked, peak 110, a fall of 40 to 70.
const StakesCase kSeesaw{"SeesawStillPlaying",
                         {{17, kNoBet, std::nullopt, Stake{0, 100}},
                          {4, kBetOdd, false, Stake{10, 90}},
                          {5, kBetOdd, true, Stake{20, 110}},
                          {0, kBetRed, false, Stake{40, 70}},
                          {32, kBetRed, true, Stake{30, 100}},
                          {11, kBetRed, std::nullopt, Stake{0, 100}}},
                         result(SessionEnd::Playing, 4, 100, 100, 100, 110, 40)};
// No money kept at first; from 50: 20 lost (30), then all 30 lost: ran out.
const StakesCase kRanOut{"RanOut",
                         {{17, kNoBet, std::nullopt, std::nullopt},
                          {4, kBetOdd, false, Stake{20, 30}},
                          {2, kBetOdd, false, Stake{30, 0}}},
                         result(SessionEnd::Ruined, 2, 50, 50, 0, 50, 50)};

class PlayedStakes : public testing::TestWithParam<StakesCase> {};

TEST_P(PlayedStakes, AreTheChipsAsThePlayerStakedThem) {
    const AsPlayedRecord record = parseAsPlayedRecord(recordOf(GetParam().spins), "record.csv");
    ASSERT_EQ(record.rows.size(), GetParam().spins.size());
    EXPECT_EQ(record.table, "Salon 2");
    const std::optional<StakeResult> read = playedStakes(record.rows);
    ASSERT_EQ(read.has_value(), GetParam().expected.has_value());
    if (read) {
        EXPECT_TRUE(sameFigures(*read, *GetParam().expected))
            << "bets " << read->bets << ", staked " << read->staked << ", start "
            << read->startBankroll << ", final " << read->finalBankroll << ", peak "
            << read->peakBankroll << ", drawdown " << read->maxDrawdown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlayedStakes,
    testing::Values(
        kSeesaw, kRanOut,
        StakesCase{"NoMoneyKept",
                   {{17, kNoBet, std::nullopt, std::nullopt}, {4, kBetOdd, false, std::nullopt}},
                   std::nullopt},
        // Only bets sat out: the bankroll stands, nothing staked.
        StakesCase{"SatOutOnly",
                   {{4, kBetOdd, false, Stake{0, 80}}, {5, kBetOdd, true, Stake{0, 80}}},
                   result(SessionEnd::Playing, 0, 0, 80, 80, 80, 0)},
        // 40 chips added after a fall from 50 to 10: a win of 10 from 50 is a new
        // peak of 60, and the fall of 50 after it is measured from there.
        StakesCase{"ChipsAddedBetweenSpins",
                   {{4, kBetOdd, false, Stake{40, 10}},
                    {5, kBetOdd, true, Stake{10, 60}},
                    {2, kBetOdd, false, Stake{50, 10}}},
                   result(SessionEnd::Playing, 3, 100, 50, 10, 60, 50)}),
    test::CaseName());

TEST(PlayedStakeTotals, AddTheSessionsAndKeepTheLargestDrawdown) {
    PlayedStakeTotals totals;
    totals.add(*kSeesaw.expected);
    totals.add(*kRanOut.expected);
    PlayedStakeTotals expected;
    expected.sessions = 2;
    expected.ranOut = 1;
    expected.bets = 6;
    expected.staked = 150;
    expected.net = -50;
    expected.maxDrawdown = 50;
    EXPECT_EQ(totals, expected);
}

}  // namespace
}  // namespace kelvash
