#pragma once
// kelvash-replay's options: what to replay, how, and in which form to tell it.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "arc_check.h"
#include "chart_file.h"
#include "replay_input.h"
#include "stake_session.h"

namespace kelvash {

inline constexpr int kExitOk = 0;
// A failure while running: the chart or the output could not be written, memory or a thread
// could not be had.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitChartFailed = kExitFailed;
inline constexpr int kExitBadInput = 2;  // a bad option, no input, or a log that is no spin log

enum class OutputForm { Text, Csv, Json };

// How FILEs are read, and the names --format takes for a spin log and a spin list.
inline constexpr std::string_view kFormatOption = "--format";
inline constexpr std::string_view kLogFormat = "log";
inline constexpr std::string_view kListFormat = "list";

struct CliOptions {
    ReplayInput input;
    OutputForm form = OutputForm::Text;
    std::optional<std::string> chartPath;
    ChartFormat chartFormat = ChartFormat::Png;  // as the chart's file name asks
    unsigned jobs = 0;                 // threads for sessions; 0 for one a hardware thread
    bool wheel = false;                // the wheel check after the summary
    int arc = kDefaultArc;             // the length of the busiest arc the wheel check names
    std::optional<StakeConfig> stake;  // a staking plan on the bets placed
    bool exact = false;                // the plan's exact figures on a fair wheel
};

// Options to run, or the exit status once help, the version or a usage error has been printed.
struct ParseOutcome {
    std::optional<CliOptions> options;
    int exitStatus = kExitOk;
};

// `args` without the program's name. Help and the version go to `out`; a usage error to `err`.
ParseOutcome parseArguments(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err);

// "kelvash-replay: MESSAGE" and the short usage, as every usage error reads.
void usageError(std::ostream& err, std::string_view message);

}  // namespace kelvash
