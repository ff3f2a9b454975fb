#include "replay_input.h"

namespace kelvash {

std::string inputName(const std::string& path) {
    return path == kStandardInput ? "standard input" : path;
}

std::string describeInput(const ReplayInput& input, SessionSpins played) {
    if (!input.randomSpins) {
        std::string text;
        for (const std::string& log : input.logs) {
            text += (text.empty() ? "" : ", ") + inputName(log);
        }
        return text;
    }
    const std::string spins = std::to_string(*input.randomSpins) + " random spins";
    if (!input.sessions) {
        return spins + ", seed " + std::to_string(input.seed);
    }
    const auto last = input.seed + static_cast<std::uint64_t>(*input.sessions - 1);
    return std::to_string(*input.sessions) + " sessions of " +
           (played == SessionSpins::UpTo ? "up to " : "") + spins + ", seeds " +
           std::to_string(input.seed) + " to " + std::to_string(last);
}

}  // namespace kelvash
