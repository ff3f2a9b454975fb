#include "session_recorder.h"

#include <utility>

#include "session_record_line.h"

namespace kelvash {

namespace {

std::string rowOf(const PlayedSpin& spin) {
    return recordLine(spin.clickedAt, spin.utcOffset, spin.number, spin.litBet, spin.won);
}

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path folder, std::time_t sessionStart,
                                 std::ostream& warnings, KeptFileSync sync)
    : journal_(std::move(folder), sessionStart, warnings, std::move(sync)) {}

void SessionRecorder::follow(SpinEngine& engine) {
    if (std::exchange(following_, true)) {
        return;
    }
    engine.addObserver(this);
}

void SessionRecorder::spinRecorded(int number) {
    journal_.append(number);
}

void SessionRecorder::spinPlayed(const PlayedSpin& spin) {
    journal_.appendRow(rowOf(spin));
}

void SessionRecorder::spinUndone(const PlayedSpin& spin) {
    journal_.removeLast(spin.number);
    journal_.removeLastRow(rowOf(spin));
}

// The row comes back as it was written: the same time, bet and result.
void SessionRecorder::spinRedone(const PlayedSpin& spin) {
    journal_.append(spin.number);
    journal_.appendRow(rowOf(spin));
}

}  // namespace kelvash
