/*
 * Each record is streamed once into a tally of its own, the tallies are sorted oldest first, and
 * only then are their bets joined, because a run of misses can cross from one record into the next
 * and so depends on the order. The stakes are summed while reading, as totals and a largest
 * drawdown do not depend on it.
 */
#include "record_pool.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "as_played.h"
#include "session_folder.h"
#include "shown_bets.h"
#include "text_lines.h"

namespace kelvash {

namespace {

// What pooling needs of one record: where it goes in the order, and its bets' tally, whose runs
// of misses join those of the records around it.
struct RecordTally {
    std::filesystem::path path;
    bool hasRows = false;
    RecordTime start;
    ShownBets bets;

    // Empty without rows, which sorts before any time, just as startOf gives it for a record held
    // whole.
    std::string_view startText() const { return hasRows ? start.text() : std::string_view(); }
};

RecordTally tallyRecord(const std::filesystem::path& path, PlayedStakeTotals& stakes) {
    RecordTally tally;
    tally.path = path;
    PlayedStakeTally staked;
    TextSource input = TextSource::open(path.string());
    streamAsPlayed(input, [&](const AsPlayedSpin& row, std::string_view /*table*/) {
        if (!tally.hasRows) {
            tally.hasRows = true;
            tally.start = row.time;
        }
        tally.bets.addAsPlayed(row.bet, row.won);
        staked.add(row);
    });
    if (const std::optional<StakeResult> result = staked.result()) {
        stakes.add(*result);
    }
    return tally;
}

}  // namespace

PooledRecords poolRecords(std::span<const std::filesystem::path> records) {
    PlayedStakeTotals stakes;
    std::vector<RecordTally> tallies;
    tallies.reserve(records.size());
    for (const std::filesystem::path& record : records) {
        // Read in the order given, before the sort, so the fault thrown is that of the first bad
        // record in the caller's list.
        tallies.push_back(tallyRecord(record, stakes));
    }
    // Stable, so that records with the same start and the same file name, as from two folders,
    // keep the order given.
    std::stable_sort(tallies.begin(), tallies.end(),
                     [](const RecordTally& a, const RecordTally& b) {
                         return takenBefore(a.startText(), a.path, b.startText(), b.path);
                     });
    ReplayInput input;
    input.asPlayed = true;
    ShownBets bets;
    for (const RecordTally& tally : tallies) {
        input.logs.push_back(tally.path.string());
        bets.appendAsPlayed(tally.bets);
    }
    return {summarizeRun(std::move(input), bets), stakes};
}

}  // namespace kelvash
