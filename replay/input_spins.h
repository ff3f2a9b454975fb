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
    std::vector<AsPlayedRecord> records;          // as played: each record chosen
    std::vector<std::string> files;               // the files of the logs or records, in order
    std::int64_t spins = 0;                       // in all
};

// What a file refused as a spin log is instead, as its first line tells.
enum class LooksLike { SessionRecord, CommaSeparatedList };

// A file that is not what it was given as.
class InputError : public LogError {
  public:
    InputError(const LogError& error, std::string path, std::optional<LooksLike> looksLike)
        : LogError(error), path_(std::move(path)), looksLike_(looksLike) {}
    // The file as it was given.
    const std::string& path() const { return path_; }
    // What the file is, when it was refused as a spin log and is plainly something else.
    std::optional<LooksLike> looksLike() const { return looksLike_; }

  private:
    std::string path_;
    std::optional<LooksLike> looksLike_;
};

// Reads the files `input` names, in order, each opened once; kStandardInput reads standard
// input. Of a folder, reads every session record in it and keeps them oldest first by their
// first row's time, then by name. Records, of a folder or given, are then those its choice
// takes. Throws InputError for the first file that cannot be read or is in no format asked for,
// and, named after the folder or with no name, when no record is there or chosen.
InputSpins readInputSpins(const ReplayInput& input);

// The session records the window kept beside these files, when they are its journals.
std::vector<std::string> recordsBeside(const std::vector<std::string>& logs);

}  // namespace kelvash
