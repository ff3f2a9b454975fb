#pragma once
// The window's session journal: every spin the engine records, kept on disk as it happens.

#include <QString>

#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>

#include "session_journal.h"
#include "session_observer.h"

namespace kelvash {

// Keeps every spin the engine records in the session's journal, and only those: a spin undone
// leaves it, a spin redone comes back.
class JournalKeeper : public SessionObserver {
  public:
    // Faults are told on `warnings`, once each, and never reach the window.
    JournalKeeper(const QString& folder, std::time_t sessionStart,
                  std::ostream& warnings = std::cerr);
    // The journal file; empty until the first spin has made it.
    std::filesystem::path path() const;
    // The folder of the journals.
    const QString& folder() const { return folder_; }
    // In a few words for the player: "kept in FILE", where it will be kept, or "not kept: why".
    QString state() const;
    // Told when the journal stops keeping the spins, and when it keeps them again.
    void onHealthChange(std::function<void(const JournalHealth&)> listener);
    void spinRecorded(int number) override;
    void spinUndone(int number) override;
    void spinRedone(int number) override;

  private:
    QString folder_;
    SessionJournal journal_;
};

}  // namespace kelvash
