// kelvash-replay: replays spin logs or random sessions through the window's engine and reports
// how the recommended bets fare beside chance.

#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "replay_cli.h"

int main(int argc, char** argv) {
    // A buffered stdout of its own: a million CSV rows must not each reach the C library.
    std::ios::sync_with_stdio(false);
    int status = kelvash::kExitOk;
    // What the run could not have, memory or a thread, ends it with its reason, never an abort.
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        status = kelvash::runCli(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    } catch (const std::bad_alloc&) {
        std::cerr << "kelvash-replay: out of memory\n";
        status = kelvash::kExitFailed;
    } catch (const std::exception& error) {
        std::cerr << "kelvash-replay: " << error.what() << '\n';
        status = kelvash::kExitFailed;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "kelvash-replay: cannot write the output\n";
        return status == kelvash::kExitOk ? kelvash::kExitFailed : status;
    }
    return status;
}
