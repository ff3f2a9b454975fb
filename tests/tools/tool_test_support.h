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

#include "fair_wheel.h"
#include "replay_cli.h"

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

// A folder of its own for each test, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvash_tools_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch folder";
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (path_ / name).string(); }
    std::string folder() const { return path_.string(); }

    // Writes `text` to `name` as it is and returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    // A log of `numbers`, each line ending in CR LF as the window saves it.
    std::string log(const std::string& name, const std::vector<int>& numbers) const {
        std::string text;
        for (const int n : numbers) {
            text += std::to_string(n) + "\r\n";
        }
        return write(name, text);
    }

  private:
    std::filesystem::path path_;
};

inline std::vector<int> wheelSpins(std::uint64_t seed, int count) {
    FairWheel wheel(seed);
    std::vector<int> spins;
    spins.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        spins.push_back(wheel.next());
    }
    return spins;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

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
