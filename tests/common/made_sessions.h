#pragma once
// Sessions as the window keeps them, made up from a seed: the journal `<stem>.txt` and the record
// `<stem>-as-played.csv` written with the journal's own line writers, so that their format is
// the writer's. The bets lit, whether a spin judged them and the chips staked vary with the seed.

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "fair_wheel.h"
#include "played_spin.h"
#include "roulette.h"
#include "session_record_line.h"
#include "spin_log_line.h"

namespace kelvash::test {

struct MadeSession {
    std::uint32_t start = 1'765'000'000;  // the first click, seconds since 1970 UTC
    int spins = 300;
    std::uint64_t seed = 1;
    // The bankroll the player brought, when they kept their money at the table; none for no
    // stakes.
    std::optional<std::int64_t> bankroll;
    std::string table;  // empty for none
};

// "YYYY-MM-DD_HH-MM-SS", as the window names a session started at `at` (UTC).
inline std::string sessionStem(std::uint32_t at) {
    const auto seconds = static_cast<std::time_t>(at);
    std::tm utc{};
    char stem[32] = "";
    if (gmtime_r(&seconds, &utc) != nullptr) {
        std::strftime(stem, sizeof stem, "%Y-%m-%d_%H-%M-%S", &utc);
    }
    return stem;
}

// Writes the session's journal and record into `folder` and returns the record's path. About
// one spin in four lights no bet and one lit bet in ten is left unjudged; with a bankroll, each
// lit bet is staked 1 to 5 chips while the bankroll lasts.
inline std::filesystem::path writeSession(const std::filesystem::path& folder,
                                          const MadeSession& made) {
    constexpr std::uint32_t kSecondsApart = 17;
    const std::string stem = sessionStem(made.start);
    std::filesystem::path journalPath = folder / stem;
    journalPath += ".txt";
    std::ofstream journal(journalPath, std::ios::binary);
    std::filesystem::path recordPath = folder / stem;
    recordPath += kRecordNameEnd;
    std::ofstream record(recordPath, std::ios::binary);
    record << kRecordHeader;
    FairWheel wheel(made.seed);
    std::mt19937_64 choices(made.seed);
    std::optional<std::int64_t> bankroll = made.bankroll;
    for (int i = 0; i < made.spins; ++i) {
        PlayedSpin spin;
        spin.clickedAt = made.start + static_cast<std::uint32_t>(i) * kSecondsApart;
        spin.number = static_cast<std::uint8_t>(wheel.next());
        const auto pick = static_cast<int>(choices() % 8);
        spin.litBet = pick < kBetCount ? static_cast<BetCode>(pick) : kNoBet;
        const bool wins = BetWins(spin.litBet, spin.number);
        if (isBetCode(spin.litBet) && choices() % 10 != 0) {
            spin.won = wins;
        }
        if (bankroll) {
            const std::int64_t amount =
                isBetCode(spin.litBet)
                    ? std::min<std::int64_t>(*bankroll,
                                             1 + static_cast<std::int64_t>(choices() % 5))
                    : 0;
            *bankroll += wins ? amount : -amount;
            spin.stake = Stake{amount, *bankroll};
        }
        journal << spinLogLine(spin.number);
        record << recordLine(spin, made.table);
    }
    return recordPath;
}

}  // namespace kelvash::test
