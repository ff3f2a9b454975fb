#pragma once
// The session an engine plays, on disk as it happens: each recorded spin's line in the journal
// and its row in the record beside it (the bet lit when it was clicked and how that bet fared),
// following undo and redo; each row names the table the session is at. Plain C++ and POSIX.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
    // The table the spins played from now on are at, "" for none: taken when tableNameProblem
    // finds nothing wrong with it, else the table stays as it was and the problem is returned.
    std::optional<std::string> setTable(std::string_view table);
    const std::string& table() const { return tables_.back().name; }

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

    // The row of `spin` as it goes out now, at the table of the session now.
    std::string rowNow(const PlayedSpin& spin);

    // The tables of the rows in the file, oldest first, each with its rows that follow in a
    // run: an undo takes off the bytes written, whatever the table is called now. The last is
    // the table now, perhaps with no row yet.
    struct TableRun {
        std::string name;
        std::size_t rows = 0;
    };
    std::vector<TableRun> tables_{TableRun{}};
    SessionJournal journal_;
    bool following_ = false;
};

}  // namespace kelvash
