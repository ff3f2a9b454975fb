#include "replay_summary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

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

SessionsSummary summarizeSessions(ReplayInput input, std::span<const SessionResult> results) {
    if (results.empty()) {
        throw std::invalid_argument("a summary of sessions needs at least one session");
    }
    SessionsSummary summary;
    summary.input = std::move(input);
    summary.sessions = static_cast<std::int64_t>(results.size());
    std::int64_t bets = 0;
    std::int64_t hits = 0;
    std::vector<std::int64_t> nets;
    nets.reserve(results.size());
    std::vector<std::int64_t> sessionBets;
    sessionBets.reserve(results.size());
    for (const SessionResult& result : results) {
        summary.spins += result.spins;
        bets += result.judgedBets;
        hits += result.hits;
        summary.longestMissRun = std::max(summary.longestMissRun, result.longestMissRun);
        nets.push_back(result.net());
        sessionBets.push_back(result.judgedBets);
    }
    summary.longestMissRunChance = missRunChanceInAny(summary.longestMissRun, sessionBets);
    summary.pooled = hitFigures(hits, bets);
    summary.meanBets = static_cast<double>(bets) / static_cast<double>(summary.sessions);
    summary.chanceBets = std::llround(summary.meanBets);
    summary.observed = *observedNets(std::move(nets));
    summary.chance = chanceNets(summary.chanceBets);
    return summary;
}

}  // namespace kelvash
