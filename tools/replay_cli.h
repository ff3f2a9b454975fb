#pragma once
// The front of kelvash-replay: the replay of logs or random sessions through the window's
// engine, and the output in the form asked for. The caller gives the streams, so that tests
// drive it exactly as the program does, without a process.

#include <ostream>
#include <span>
#include <string>

#include "cli_options.h"

namespace kelvash {

// Replays and prints; returns the exit status. Reads every log before printing anything, and
// opens the chart's file before replaying, so that a bad log or an unwritable chart leaves `out`
// empty. Shows progress on `err` only when `errIsTerminal`.
int runReplay(const CliOptions& options, std::ostream& out, std::ostream& err,
              bool errIsTerminal = false);

// parseArguments, then runReplay.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

}  // namespace kelvash
