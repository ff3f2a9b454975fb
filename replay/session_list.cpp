/*
 * Builds one entry for each journal in a folder and sorts them newest first. An entry is filled
 * from the record beside the journal when that can be read; otherwise the journal gives the number
 * of spins and its name the start. Faults in reading a single session end up in the entry's
 * `problem`, so one bad file does not stop the list, while a folder that cannot be listed still
 * throws.
 */
#include "session_list.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "as_played.h"
#include "log_reader.h"
#include "played_stakes.h"
#include "session_folder.h"
#include "session_record_line.h"
#include "text_lines.h"

namespace kelvash {

namespace {

constexpr std::string_view kJournalEnd = ".txt";

// "YYYY-MM-DD HH:MM:SS" from a journal's name "YYYY-MM-DD_HH-MM-SS[-N].txt"; empty for another
// name.
std::string startInName(const std::string& name) {
    // A '0' here stands for any digit; the other characters must match as they are.
    constexpr std::string_view kShape = "0000-00-00_00-00-00";
    // Keeps the indexing below within the name and the subtraction for `rest` from wrapping below
    // zero.
    if (name.size() < kShape.size() + kJournalEnd.size()) {
        return {};
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == '0' ? !isDigit(name[i]) : name[i] != kShape[i]) {
            return {};
        }
    }
    // What stands between the time and the ending: "2026-12-16_20-15-00-2.txt" has 25 characters,
    // so 25 - 19 - 4 = 2 remain, "-2". A lone "-" is refused.
    const std::string_view rest = std::string_view(name).substr(
        kShape.size(), name.size() - kShape.size() - kJournalEnd.size());
    const bool suffix = rest.empty() || (rest.size() > 1 && rest.front() == '-' &&
                                         std::all_of(rest.begin() + 1, rest.end(), isDigit));
    if (!suffix) {
        return {};
    }
    std::string start = name.substr(0, kShape.size());
    // Gives the name's time the form of a record's times, so that starts from either source sort
    // together as text.
    start[10] = ' ';
    start[13] = ':';
    start[16] = ':';
    return start;
}

// The entry's figures from its record, read row by row.
void readRecord(SessionEntry& entry) {
    PlayedStakeTally stakes;
    RecordTime last;
    TextSource input = TextSource::open(entry.record->string());
    streamAsPlayed(input, [&](const AsPlayedSpin& row, std::string_view table) {
        // The count before this row is 0 only at the first one, so `entry` must come in with no
        // spins.
        if (entry.spins++ == 0) {
            entry.start = row.time.text();
        }
        last = row.time;
        // A row without a result counts as a spin but as neither won nor lost.
        if (row.won) {
            ++(*row.won ? entry.won : entry.lost);
        }
        if (!table.empty() && table != entry.table) {
            entry.table = table;
        }
        stakes.add(row);
    });
    if (entry.spins > 0) {
        entry.end = last.text();
    }
    entry.stakes = stakes.result();
}

SessionEntry entryOf(const std::filesystem::path& journal) {
    const std::string name = journal.filename().string();
    SessionEntry entry;
    entry.journal = journal;
    const std::filesystem::path record = recordPathFor(journal);
    std::error_code error;
    // An error while looking counts as no record, and the journal is read instead.
    if (std::filesystem::is_regular_file(record, error)) {
        entry.record = record;
        try {
            // Fills `entry` in place, so a fault midway leaves the figures of the rows before it;
            // the handler therefore starts from a fresh entry.
            readRecord(entry);
            // A record without rows was still read: the journal stays unopened and the spins
            // remain 0.
            if (entry.spins == 0) {
                entry.start = startInName(name);
            }
            return entry;
        } catch (const LogError& fault) {
            // What the journal alone tells, beside the record's fault.
            SessionEntry fallback;
            fallback.journal = journal;
            fallback.record = record;
            fallback.problem = fault.what();
            entry = std::move(fallback);
        }
    }
    entry.start = startInName(name);
    try {
        entry.spins = static_cast<std::int64_t>(readLog(journal.string()).size());
    } catch (const LogError& fault) {
        // Joined to the record's fault if there is one, so that neither hides the other; the spins
        // then stay 0.
        entry.problem += (entry.problem.empty() ? "" : "; ") + std::string(fault.what());
    }
    return entry;
}

}  // namespace

std::vector<SessionEntry> listSessions(const std::filesystem::path& folder) {
    std::vector<SessionEntry> entries;
    for (const std::filesystem::path& journal : filesEndingIn(folder, kJournalEnd)) {
        entries.push_back(entryOf(journal));
    }
    std::sort(entries.begin(), entries.end(), [](const SessionEntry& a, const SessionEntry& b) {
        // When just one start is known, that entry goes first. Otherwise the pairs compare in
        // descending order, so equal or unknown starts fall back on the file name, also
        // descending.
        if (a.start.empty() != b.start.empty()) {
            return b.start.empty();
        }
        return std::pair(a.start, a.journal.filename()) > std::pair(b.start, b.journal.filename());
    });
    return entries;
}

}  // namespace kelvash
