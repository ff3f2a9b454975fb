#pragma once
// One line of the session record: the bets as the window showed them, kept beside the journal
// so that a player can ask how the bets actually lit for them fared (the replay's own picks
// differ, its clock being its own). A CSV file, one row a spin after its header:
//
//   time,number,bet,result
//   2026-12-15 17:06:11,17,none,
//   2026-12-15 17:06:30,4,Odd,lost
//
// time is the click's local time; bet the picture lit when the spin was clicked ("1-18", "Even",
// "Red", "Black", "Odd", "19-36" or "none"); result "won" or "lost" when the spin judged that
// bet, else empty. Plain C++ and POSIX.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "roulette.h"

namespace kelvash {

inline constexpr std::string_view kRecordHeader = "time,number,bet,result\n";
inline constexpr std::string_view kRecordLineEnd = "\n";
inline constexpr std::string_view kNoBetCaption = "none";
inline constexpr std::string_view kWonWord = "won";
inline constexpr std::string_view kLostWord = "lost";
// The record of the journal `<stem>.txt` is `<stem>-as-played.csv` in the same folder.
inline constexpr std::string_view kRecordNameEnd = "-as-played.csv";

inline std::filesystem::path recordPathFor(const std::filesystem::path& journal) {
    std::filesystem::path record = journal;
    record.replace_filename(journal.stem().string() + std::string(kRecordNameEnd));
    return record;
}

// The row of one spin, ending in its line end; empty for a number outside 0..36. The time is
// the click's local time, `utcOffset` seconds ahead of UTC: the same row whatever the zone now.
inline std::string recordLine(std::uint32_t clickedAt, std::int32_t utcOffset, int number,
                              BetCode litBet, std::optional<bool> won) {
    if (!isNumber(number)) {
        return {};
    }
    const auto seconds = static_cast<std::time_t>(clickedAt) + utcOffset;
    std::tm local{};
    char stamp[32] = "";
    if (gmtime_r(&seconds, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    }
    std::string line(stamp);
    line += ',';
    line += numberText(number);
    line += ',';
    line += isBetCode(litBet) ? betCaption(litBet) : kNoBetCaption;
    line += ',';
    if (won && isBetCode(litBet)) {
        line += *won ? kWonWord : kLostWord;
    }
    line += kRecordLineEnd;
    return line;
}

}  // namespace kelvash
