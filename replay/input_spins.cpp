#include "input_spins.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "session_record_line.h"
#include "text_lines.h"

namespace kelvash {

InputSpins readInputSpins(const ReplayInput& input) {
    InputSpins read;
    for (const std::string& path : input.logs) {
        // Told from the first line as it is read: the path is opened once, as a pipe allows.
        std::optional<LooksLike> looksLike;
        try {
            TextSource file = path == kStandardInput ? TextSource::standardInput(inputName(path))
                                                     : TextSource::open(path);
            if (input.asPlayed) {
                read.records.push_back(readAsPlayedRecord(file));
                read.spins += static_cast<std::int64_t>(read.records.back().rows.size());
            } else {
                if (isAsPlayedRecord(file)) {
                    looksLike = LooksLike::SessionRecord;
                } else if (input.reading.format == SpinFormat::Log && looksCommaSeparated(file)) {
                    looksLike = LooksLike::CommaSeparatedList;
                }
                read.logs.push_back(readSpins(file, input.reading));
                read.spins += static_cast<std::int64_t>(read.logs.back().size());
            }
        } catch (const LogError& error) {
            // A record or a list read as a log fails at a line; one that cannot be read at all
            // is no more a record or a list than a log.
            throw InputError(error, path, error.line() > 0 ? looksLike : std::nullopt);
        }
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
        std::error_code error;
        if (std::filesystem::is_regular_file(record, error)) {
            records.push_back(record.string());
        }
    }
    return records;
}

}  // namespace kelvash
