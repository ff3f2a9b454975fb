#pragma once
// The spins of a replay's files, every file read before any spin is replayed, so that a bad one
// is found before anything is told; and the session records the window kept beside them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "as_played.h"
#include "log_reader.h"
#include "replay_input.h"

namespace kelvash {

struct InputSpins {
    std::vector<std::vector<std::uint8_t>> logs;  // each spin log's spins, when not as played
    std::vector<AsPlayedSpin> records;            // as played: every record's rows in order
    std::int64_t spins = 0;                       // in all
};

// A file that is not what it was given as.
class InputError : public LogError {
  public:
    InputError(const LogError& error, std::optional<std::string> record)
        : LogError(error), record_(std::move(record)) {}
    // The file's name, when it is a session record given as a spin log.
    const std::optional<std::string>& record() const { return record_; }

  private:
    std::optional<std::string> record_;
};

// Reads the files `input` names, in order, each opened once. Throws InputError for the first
// that cannot be read or is in no format asked for.
InputSpins readInputSpins(const ReplayInput& input);

// The session records the window kept beside these files, when they are its journals.
std::vector<std::string> recordsBeside(const std::vector<std::string>& logs);

}  // namespace kelvash
