#pragma once
// The summary of a replay for people: every figure beside what chance alone gives over as many
// bets, and the plain sentence its verdict chooses.

#include <ostream>
#include <string_view>

#include "replay_summary.h"

namespace kelvash {

// Whether a staking plan's report follows the summary: its net at one unit a bet then says it is
// not the plan's, whose own result follows.
enum class PlanReport { None, Follows };

// Each line starts with `prefix`; with a prefix ("# " for CSV) the blank lines are left out.
void writeText(std::ostream& out, const RunSummary& summary, std::string_view prefix = {},
               PlanReport plan = PlanReport::None);
void writeText(std::ostream& out, const SessionsSummary& summary, std::string_view prefix = {},
               PlanReport plan = PlanReport::None);
// `text` broken at spaces into lines as wide as the summary's, each starting with `prefix`.
void writeWrapped(std::ostream& out, std::string_view text, std::string_view prefix = {});

}  // namespace kelvash
