#pragma once
// The summary in the form asked for: text for people, the same as "# " lines after the CSV rows,
// or one JSON object; the staking plan's report and the wheel check after it when asked for.

#include <ostream>

#include "cli_options.h"
#include "replay_summary.h"
#include "stake_report.h"
#include "wheel_report.h"

namespace kelvash {

// What follows the summary when asked for.
struct SummaryExtras {
    const WheelReport* wheel = nullptr;
    const StakeReport* stake = nullptr;
    const PlayedStakeReport* played = nullptr;  // the chips staked, from session records
};

void writeSummary(std::ostream& out, OutputForm form, const RunSummary& summary,
                  const SummaryExtras& extras = {});
void writeSummary(std::ostream& out, OutputForm form, const SessionsSummary& summary,
                  const SummaryExtras& extras = {});

}  // namespace kelvash
