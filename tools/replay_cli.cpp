/*
 * Parses the arguments and, when that yields options, runs one ReplayCommand on them with the
 * caller's streams; otherwise the parser's own status is returned.
 */
#include "replay_cli.h"

#include "replay_command.h"

namespace kelvash {

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
    const ParseOutcome parsed = parseArguments(args, out, err);
    if (!parsed.options) {
        return parsed.exitStatus;
    }
    ReplayCommand command(*parsed.options, out, err, errIsTerminal);
    return command.run();
}

}  // namespace kelvash
