#include "session_recorder.h"

#include <cstddef>
#include <utility>

#include "session_record_line.h"

namespace kelvash {

SessionRecorder::SessionRecorder(std::filesystem::path folder, std::time_t sessionStart,
                                 std::ostream& warnings, KeptFileSync sync)
    : journal_(std::move(folder), sessionStart, warnings, std::move(sync)) {}

void SessionRecorder::follow(SpinEngine& engine) {
    if (std::exchange(following_, true)) {
        return;
    }
    engine.addObserver(this);
}

std::optional<std::string> SessionRecorder::setTable(std::string_view table) {
    if (!table.empty()) {
        if (std::optional<std::string> problem = tableNameProblem(table)) {
            return problem;
        }
    }
    if (table == tables_.back().name) {
        return std::nullopt;
    }
    if (tables_.back().rows == 0) {
        tables_.back().name = table;
    } else {
        tables_.push_back({std::string(table), 0});
    }
    return std::nullopt;
}

std::string SessionRecorder::rowNow(const PlayedSpin& spin) {
    ++tables_.back().rows;
    return recordLine(spin, tables_.back().name);
}

void SessionRecorder::spinRecorded(int number) {
    journal_.append(number);
}

void SessionRecorder::spinPlayed(const PlayedSpin& spin) {
    journal_.appendRow(rowNow(spin));
}

// The row taken off is the one written, at the table it named then.
void SessionRecorder::spinUndone(const PlayedSpin& spin) {
    journal_.removeLast(spin.number);
    // A table named since the last row was written waits, without rows, for the rows to come.
    std::size_t last = tables_.size() - 1;
    if (tables_[last].rows == 0 && last > 0) {
        --last;
    }
    journal_.removeLastRow(recordLine(spin, tables_[last].name));
    if (tables_[last].rows > 0 && --tables_[last].rows == 0 && last + 1 < tables_.size()) {
        tables_.erase(tables_.begin() + static_cast<std::ptrdiff_t>(last));
    }
}

// The row comes back with the same time, bet, result and stake, at the table the session is at
// now: the spin is played again there.
void SessionRecorder::spinRedone(const PlayedSpin& spin) {
    journal_.append(spin.number);
    journal_.appendRow(rowNow(spin));
}

}  // namespace kelvash
