#pragma once
// A file of lines kept on disk as they happen: each line is in the file, written to the kernel,
// before the call that gives it returns, and a background thread syncs it to the disk soon
// after. The session journal and the session record are each one. Plain C++ and POSIX.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace kelvash {

// How a kept file reaches the disk. Tests replace the data sync to observe or stall it.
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

// Whether the session's files keep what they are given, as the player should know it.
struct JournalHealth {
    bool keeping = true;
    std::string problem;  // the fault's warning, as warnings shows it, while not keeping
};

// Private to the player: folders made for the files and the files themselves are theirs alone,
// whatever the umask.
inline constexpr unsigned kKeptFolderMode = 0700;
inline constexpr unsigned kKeptFileMode = 0600;

// Faults never reach the caller: they are reported once on the warnings stream and the file
// tries again at the next line. Lines that cannot be written wait, in order, and go out with the
// next line that can; a line in the file is whole or absent.
//
// The file is made in its folder, with the missing folders above it, when the first line comes:
// a file given no line leaves nothing behind. It takes the first name that nobody has.
class KeptFile {
  public:
    // The name to try at each attempt, 1 first, while the names tried are taken; none when
    // there is no further name, or no name yet (the lines then wait, and no fault is told).
    using Names = std::function<std::optional<std::string>(int attempt)>;

    // `what` names the file in warnings ("session journal"); `header`, whole lines or nothing,
    // opens the file when it is made and is never taken off. Starts the background thread;
    // throws std::system_error only if no thread can be started.
    KeptFile(std::filesystem::path folder, Names names, std::string what, std::string header,
             std::ostream& warnings, JournalSync sync);
    ~KeptFile();

    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // Writes any lines still waiting, syncs the file and stops the background thread; the file
    // takes no lines after that. The destructor does it, if it was not done before.
    void close() noexcept;

    // Appends one line ending in '\n' (anything else is ignored). Never waits for a disk sync
    // and never throws. May be called from any thread.
    void append(std::string_view line) noexcept;

    // Takes `line` off the end: from the lines still waiting when it was not written yet, else
    // from the file at once, so that a crash right after leaves the file without it. Does
    // nothing when the last line is not `line`. Never waits for a disk sync and never throws.
    // May be called from any thread.
    void removeLast(std::string_view line) noexcept;

    // The file; empty until the first line has made it.
    std::filesystem::path path() const;

    JournalHealth health() const;
    // Told whenever the health changes: when a fault stops the file keeping its lines, and when
    // writing works again. Called on the thread that appends or removes, after the file has
    // done with the line, so it may ask the file anything. Set before the first line.
    void setHealthListener(std::function<void(const JournalHealth&)> listener);

    // Rounds of data syncs finished so far, failed ones included: lets a test wait for the
    // background thread.
    std::size_t syncCount() const;

  private:
    void change(std::string_view line, const std::function<void()>& body) noexcept;
    bool openFile();
    void writePending();
    // Takes `line`, the last written, off the file's end, if the file ends with it.
    void removeWritten(std::string_view line);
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
    const Names names_;
    const std::string what_;
    const std::string header_;
    std::ostream& warnings_;
    const JournalSync sync_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::filesystem::path path_;
    int fd_ = -1;                  // opened once, closed only after the thread has stopped
    std::size_t written_ = 0;      // bytes of whole lines in the file, the header's included
    bool strayBytes_ = false;      // the file may hold bytes past written_ that a cut failed on
    std::string pending_;          // lines not yet written, oldest first
    bool unsynced_ = false;        // written bytes the background thread has not synced yet
    bool folderUnsynced_ = false;  // the folder's entry for the new file, likewise
    bool stopping_ = false;
    bool closed_ = false;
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
