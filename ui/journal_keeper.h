#pragma once
// The window's session journal and record: every spin the engine records, and the bet the window
// showed for it, kept on disk as it happens.

#include <QFileSystemWatcher>
#include <QString>

#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "session_observer.h"
#include "session_recorder.h"
#include "spin_engine.h"

namespace kelvash {

// Keeps every spin the engine records in the session's journal, and its row in the record
// beside it, and only those: a spin undone leaves both, a spin redone comes back. Watches the
// folder, so that files saved over, removed or renamed there are put back at once, not only at
// the next spin.
class JournalKeeper : private SessionObserver {
  public:
    // Faults are told on `warnings`, once each, and never reach the window.
    JournalKeeper(std::filesystem::path folder, std::time_t sessionStart,
                  std::ostream& warnings = std::cerr);
    // Keeps the spins `engine` records from now on; the window does it once it has its engine.
    void follow(SpinEngine& engine);
    // The journal file; empty until the first spin has made it.
    std::filesystem::path path() const { return recorder_.journalPath(); }
    // The record file beside it; empty until the first spin has made it.
    std::filesystem::path recordPath() const { return recorder_.recordPath(); }
    // The folder of the journals.
    const std::filesystem::path& folder() const { return folder_; }
    // In a few words for the player: "kept in FILE" with its record, where it will be kept, or
    // "not kept: why"; and why others may change the files, when they may.
    QString state() const;
    // The table the session's spins are played at from now on, "" for none; the record keeps it.
    // A name tableNameProblem refuses is not taken: the problem is returned.
    std::optional<std::string> setTable(const std::string& table) {
        return recorder_.setTable(table);
    }
    const std::string& table() const { return recorder_.table(); }
    // Told when the journal or the record stops keeping the spins, and when both keep them again.
    void onHealthChange(std::function<void(const KeptFileHealth&)> listener);

  private:
    // The folder is there once the first spin is kept.
    void spinRecorded(int number) override;

    std::filesystem::path folder_;
    SessionRecorder recorder_;
    QFileSystemWatcher watcher_;
};

}  // namespace kelvash
