/*
 * Gathers everything a replay needs into one InputSpins before returning, so a failure on any
 * input throws and hands back no partial result. A folder goes through readFolder, which reads,
 * filters and sorts its session records; otherwise the given paths are read in their own order, as
 * records or as spin logs. Read errors are rethrown as InputError carrying the path concerned.
 * recordsBeside works separately, looking on disk for records that belong to given logs.
 */
#include "input_spins.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "session_folder.h"
#include "session_record_line.h"
#include "text_lines.h"

namespace kelvash {

namespace {

[[noreturn]] void failInput(const std::string& name, const std::string& what) {
    throw InputError(LogError(name + ": " + what, 0), name, std::nullopt);
}

// Pushes to both vectors together, so that files[i] stays the path of records[i]. The rows are
// counted first because the move may leave the record empty.
void keepRecord(InputSpins& read, const std::string& path, AsPlayedRecord record) {
    read.spins += static_cast<std::int64_t>(record.rows.size());
    read.records.push_back(std::move(record));
    read.files.push_back(path);
}

InputSpins readFolder(const ReplayInput& input) {
    const std::string& folder = *input.folder;
    struct Found {
        std::string path;
        AsPlayedRecord record;
    };
    std::vector<Found> found;
    std::vector<std::filesystem::path> paths;
    try {
        paths = filesEndingIn(folder, kRecordNameEnd);
    } catch (const LogError& error) {
        throw InputError(error, folder, std::nullopt);
    }
    for (const std::filesystem::path& path : paths) {
        try {
            found.push_back({path.string(), readAsPlayedRecord(path.string())});
        } catch (const LogError& error) {
            throw InputError(error, path.string(), std::nullopt);
        }
    }
    if (found.empty()) {
        failInput(folder, "no session record in this folder (a file whose name ends in " +
                              std::string(kRecordNameEnd) + ")");
    }
    // The count is taken before erasing, so that the message can still tell how many were read:
    // with three records and none chosen it says "none of its 3 session records is ...".
    const std::size_t all = found.size();
    std::erase_if(found, [&](const Found& f) { return !isChosen(input.choice, f.record); });
    if (found.empty()) {
        failInput(folder,
                  (all == 1 ? std::string("its one session record is not ")
                            : "none of its " + std::to_string(all) + " session records is ") +
                      choiceText(input.choice));
    }
    // Sorting comes before keepRecord, while each path still travels with its record.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return takenBefore(startOf(a.record), a.path, startOf(b.record), b.path);
    });
    InputSpins read;
    for (Found& f : found) {
        keepRecord(read, f.path, std::move(f.record));
    }
    return read;
}

}  // namespace

InputSpins readInputSpins(const ReplayInput& input) {
    if (input.folder) {
        return readFolder(input);
    }
    InputSpins read;
    for (const std::string& path : input.logs) {
        // Told from the first line as it is read: the path is opened once, as a pipe allows.
        std::optional<LooksLike> looksLike;
        // looksLike is set before readSpins runs, because the catch below needs it once reading
        // has failed. It is a hint only: a file that reads well as spins is accepted whatever it
        // looked like.
        try {
            TextSource file = path == kStandardInput ? TextSource::standardInput(inputName(path))
                                                     : TextSource::open(path);
            if (input.asPlayed) {
                AsPlayedRecord record = readAsPlayedRecord(file);
                if (isChosen(input.choice, record)) {
                    keepRecord(read, path, std::move(record));
                }
            } else {
                if (isAsPlayedRecord(file)) {
                    looksLike = LooksLike::SessionRecord;
                } else if (input.reading.format == SpinFormat::Log && looksCommaSeparated(file)) {
                    looksLike = LooksLike::CommaSeparatedList;
                }
                read.logs.push_back(readSpins(file, input.reading));
                read.spins += static_cast<std::int64_t>(read.logs.back().size());
                read.files.push_back(path);
            }
        } catch (const LogError& error) {
            // A record or a list read as a log fails at a line; one that cannot be read at all
            // is no more a record or a list than a log.
            throw InputError(error, path, error.line() > 0 ? looksLike : std::nullopt);
        }
    }
    // A record the choice passes over is dropped without a word as long as another is kept; only
    // when none is left does the choice become an error.
    if (input.asPlayed && input.choice.any() && read.records.empty()) {
        const std::size_t all = input.logs.size();
        failInput("kelvash-replay",
                  (all == 1 ? std::string("the session record given is not ")
                            : "none of the " + std::to_string(all) + " session records given is ") +
                      choiceText(input.choice));
    }
    return read;
}

std::vector<std::string> recordsBeside(const std::vector<std::string>& logs) {
    std::vector<std::string> records;
    for (const std::string& log : logs) {
        if (log == kStandardInput) {
            continue;  // no file, so nothing beside it
        }
        const std::filesystem::path record = recordPathFor(log);
        // With an error code, is_regular_file returns false instead of throwing, so a log without
        // a record is just left out and the result may be shorter than `logs`.
        std::error_code error;
        if (std::filesystem::is_regular_file(record, error)) {
            records.push_back(record.string());
        }
    }
    return records;
}

}  // namespace kelvash
