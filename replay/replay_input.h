#pragma once
// What a replay replays: spin logs one after another, or spins of a fair wheel in one session
// or in many, and the window's settings for it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "log_reader.h"
#include "replay_session.h"

namespace kelvash {

struct ReplayInput {
    std::vector<std::string> logs;            // the files, in the order they were replayed
    bool asPlayed = false;                    // the files are session records, not spin logs
    SpinReading reading;                      // how the spin logs are read
    std::optional<std::int64_t> randomSpins;  // spins of a fair wheel instead of logs
    std::uint64_t seed = 1;                   // the wheel's seed; session k takes seed + k
    std::optional<std::int64_t> sessions;     // independent sessions of randomSpins each
    ReplayOptions options;
};

// The input in words, for the summary and the chart's title: "a.txt, b.txt",
// "1000 random spins, seed 7", "50 sessions of 1000 random spins, seeds 7 to 56".
std::string describeInput(const ReplayInput& input);

}  // namespace kelvash
