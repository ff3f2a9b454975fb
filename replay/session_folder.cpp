/*
 * Lists a folder's files by the end of their names and holds the rules by which records are chosen
 * and ordered. Starts and days are compared as text, which follows the calendar because their
 * fields have fixed widths and run from year to second.
 */
#include "session_folder.h"

#include <algorithm>
#include <system_error>

#include "log_reader.h"

namespace kelvash {

std::vector<std::filesystem::path> filesEndingIn(const std::filesystem::path& folder,
                                                 std::string_view ending) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // A failed open or step sets `error` instead of throwing and ends the loop; the check after it
    // keeps a partial list from being returned.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kind;
        // The name must be longer than the ending, so a file called just ".txt" is passed over, as
        // is one whose kind cannot be told.
        if (name.size() > ending.size() && name.ends_with(ending) && entry->is_regular_file(kind)) {
            files.push_back(entry->path());
        }
    }
    if (error) {
        throw LogError(folder.string() + ": " + error.message(), 0);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string_view startOf(const AsPlayedRecord& record) {
    return record.rows.empty() ? std::string_view() : record.rows.front().time.text();
}

bool takenBefore(std::string_view startA, const std::filesystem::path& a, std::string_view startB,
                 const std::filesystem::path& b) {
    if (startA != startB) {
        return startA < startB;
    }
    return a.filename() < b.filename();
}

bool isChosen(const RecordChoice& choice, const AsPlayedRecord& record) {
    // The start is cut to the length of `since`: "2026-12-16 20:15:00" becomes "2026-12-16", which
    // is not less than that day, so the day itself is taken.
    if (choice.since && (record.rows.empty() || startOf(record).substr(0, choice.since->size()) <
                                                    std::string_view(*choice.since))) {
        return false;
    }
    return !choice.table || record.table == *choice.table;
}

}  // namespace kelvash
