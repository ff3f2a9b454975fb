#pragma once
// The session journal: every spin recorded in a session, appended at once to a file of its own
// in the spin log format (one decimal number per line ending in CR LF), so that a close, a crash
// or a power cut loses none of them, or at most the last second or so. Plain C++ and POSIX.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace kelvash {

// How the journal reaches the disk. Tests replace the data sync to observe or stall it.
struct JournalSync {
    // Forces what was written to fd, a file or a folder, to the disk; 0 on success, else an
    // errno value.
    using DataSync = std::function<int(int fd)>;

    static int fdatasyncFile(int fd);

    DataSync dataSync = fdatasyncFile;
    // Least time between the end of one data sync and the start of the next: a burst of spins
    // costs one sync, and a power cut loses at most about this much.
    std::chrono::milliseconds minInterval{1000};
};

// Whether the journal keeps the spins, as the player should know it.
struct JournalHealth {
    bool keeping = true;
    std::string problem;  // the fault's warning, as warnings shows it, while not keeping
};

// Each appended spin is in the file, written to the kernel, before append returns; a background
// thread syncs the file to the disk soon after. Faults never reach the caller: they are reported
// once on the warnings stream and the journal tries again at the next spin.
//
// The file is `<folder>/<start>.txt`, <start> being the session's start in local time as
// YYYY-MM-DD_HH-MM-SS, or `<start>-2.txt`, `<start>-3.txt`, ... when that name is taken. The
// folder and the file are made at the first spin: a session without spins leaves no file.
class SessionJournal {
  public:
    // Starts the background thread; throws std::system_error only if no thread can be started.
    SessionJournal(std::filesystem::path folder, std::time_t sessionStart,
                   std::ostream& warnings = std::cerr, JournalSync sync = {});
    // Writes any spins still waiting, syncs the file and stops the background thread.
    ~SessionJournal();

    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // Appends one spin, 0..36 (anything else is ignored). Never waits for a disk sync and never
    // throws. May be called from any thread.
    void append(int number) noexcept;

    // Takes the last spin's line out, `number` being that spin (taken back by an undo): from the
    // lines still waiting when it was not written yet, else from the file's end at once, so that
    // a crash right after leaves the file without it. Does nothing when the journal's last line
    // is not that spin's. Never waits for a disk sync and never throws. May be called from any
    // thread.
    void removeLast(int number) noexcept;

    // The journal file; empty until the first spin has created it.
    std::filesystem::path path() const;

    JournalHealth health() const;
    // Told whenever the health changes: when a fault stops the journal keeping the spins, and
    // when writing works again. Called on the thread that appends or removes, after the journal
    // has done with the spin, so it may ask the journal anything. Set before the first spin.
    void setHealthListener(std::function<void(const JournalHealth&)> listener);

    // Rounds of data syncs finished so far, failed ones included: lets a test wait for the
    // background thread.
    std::size_t syncCount() const;

  private:
    bool openFile();
    void writePending();
    // Takes `line`, the last written, off the file's end, if the file ends with it.
    void removeWritten(const std::string& line);
    // Cuts the file back to its written_ bytes; 0, or the errno of a cut that failed (the
    // stray bytes then stay noted, for the next write to cut).
    int cutStrayBytes();
    void warnFailure(const std::exception& error) noexcept;
    void warnOnce(bool& warned, const std::string& what, const std::filesystem::path& where,
                  int error) noexcept;
    void reportSyncFailure() noexcept;
    // The new health when it changed since last told; under the lock.
    std::optional<JournalHealth> healthChange();
    void tellHealth(const std::optional<JournalHealth>& change) const noexcept;
    int syncRound(int fd, bool folderToo) const;
    void syncLoop();

    const std::filesystem::path folder_;
    const std::string stem_;
    std::ostream& warnings_;
    const JournalSync sync_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::filesystem::path path_;
    int fd_ = -1;                  // opened once, closed only after the thread has stopped
    std::size_t written_ = 0;      // bytes of whole lines in the file
    bool strayBytes_ = false;      // the file may hold bytes past written_ that a cut failed on
    std::string pending_;          // lines not yet written, oldest first
    bool unsynced_ = false;        // written bytes the background thread has not synced yet
    bool folderUnsynced_ = false;  // the folder's entry for the new file, likewise
    bool stopping_ = false;
    int syncError_ = 0;  // the last sync failure, reported on the caller's thread
    std::size_t syncs_ = 0;
    bool writeWarned_ = false;  // a write fault was reported and nothing was written since
    bool syncWarned_ = false;   // a sync fault was reported and no sync succeeded since
    std::string lastWarning_;   // the last fault reported, without its prefix
    JournalHealth health_;      // as last told
    std::function<void(const JournalHealth&)> healthListener_;
    std::thread syncer_;  // last: starts once everything above is ready
};

}  // namespace kelvash
