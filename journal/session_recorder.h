#pragma once
// The session an engine plays, on disk as it happens: each recorded spin's line in the journal
// and its row in the record beside it (the bet lit when it was clicked and how that bet fared),
// following undo and redo. Plain C++ and POSIX.

#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>

#include "session_journal.h"
#include "session_observer.h"
#include "spin_engine.h"

namespace kelvash {

// Hears the engine only through follow(): it cannot be added to an engine as a bare observer.
// Keeps nothing of the session but what is on disk: the spins as played are the engine's.
class SessionRecorder : private SessionObserver {
  public:
    // Faults are told on `warnings`, once each, and never reach the engine.
    SessionRecorder(std::filesystem::path folder, std::time_t sessionStart,
                    std::ostream& warnings = std::cerr, KeptFileSync sync = {});

    // Keeps the spins `engine` records from now on; follows one engine, the first it is given.
    // The engine must outlive the recording of its spins, as it does its observers.
    void follow(SpinEngine& engine);

    std::filesystem::path journalPath() const { return journal_.path(); }
    std::filesystem::path recordPath() const { return journal_.recordPath(); }
    KeptFileHealth health() const { return journal_.health(); }
    // Puts the journal and the record back at their names now, should they have been moved.
    void keepAtNames() noexcept { journal_.keepAtNames(); }
    // As SessionJournal's: told when either file stops keeping, and when both keep again.
    void setHealthListener(std::function<void(const KeptFileHealth&)> listener) {
        journal_.setHealthListener(std::move(listener));
    }

  private:
    // The journal line goes out as the spin is recorded, before its calculation; its row once
    // the click is done with it, judgement included.
    void spinRecorded(int number) override;
    void spinPlayed(const PlayedSpin& spin) override;
    void spinUndone(const PlayedSpin& spin) override;
    void spinRedone(const PlayedSpin& spin) override;

    SessionJournal journal_;
    bool following_ = false;
};

}  // namespace kelvash
