#include "session_recorder.h"

#include <cstddef>
#include <utility>

#include "session_record_line.h"

namespace kelvash {

SessionRecorder::SessionRecorder(std::filesystem::path folder, std::time_t sessionStart,
                                 std::ostream& warnings, JournalSync sync)
    : journal_(std::move(folder), sessionStart, warnings, std::move(sync)) {}

void SessionRecorder::follow(SpinEngine& engine) {
    if (played_) {
        return;
    }
    played_.emplace(engine.state(), engine.clock());
    engine.addObserver(this);
}

std::string SessionRecorder::lastRow() const {
    if (played_->spins().empty()) {
        return {};
    }
    const PlayedSpin& spin = played_->spins().back();
    return recordLine(spin.clickedAt, spin.utcOffset, spin.number, spin.litBet, spin.won);
}

void SessionRecorder::writeWaitingRow() {
    if (std::exchange(rowWaiting_, false)) {
        journal_.appendRow(lastRow());
    }
}

void SessionRecorder::spinRecorded(int number) {
    writeWaitingRow();
    journal_.append(number);
    played_->spinRecorded(number);
    rowWaiting_ = true;
}

void SessionRecorder::betJudged(const Judgement& judgement) {
    played_->betJudged(judgement);
}

void SessionRecorder::runChosen(TimerId /*run*/) {
    writeWaitingRow();
}

void SessionRecorder::spinUndone(int number) {
    writeWaitingRow();
    journal_.removeLast(number);
    journal_.removeLastRow(lastRow());
    played_->spinUndone(number);
}

// The row comes back as it was written: the same time, bet and result.
void SessionRecorder::spinRedone(int number) {
    writeWaitingRow();
    const std::size_t before = played_->spins().size();
    played_->spinRedone(number);
    journal_.append(number);
    if (played_->spins().size() > before) {
        journal_.appendRow(lastRow());
    }
}

}  // namespace kelvash
