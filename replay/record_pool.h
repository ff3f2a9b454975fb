#pragma once
// Session records taken together: the figures of the bets as the window showed them, as if one
// session had played every row, oldest record first, as kelvash-replay gives them over a folder;
// and the chips staked in those that kept them. Each record is read row by row and only a few
// numbers of it are kept, so that a thousand sessions take the memory of a thousand small tallies,
// not of their rows. A list of sessions and the command line pool records with this one function.

#include <filesystem>
#include <span>

#include "played_stakes.h"
#include "replay_summary.h"

namespace kelvash {

struct PooledRecords {
    // As summarizeRun gives them over every row in the order taken; input.logs names the records
    // in that order and input.asPlayed is set.
    RunSummary figures;
    PlayedStakeTotals stakes;  // of the records whose rows carry stakes
};

// The records at `records`, given in any order, taken oldest first by their first row's time
// (one without rows first), then by file name (takenBefore). None gives the figures of no bet.
// Throws LogError "FILE:LINE: reason" for the first record given that cannot be read or is none,
// as a folder's replay refuses it.
PooledRecords poolRecords(std::span<const std::filesystem::path> records);

}  // namespace kelvash
