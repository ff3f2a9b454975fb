#pragma once
// What a staking plan came to over the bets placed, in the summary's forms: one session's
// bankroll and how it ended, or the spread of many sessions; and, when asked, the plan's exact
// chances on a fair wheel beside them.

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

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

}  // namespace kelvash
