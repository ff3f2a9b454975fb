#pragma once
// Reads the session record the window keeps beside each journal: the bets as it showed them
// and how the spins judged them (its format is the writer's, session_record_line.h). It takes a
// file as an editor may leave it, as the spin readers do (a UTF-8 byte order mark, LF alone,
// blanks around a field, empty lines at the end), and refuses anything else with the file and
// line through LogError.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roulette.h"

namespace kelvash {

// One row of the record: one spin as it was played.
struct AsPlayedSpin {
    std::string time;  // the click's local time, "YYYY-MM-DD HH:MM:SS"
    int number = 0;
    BetCode bet = kNoBet;     // the bet lit when the spin was clicked; kNoBet for none
    std::optional<bool> won;  // whether the spin won that bet, when it judged it
    friend bool operator==(const AsPlayedSpin&, const AsPlayedSpin&) = default;
};

// The rows of `text` in file order; `name` only labels the messages. A record holds its header
// line and a row a spin. Throws LogError, "NAME:1: not a session record: ..." when the header
// is not there.
std::vector<AsPlayedSpin> parseAsPlayed(std::string_view text, std::string_view name);

// The rows of the file at `path`, labelled by `path`. Throws LogError, also when the file is
// missing, unreadable or a directory.
std::vector<AsPlayedSpin> readAsPlayed(const std::string& path);

// Whether `text` starts with a session record's header (after a byte order mark, with blanks
// around its fields if any), so that a front can tell a record from a spin log or list.
bool isAsPlayedRecord(std::string_view text);

// The same for the file at `path`, from its first line alone; false when it cannot be read
// (reading it says why).
bool isAsPlayedRecordFile(const std::string& path);

}  // namespace kelvash
