#pragma once
// The front of kelvash-replay: its options, the replay of logs or random sessions through the
// window's engine, and the output in the form asked for. The caller gives the streams, so that
// tests drive it exactly as the program does, without a process.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "summary.h"

namespace kelvash {

inline constexpr int kExitOk = 0;
inline constexpr int kExitChartFailed = 1;  // the chart could not be written
inline constexpr int kExitBadInput = 2;     // a bad option, no input, or a log that is no spin log

inline constexpr std::string_view kSpinCsvHeader =
    "spin,time_ms,number,recorded,judged,result,Wins,Miss,run,Current_Bet,shown";
inline constexpr std::string_view kSessionCsvHeader = "session,seed,spins,judged_bets,hits,net";

enum class OutputForm { Text, Csv, Json };

struct CliOptions {
    ReplayInput input;
    OutputForm form = OutputForm::Text;
    std::optional<std::string> chartPath;
    unsigned jobs = 0;  // threads for sessions; 0 for one a hardware thread
};

// Options to run, or the exit status once help, the version or a usage error has been printed.
struct ParseOutcome {
    std::optional<CliOptions> options;
    int exitStatus = kExitOk;
};

// `args` without the program's name. Help and the version go to `out`; a usage error to `err`.
ParseOutcome parseArguments(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err);

// Replays and prints; returns the exit status. Reads every log before printing anything, and
// opens the chart's file before replaying, so that a bad log or an unwritable chart leaves `out`
// empty. Shows progress on `err` only when `errIsTerminal`.
int runReplay(const CliOptions& options, std::ostream& out, std::ostream& err,
              bool errIsTerminal = false);

// parseArguments, then runReplay.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

// The caption of the bet picture a code lights: "1-18", "Even", "Red", "Black", "Odd", "19-36",
// or "none" for a code that names no bet.
std::string_view shownCaption(BetCode code);

}  // namespace kelvash
