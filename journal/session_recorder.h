#pragma once
// The session an engine plays, on disk as it happens: each recorded spin's line in the journal
// and its row in the record beside it (the bet lit when it was clicked and how that bet fared),
// following undo and redo. Plain C++ and POSIX.

#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "played_spins.h"
#include "session_journal.h"
#include "session_observer.h"
#include "spin_engine.h"

namespace kelvash {

// Hears the engine only through follow(), which also gives it the lit bet and the clock a row
// needs: it cannot be added to an engine as a bare observer.
class SessionRecorder : private SessionObserver {
  public:
    // Faults are told on `warnings`, once each, and never reach the engine.
    SessionRecorder(std::filesystem::path folder, std::time_t sessionStart,
                    std::ostream& warnings = std::cerr, JournalSync sync = {});

    // Keeps the spins `engine` records from now on; follows one engine, the first it is given.
    // The engine must outlive the recording of its spins, as it does its observers.
    void follow(SpinEngine& engine);

    std::filesystem::path journalPath() const { return journal_.path(); }
    std::filesystem::path recordPath() const { return journal_.recordPath(); }
    JournalHealth health() const { return journal_.health(); }
    // Puts the journal and the record back at their names now, should they have been moved.
    void keepAtNames() noexcept { journal_.keepAtNames(); }
    // As SessionJournal's: told when either file stops keeping, and when both keep again.
    void setHealthListener(std::function<void(const JournalHealth&)> listener) {
        journal_.setHealthListener(std::move(listener));
    }

  private:
    // The journal line goes out as the spin is recorded; its row once the click is done with
    // it, when the judgement of that click has come: every click ends by choosing a run.
    void spinRecorded(int number) override;
    void betJudged(const Judgement& judgement) override;
    void runChosen(TimerId run) override;
    void spinUndone(int number) override;
    void spinRedone(int number) override;

    // Writes the row of the spin last recorded, if it waits for the end of its click.
    void writeWaitingRow();
    // The row of the session's last spin; empty when it has none.
    std::string lastRow() const;

    SessionJournal journal_;
    std::optional<PlayedSpins> played_;  // made by follow(), from the engine's state and clock
    bool rowWaiting_ = false;
};

}  // namespace kelvash
