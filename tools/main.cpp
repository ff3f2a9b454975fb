// kelvash-replay: replays spin logs or random sessions through the window's engine and reports
// how the recommended bets fare beside chance.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "replay_cli.h"

int main(int argc, char** argv) {
    // A buffered stdout of its own: a million CSV rows must not each reach the C library.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = kelvash::runCli(args, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "kelvash-replay: cannot write the output\n";
        return status == 0 ? 1 : status;
    }
    return status;
}
