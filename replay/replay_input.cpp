/*
 * Puts a replay's input into words. describeInput takes one of two ways, files or random spins,
 * and for files it calls inputName for each one named singly and choiceText for the choice of
 * records.
 */
#include "replay_input.h"

namespace kelvash {

std::string inputName(const std::string& path) {
    return path == kStandardInput ? "standard input" : path;
}

std::string choiceText(const RecordChoice& choice) {
    std::string text;
    if (choice.since) {
        text = "from " + *choice.since + " on";
    }
    if (choice.table) {
        // The std::string is needed because the conditional yields a plain character pointer, and
        // two of those cannot be added.
        text += (text.empty() ? "" : ", ") + std::string("at the table \"") + *choice.table + "\"";
    }
    return text;
}

std::string describeInput(const ReplayInput& input, SessionSpins played) {
    // randomSpins alone decides: once it is set, the logs, the folder and the choice go
    // unmentioned.
    if (!input.randomSpins) {
        std::string text;
        if (input.folder) {
            const std::size_t count = input.logs.size();
            text = std::to_string(count) + (count == 1 ? " session record" : " session records") +
                   " in " + *input.folder;
        } else {
            for (const std::string& log : input.logs) {
                text += (text.empty() ? "" : ", ") + inputName(log);
            }
        }
        if (input.choice.any()) {
            text += ", " + choiceText(input.choice);
        }
        return text;
    }
    const std::string spins = std::to_string(*input.randomSpins) +
                              (*input.randomSpins == 1 ? " random spin" : " random spins");
    // `played` has no effect on a run without sessions; "up to" appears only in the two forms
    // below.
    if (!input.sessions) {
        return spins + ", seed " + std::to_string(input.seed);
    }
    if (*input.sessions == 1) {
        return "1 session of " + std::string(played == SessionSpins::UpTo ? "up to " : "") + spins +
               ", seed " + std::to_string(input.seed);
    }
    // Session k takes seed + k counting from k = 0, so the last seed is one less than seed plus
    // sessions: 3 sessions from seed 5 give 5 + 2 = 7.
    const auto last = input.seed + static_cast<std::uint64_t>(*input.sessions - 1);
    return std::to_string(*input.sessions) + " sessions of " +
           (played == SessionSpins::UpTo ? "up to " : "") + spins + ", seeds " +
           std::to_string(input.seed) + " to " + std::to_string(last);
}

}  // namespace kelvash
