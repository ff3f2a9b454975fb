#pragma once
// The figures a replay reports and their forms: text for people, the same text as CSV comment
// lines, and one JSON object. Every figure stands beside what chance alone gives over as many
// bets, and one plain sentence chosen by the figures says what they mean.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay_session.h"
#include "shown_bets.h"
#include "statistics.h"

namespace kelvash {

// What was replayed and how.
struct ReplayInput {
    std::vector<std::string> logs;            // the files, in the order they were replayed
    std::optional<std::int64_t> randomSpins;  // spins of a fair wheel instead of logs
    std::uint64_t seed = 1;                   // the wheel's seed; session k takes seed + k
    std::optional<std::int64_t> sessions;     // independent sessions of randomSpins each
    ReplayOptions options;
};

// The input in words, for the summary and the chart's title: "a.txt, b.txt",
// "1000 random spins, seed 7", "50 sessions of 1000 random spins, seeds 7 to 56".
std::string describeInput(const ReplayInput& input);

// Whether the hit rate lies inside the 95% band of chance. The Wilson interval is the set of
// rates whose score test the hits pass, so 18/37 lies in it exactly when |z| < kZ95: the two
// ways of asking agree.
enum class Verdict { NothingToJudge, Chance, AboveChance, BelowChance };

// `hits` among `bets` judged bets, beside chance.
struct HitFigures {
    std::int64_t bets = 0;
    std::int64_t hits = 0;
    std::optional<double> rate;        // none without bets
    std::optional<Interval> interval;  // the 95% Wilson interval of the rate
    std::optional<double> zScore;      // of the hits against 18/37
    NetExpectation expected;           // chance's net over `bets`
    Verdict verdict = Verdict::NothingToJudge;
    // Units won at one unit a bet.
    std::int64_t net() const { return netUnits(hits, bets); }
};
HitFigures hitFigures(std::int64_t hits, std::int64_t bets);

// The one sentence that says what a verdict means.
std::string_view meaning(Verdict verdict);
// "nothing_to_judge", "chance", "above_chance" or "below_chance".
std::string_view verdictName(Verdict verdict);

// One replay: logs one after another, or one run of random spins.
struct RunSummary {
    ReplayInput input;
    std::int64_t spins = 0;
    std::int64_t judgedSpins = 0;
    std::int64_t shown = 0;  // runs that ended with a bet lit
    HitFigures judged;       // the shown bets that a next spin judged
    std::int64_t longestMissRun = 0;
};
RunSummary summarizeRun(ReplayInput input, const ShownBets& bets);

// What one simulated session gave.
struct SessionResult {
    std::uint64_t seed = 0;
    std::int64_t spins = 0;
    std::int64_t judgedBets = 0;  // judged shown bets
    std::int64_t hits = 0;
    std::int64_t longestMissRun = 0;
    std::int64_t net() const { return netUnits(hits, judgedBets); }
};

// Independent sessions of random spins.
struct SessionsSummary {
    ReplayInput input;
    std::int64_t sessions = 0;
    std::int64_t spins = 0;           // over all sessions
    HitFigures pooled;                // every session's judged shown bets together
    std::int64_t longestMissRun = 0;  // the longest in any one session
    double meanBets = 0.0;            // judged shown bets a session
    // meanBets rounded: chance's distribution is drawn for sessions of this many bets.
    std::int64_t chanceBets = 0;
    NetDistribution observed;  // the sessions' nets
    NetDistribution chance;    // chanceNets(chanceBets)
};
// Takes at least one session, in session order; throws std::invalid_argument for none.
SessionsSummary summarizeSessions(ReplayInput input, std::span<const SessionResult> results);

// The summary for people. Each line starts with `prefix`; with a prefix ("# " for CSV) the blank
// lines are left out.
void writeText(std::ostream& out, const RunSummary& summary, std::string_view prefix = {});
void writeText(std::ostream& out, const SessionsSummary& summary, std::string_view prefix = {});

// The summary as one object: numbers as numbers, null where a figure is undefined.
nlohmann::ordered_json toJson(const RunSummary& summary);
nlohmann::ordered_json toJson(const SessionsSummary& summary);

}  // namespace kelvash
