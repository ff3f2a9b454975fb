#pragma once
// What a staking plan came to over the bets placed, in the summary's forms: one session's
// bankroll and how it ended, or the spread of many sessions; and, when asked, the plan's exact
// chances on a fair wheel beside them.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "as_played.h"
#include "played_stakes.h"
#include "stake_exact.h"
#include "stake_session.h"
#include "stake_summary.h"

namespace kelvash {

struct StakeReport {
    StakeConfig config;
    std::optional<StakeResult> session;    // one run of spins
    std::optional<StakeSummary> sessions;  // many sessions
    std::optional<ExactStakeFigures> exact;
};

// Each line starts with `prefix`; with a prefix the blank lines are left out.
void writeText(std::ostream& out, const StakeReport& report, std::string_view prefix = {});
nlohmann::ordered_json toJson(const StakeReport& report);

// The chips the player staked, as the session records kept them.
struct PlayedStakeSession {
    std::string record;  // as the input names it
    std::string table;   // "" for none
    StakeResult result;
};
struct PlayedStakeReport {
    std::int64_t records = 0;                  // the records read, with stakes or without
    std::vector<PlayedStakeSession> sessions;  // those with stakes, in order
    PlayedStakeTotals totals;
};

// The report of `records`, named by `names`; nothing when no row of any carries a stake.
std::optional<PlayedStakeReport> playedStakeReport(const std::vector<std::string>& names,
                                                   const std::vector<AsPlayedRecord>& records);

// One session: its bets staked, how it stood at its end, its bankroll, largest drawdown and
// net; several: their totals and the largest drawdown of any one.
void writeText(std::ostream& out, const PlayedStakeReport& report, std::string_view prefix = {});
nlohmann::ordered_json toJson(const PlayedStakeReport& report);

}  // namespace kelvash
