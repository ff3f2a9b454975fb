/*
 * Hands arguments straight to runCli with string streams in place of the console, so that a test
 * gets the status, output and errors as plain values. Output can then be cut into rows with lines
 * and a row into cells with fields.
 */
#pragma once
// Runs kelvash-replay's front in the test's process, and makes the files it reads.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "replay_cli.h"
#include "scratch_folder.h"
#include "wheel_spins.h"

namespace kelvash::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun runTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = runCli(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A last newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", "" and
// "b".
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// Quotes have no meaning here: every comma splits. Empty cells are kept, so "a,,b" gives three
// fields and an empty row gives one empty field.
inline std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t comma = row.find(','); comma != std::string::npos;
         comma = row.find(',', start)) {
        result.push_back(row.substr(start, comma - start));
        start = comma + 1;
    }
    result.push_back(row.substr(start));
    return result;
}

}  // namespace kelvash::test
