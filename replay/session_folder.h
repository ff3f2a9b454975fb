#pragma once
// A folder of sessions as the window keeps them: each journal `<stem>.txt` with its record
// `<stem>-as-played.csv` beside it, and the choice of records a player makes among them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "as_played.h"
#include "replay_input.h"

namespace kelvash {

// The files in `folder` itself, not below it, whose names end in `ending` (regular files or
// links to them), by name. Throws LogError "FOLDER: reason" when it cannot be listed.
std::vector<std::filesystem::path> filesEndingIn(const std::filesystem::path& folder,
                                                 std::string_view ending);

// Whether `choice` takes `record`: its first row on or after `since`, its table exactly
// `table`. A record without rows is on no day.
bool isChosen(const RecordChoice& choice, const AsPlayedRecord& record);

// The time a record starts at, its first row's; empty for a record without rows, which so
// comes before every other.
std::string_view startOf(const AsPlayedRecord& record);

// Whether the record at `a`, starting at `startA` (startOf), is taken before the one at `b` when
// a folder's records are read together: oldest first, then by file name.
bool takenBefore(std::string_view startA, const std::filesystem::path& a, std::string_view startB,
                 const std::filesystem::path& b);

}  // namespace kelvash
