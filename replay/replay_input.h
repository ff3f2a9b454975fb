#pragma once
// What a replay replays: spin logs one after another, or spins of a fair wheel in one session
// or in many, and the window's settings for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log_reader.h"
#include "replay_session.h"

namespace kelvash {

// The file name that stands for standard input, as command lines take it.
inline constexpr std::string_view kStandardInput = "-";

// A file as the summary and the messages name it: its path, or "standard input".
std::string inputName(const std::string& path);

// Which session records a replay of records takes: every one, or those whose first row is on or
// after a day, or whose table is a name, or both.
struct RecordChoice {
    std::optional<std::string> since;  // "YYYY-MM-DD"
    std::optional<std::string> table;  // exactly this name

    bool any() const { return since || table; }
};

// The choice in words: "from 2026-12-16 on, at the table "Salon 2"".
std::string choiceText(const RecordChoice& choice);

struct ReplayInput {
    // The files, in the order they were replayed; of a folder, the records chosen from it once
    // read, oldest first.
    std::vector<std::string> logs;
    bool asPlayed = false;                    // the files are session records, not spin logs
    std::optional<std::string> folder;        // a folder whose session records are the files
    RecordChoice choice;                      // which records, of a folder or given, are taken
    SpinReading reading;                      // how the spin logs are read
    std::optional<std::int64_t> randomSpins;  // spins of a fair wheel instead of logs
    std::uint64_t seed = 1;                   // the wheel's seed; session k takes seed + k
    std::optional<std::int64_t> sessions;     // independent sessions of randomSpins each
    // One even-money bet placed on every spin in place of the window's picks: the wheel and the
    // plan alone, with no window to replay.
    std::optional<BetCode> fixedBet;
    ReplayOptions options;  // the window's settings, unless a fixed bet stands in for it
};

// How many of their random spins the sessions played: all, or up to them where a staking plan
// ended some sessions early.
enum class SessionSpins { All, UpTo };

// The input in words, for the summary and the chart's title: "a.txt, b.txt", "3 session
// records in sessions/" and either with the records' choice after it,
// "1000 random spins, seed 7", "50 sessions of 1000 random spins, seeds 7 to 56", or "50
// sessions of up to 1000 random spins, ...".
std::string describeInput(const ReplayInput& input, SessionSpins played = SessionSpins::All);

}  // namespace kelvash
