#pragma once
// The front of kelvash-replay: its arguments in, the output in the form asked for out. The
// caller gives the streams, so that tests drive it exactly as the program does, without a
// process.

#include <ostream>
#include <span>
#include <string>

#include "cli_options.h"  // the exit statuses

namespace kelvash {

// `args` without the program's name: parses them, then runs the replay they ask for. Returns
// one of the exit statuses. Shows progress on `err` only when `errIsTerminal`.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

}  // namespace kelvash
