#pragma once
// One line of the session record: the bets as the window showed them, kept beside the journal
// so that a player can ask how the bets actually lit for them fared (the replay's own picks
// differ, its clock being its own), what the player staked on them and at which table. A CSV
// file, one row a spin after its header:
//
//   time,number,bet,result,stake,bankroll,table
//   2026-12-15 17:06:11,17,none,,0,100,Salon 2
//   2026-12-15 17:06:30,4,Odd,lost,10,90,Salon 2
//   2026-12-15 17:06:41,9,Red,won,,,
//
// time is the click's local time; bet the picture lit when the spin was clicked ("1-18", "Even",
// "Red", "Black", "Odd", "19-36" or "none"); result "won" or "lost" when the spin judged that
// bet, else empty; stake the chips staked on the lit bet (0 for a bet sat out) and bankroll the
// chips after the spin settled it, both empty while the player keeps no money; table the
// session's table as named then, empty without a name. Records written before the stakes and
// the table have the first four columns only. Plain C++ and POSIX.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "played_spin.h"
#include "roulette.h"
#include "table_name.h"

namespace kelvash {

inline constexpr std::string_view kRecordHeader = "time,number,bet,result,stake,bankroll,table\n";
// The header of the records written before stakes and tables, which are still read.
inline constexpr std::string_view kFourColumnHeader = "time,number,bet,result\n";
inline constexpr std::string_view kRecordLineEnd = "\n";
inline constexpr std::string_view kNoBetCaption = "none";
inline constexpr std::string_view kWonWord = "won";
inline constexpr std::string_view kLostWord = "lost";
// The record of the journal `<stem>.txt` is `<stem>-as-played.csv` in the same folder.
inline constexpr std::string_view kRecordNameEnd = "-as-played.csv";
// No stake or bankroll above this many chips is written or read: no sum of them overflows.
inline constexpr std::int64_t kMostChips = 1'000'000'000'000'000;

inline std::filesystem::path recordPathFor(const std::filesystem::path& journal) {
    std::filesystem::path record = journal;
    record.replace_filename(journal.stem().string() + std::string(kRecordNameEnd));
    return record;
}

// The bankroll before the spin settled `stake`: an even-money bet won pays its stake, whatever
// the engine judged, since the wheel settles the chips. Amounts within kMostChips.
inline std::int64_t bankrollBefore(const Stake& stake, BetCode litBet, int number) {
    if (stake.amount == 0 || !isBetCode(litBet)) {
        return stake.bankroll;
    }
    return BetWins(litBet, number) ? stake.bankroll - stake.amount : stake.bankroll + stake.amount;
}

// Whether `stake` can be true of a spin of `number` with `litBet` lit: amounts 0..kMostChips,
// no chips staked without a lit bet, and no more staked than the bankroll before.
inline bool isPossibleStake(const Stake& stake, BetCode litBet, int number) {
    const auto inRange = [](std::int64_t chips) { return chips >= 0 && chips <= kMostChips; };
    if (!inRange(stake.amount) || !inRange(stake.bankroll)) {
        return false;
    }
    if (stake.amount > 0 && !isBetCode(litBet)) {
        return false;
    }
    return stake.amount <= bankrollBefore(stake, litBet, number);
}

// The row of one spin at the table `table` (empty for none), ending in its line end; empty for a
// number outside 0..36 or a table that tableNameProblem refuses. A stake that cannot be true
// (isPossibleStake) is written as none, so that every row written is one the reader takes. The
// time is the click's local time, the spin's `utcOffset` seconds ahead of UTC: the same row
// whatever the zone now.
inline std::string recordLine(const PlayedSpin& spin, std::string_view table) {
    if (!isNumber(spin.number) || (!table.empty() && tableNameProblem(table))) {
        return {};
    }
    const auto seconds = static_cast<std::time_t>(spin.clickedAt) + spin.utcOffset;
    std::tm local{};
    char stamp[32] = "";
    if (gmtime_r(&seconds, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    }
    const bool lit = isBetCode(spin.litBet);
    std::string line(stamp);
    line += ',';
    line += numberText(spin.number);
    line += ',';
    line += lit ? betCaption(spin.litBet) : kNoBetCaption;
    line += ',';
    if (spin.won && lit) {
        line += *spin.won ? kWonWord : kLostWord;
    }
    line += ',';
    if (spin.stake && isPossibleStake(*spin.stake, spin.litBet, spin.number)) {
        line += std::to_string(spin.stake->amount) + ',' + std::to_string(spin.stake->bankroll);
    } else {
        line += ',';
    }
    line += ',';
    line += table;
    line += kRecordLineEnd;
    return line;
}

}  // namespace kelvash
