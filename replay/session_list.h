#pragma once
// The sessions of a folder as a list of them shows them, one summary a session: for each journal
// `<stem>.txt` in the folder (not below it), with its record `<stem>-as-played.csv` when there,
// when it started and ended, at which table, its spins, the bets won and lost at one unit, and
// the chips staked when the record keeps them. Each record is read as it comes, its rows never
// kept, so that a folder of a thousand sessions is listed at once.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stake_session.h"

namespace kelvash {

struct SessionEntry {
    std::filesystem::path journal;
    std::optional<std::filesystem::path> record;  // when there is one beside the journal
    // "YYYY-MM-DD HH:MM:SS": the record's first row's time, else the time in the journal's name
    // (YYYY-MM-DD_HH-MM-SS[-N].txt); empty when neither tells it.
    std::string start;
    std::string end;    // the record's last row's time; empty without rows
    std::string table;  // the record's table; empty for none
    // The record's rows, else the journal's spins.
    std::int64_t spins = 0;
    std::int64_t won = 0;  // bets the record shows won, at one unit each
    std::int64_t lost = 0;
    std::optional<StakeResult> stakes;  // the chips staked, when the record keeps them
    // Why the record or the journal could not be read, as the reader says it; empty when both
    // were. The figures are then what the journal alone tells, if it could be read.
    std::string problem;

    std::int64_t net() const { return won - lost; }
};

// The sessions of `folder`, newest first by start (those whose start is not known last), then
// by the journal's name. Throws LogError "FOLDER: reason" when the folder cannot be listed.
std::vector<SessionEntry> listSessions(const std::filesystem::path& folder);

}  // namespace kelvash
