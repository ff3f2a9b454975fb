/*
 * Turns counted bets into figures with chance's beside them. A single run is summarized from one
 * finished ShownBets, while sessions go one by one through SessionsTally, which keeps sums and
 * value counts until summary() works out the means and distributions. The two functions that take
 * spans only feed these.
 */
#include "replay_summary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "miss_runs.h"

namespace kelvash {

RunSummary summarizeRun(ReplayInput input, const ShownBets& bets) {
    RunSummary summary;
    summary.input = std::move(input);
    summary.spins = bets.spins();
    summary.judgedSpins = bets.judgedSpins();
    summary.shown = bets.shown();
    summary.judged = hitFigures(bets.judged().hits(), bets.judged().count());
    summary.longestMissRun = bets.judged().longestMissRun();
    // Uses the run and the bet count set just above, so it must come after both.
    summary.longestMissRunChance = missRunChance(summary.longestMissRun, summary.judged.bets);
    return summary;
}

RunSummary summarizeAsPlayed(ReplayInput input, std::span<const AsPlayedSpin> rows) {
    ShownBets bets;
    for (const AsPlayedSpin& row : rows) {
        bets.addAsPlayed(row.bet, row.won);
    }
    return summarizeRun(std::move(input), bets);
}

void SessionsTally::add(const SessionResult& result) {
    spins_ += result.spins;
    bets_ += result.judgedBets;
    hits_ += result.hits;
    // The longest of the sessions, never a sum: a run of misses ends with its session and is not
    // joined to the next one's.
    longestMissRun_ = std::max(longestMissRun_, result.longestMissRun);
    nets_.add(result.net());
    sessionBets_.add(result.judgedBets);
}

SessionsSummary SessionsTally::summary(ReplayInput input) const {
    // Without a session the mean below would divide by zero, and there would be no observed nets
    // to dereference.
    if (nets_.empty()) {
        throw std::invalid_argument("a summary of sessions needs at least one session");
    }
    SessionsSummary summary;
    summary.input = std::move(input);
    summary.sessions = nets_.total();
    summary.spins = spins_;
    summary.longestMissRun = longestMissRun_;
    summary.longestMissRunChance = missRunChanceInAny(longestMissRun_, sessionBets_);
    summary.pooled = hitFigures(hits_, bets_);
    summary.meanBets = static_cast<double>(bets_) / static_cast<double>(summary.sessions);
    // Chance's distribution needs a whole number of bets: sessions of 10, 11 and 11 bets average
    // 10.67 and are set against 11. A half rounds up, 10.5 to 11.
    summary.chanceBets = std::llround(summary.meanBets);
    summary.observed = *observedNets(nets_);
    summary.chance = chanceNets(summary.chanceBets);
    return summary;
}

SessionsSummary summarizeSessions(ReplayInput input, std::span<const SessionResult> results) {
    SessionsTally tally;
    for (const SessionResult& result : results) {
        tally.add(result);
    }
    return tally.summary(std::move(input));
}

}  // namespace kelvash
