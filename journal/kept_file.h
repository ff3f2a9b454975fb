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
#include <vector>

namespace kelvash {

// How a kept file reaches the disk. Tests replace the data sync to observe or stall it.
struct KeptFileSync {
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
struct KeptFileHealth {
    bool keeping = true;
    std::string problem;  // the fault's warning, as warnings shows it, while not keeping
    // Why what is kept may be changed behind the player's back, though it is kept: as warnings
    // shows it, empty when nothing says so.
    std::string risk;
};

// What begins every line the session's files write on the warnings stream.
inline constexpr char kWarningPrefix[] = "kelvash: ";

// Private to the player: folders made for the files and the files themselves are theirs alone,
// whatever the umask.
inline constexpr unsigned kKeptFolderMode = 0700;
inline constexpr unsigned kKeptFileMode = 0600;

// Faults never reach the caller: they are reported once on the warnings stream and the file
// tries again at the next line. Lines that cannot be written wait, in order, and go out with the
// next line that can; a line in the file is whole or absent.
//
// The file is made in its folder, with the missing folders above it, when the first line comes:
// a file given no line leaves nothing behind, and one whose every line is taken off is removed.
// It takes the first name that nobody has, and keeps it: before each write it checks that the
// name still names the file it writes, holding what was written, and when the file was saved
// over, removed, renamed or changed, puts every line back at the name. It keeps a copy of its
// bytes for that, a few bytes a line.
class KeptFile {
  public:
    // The name to try at each attempt, 1 first, while the names tried are taken; none when
    // there is no further name, or no name yet (the lines then wait, and no fault is told).
    using Names = std::function<std::optional<std::string>(int attempt)>;

    // `what` names the file in warnings ("session journal"); `header`, whole lines or nothing,
    // opens the file when it is made and is never taken off. Starts the background thread;
    // throws std::system_error only if no thread can be started.
    KeptFile(std::filesystem::path folder, Names names, std::string what, std::string header,
             std::ostream& warnings, KeptFileSync sync);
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
    // from the file at once, so that a crash right after leaves the file without it. When the
    // last line is not `line`, takes nothing off and reports it as a fault. Never waits for a
    // disk sync and never throws. May be called from any thread.
    void removeLast(std::string_view line) noexcept;

    // Puts the lines back at the file's name now, should the file there no longer be the one
    // written or hold what was written; what each write does first, for when the player should
    // not wait for the next line. Never throws. May be called from any thread.
    void keepAtName() noexcept;

    // The file; empty until the first line has made it, and while it holds no line.
    std::filesystem::path path() const;

    KeptFileHealth health() const;
    // Told whenever the health changes: when a fault stops the file keeping its lines, and when
    // writing works again. Called on the thread that appends or removes, after the file has
    // done with the line, so it may ask the file anything. Set before the first line.
    void setHealthListener(std::function<void(const KeptFileHealth&)> listener);

    // Rounds of data syncs finished so far, failed ones included: lets a test wait for the
    // background thread.
    std::size_t syncCount() const;

  private:
    void change(const std::function<void()>& body) noexcept;
    bool openFile();
    void writePending();
    // Takes `line`, the last written, off the file's end.
    void removeWritten(std::string_view line);
    // Whether lines were given that are still in the session, written or waiting.
    bool hasLines() const;
    // Makes the file at the name the one written, holding content_: 0, or an errno.
    int standAtName();
    // The file at the name holds content_ again, written over in place; 0 or an errno.
    int rewriteInPlace();
    // content_ in a new file moved to the name, whatever is there now; 0 or an errno.
    int moveToName();
    // Closes a descriptor the file no longer writes, once the background thread is done with it.
    void retire(int fd);
    // Cuts the file back to content_; 0, or the errno of a cut that failed (the stray bytes then
    // stay noted, for the next write to cut).
    int cutStrayBytes();
    void warnFailure(const std::exception& error) noexcept;
    void warnOnce(bool& warned, const std::string& what, const std::filesystem::path& where,
                  int error) noexcept;
    void warnOnce(bool& warned, const std::string& warning) noexcept;
    void warnNotLast(std::string_view line) noexcept;
    void tell(const std::string& note) noexcept;
    void reportSyncFailure() noexcept;
    // The new health when it changed since last told; under the lock.
    std::optional<KeptFileHealth> healthChange();
    void tellHealth(const std::optional<KeptFileHealth>& change) const noexcept;
    int syncRound(int fd, bool folderToo) const;
    void syncLoop();

    const std::filesystem::path folder_;
    const Names names_;
    const std::string what_;
    const std::string header_;
    std::ostream& warnings_;
    const KeptFileSync sync_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::filesystem::path path_;
    int fd_ = -1;               // the file written; replaced when the file is put back at its name
    int syncingFd_ = -1;        // the descriptor the background thread syncs now, if any
    std::vector<int> retired_;  // descriptors to close once the background thread is done
    std::string content_;       // the whole lines in the file, the header's included
    bool strayBytes_ = false;   // the file may hold bytes past content_ that a cut failed on
    std::string pending_;       // lines not yet written, oldest first
    bool unsynced_ = false;     // written bytes the background thread has not synced yet
    bool folderUnsynced_ = false;  // the folder's entry for the new file, likewise
    bool stopping_ = false;
    bool closed_ = false;
    int syncError_ = 0;  // the last sync failure, reported on the caller's thread
    std::size_t syncs_ = 0;
    bool writeWarned_ = false;  // a write fault was reported and nothing was written since
    bool syncWarned_ = false;   // a sync fault was reported and no sync succeeded since
    std::string lastWarning_;   // the last fault reported, without its prefix
    KeptFileHealth health_;     // as last told
    std::function<void(const KeptFileHealth&)> healthListener_;
    std::thread syncer_;  // last: starts once everything above is ready
};

}  // namespace kelvash
