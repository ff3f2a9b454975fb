#pragma once
// The figures of a replay, beside what chance alone gives over as many bets: of one run, or of
// many independent sessions set against chance's exact distribution.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "as_played.h"
#include "hit_figures.h"
#include "net_distribution.h"
#include "replay_input.h"
#include "shown_bets.h"
#include "stake_session.h"
#include "value_counts.h"

namespace kelvash {

// One replay: logs one after another, or one run of random spins.
struct RunSummary {
    ReplayInput input;
    std::int64_t spins = 0;
    std::int64_t judgedSpins = 0;
    std::int64_t shown = 0;  // runs that ended with a bet lit
    HitFigures judged;       // the shown bets that a next spin judged
    std::int64_t longestMissRun = 0;
    // The chance that a fair wheel gives a miss run at least this long in as many bets.
    double longestMissRunChance = 1.0;
    // The session records the window kept beside the logs replayed: the bets it showed.
    std::vector<std::string> recordsBeside;
};
RunSummary summarizeRun(ReplayInput input, const ShownBets& bets);
// The bets as the window showed them, from session records' rows one file after another
// (input.logs names the records): bets shown are the rows with a lit bet, judged shown bets the
// rows with a result, and so are the judged spins, the only judgements a record keeps.
RunSummary summarizeAsPlayed(ReplayInput input, std::span<const AsPlayedSpin> rows);

// What one simulated session gave.
struct SessionResult {
    std::uint64_t seed = 0;
    std::int64_t spins = 0;
    std::int64_t judgedBets = 0;  // judged shown bets
    std::int64_t hits = 0;
    std::int64_t longestMissRun = 0;
    std::optional<StakeResult> stake;  // with a staking plan, which ends the session
    std::int64_t net() const { return netUnits(hits, judgedBets); }
};

// Independent sessions of random spins.
struct SessionsSummary {
    ReplayInput input;
    std::int64_t sessions = 0;
    std::int64_t spins = 0;           // over all sessions
    HitFigures pooled;                // every session's judged shown bets together
    std::int64_t longestMissRun = 0;  // the longest in any one session
    // The chance that a fair wheel gives a miss run at least this long in any of the sessions,
    // each with its own number of bets.
    double longestMissRunChance = 1.0;
    double meanBets = 0.0;  // judged shown bets a session
    // meanBets rounded: chance's distribution is drawn for sessions of this many bets.
    std::int64_t chanceBets = 0;
    NetDistribution observed;  // the sessions' nets
    NetDistribution chance;    // chanceNets(chanceBets)
};
// The sessions' results gathered one by one, in the room their distinct nets and numbers of bets
// take, not one entry a session.
class SessionsTally {
  public:
    void add(const SessionResult& result);
    // Throws std::invalid_argument for no session.
    SessionsSummary summary(ReplayInput input) const;
    // Each session's net, counted.
    const ValueCounts& nets() const { return nets_; }

  private:
    std::int64_t spins_ = 0;
    std::int64_t bets_ = 0;
    std::int64_t hits_ = 0;
    std::int64_t longestMissRun_ = 0;
    ValueCounts nets_;
    ValueCounts sessionBets_;
};

// Takes at least one session; throws std::invalid_argument for none.
SessionsSummary summarizeSessions(ReplayInput input, std::span<const SessionResult> results);

}  // namespace kelvash
