#include "session_journal.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>

#include "roulette.h"
#include "spin_log_line.h"

namespace kelvash {

namespace {

constexpr char kWarningPrefix[] = "kelvash: ";
constexpr char kStampFormat[] = "%Y-%m-%d_%H-%M-%S";
constexpr char kExtension[] = ".txt";
// Far more sessions than can start in one second; only ends a hopeless search.
constexpr int kMaxSuffix = 10000;
constexpr mode_t kFileMode = 0666;  // narrowed by the umask, as for any file the player saves

std::string localStamp(std::time_t start) {
    std::tm local{};
    if (localtime_r(&start, &local) == nullptr) {
        return "session";
    }
    char stamp[64];
    const std::size_t length = std::strftime(stamp, sizeof stamp, kStampFormat, &local);
    return length == 0 ? std::string("session") : std::string(stamp, length);
}

// Opens a new file that nobody else has: O_EXCL makes the name ours even when another session
// picks the same one at the same moment. Returns the descriptor or -errno.
int createExclusive(const std::filesystem::path& path) {
    for (;;) {
        // Read too: a line is taken off the end only after it is seen to be there.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        if (fd >= 0 || errno != EINTR) {
            return fd >= 0 ? fd : -errno;
        }
    }
}

// Whether `text`, whole lines, ends with the whole line `line`: "17\r\n" does not end with "7\r\n".
bool endsWithLine(std::string_view text, std::string_view line) {
    return text.ends_with(line) &&
           (text.size() == line.size() || text[text.size() - line.size() - 1] == '\n');
}

}  // namespace

int JournalSync::fdatasyncFile(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

SessionJournal::SessionJournal(std::filesystem::path folder, std::time_t sessionStart,
                               std::ostream& warnings, JournalSync sync)
    : folder_(std::move(folder)),
      stem_(localStamp(sessionStart)),
      warnings_(warnings),
      sync_(std::move(sync)),
      syncer_([this] { syncLoop(); }) {}

SessionJournal::~SessionJournal() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    syncer_.join();

    // The thread is gone: a last attempt for waiting spins and a last sync, here.
    const std::lock_guard lock(mutex_);
    try {
        if (!pending_.empty() || strayBytes_) {
            writePending();
        }
    } catch (const std::exception&) {
        // Only a failed allocation gets here; the spins written so far stay.
    }
    if (fd_ >= 0) {
        if (unsynced_ || folderUnsynced_) {
            syncError_ = syncRound(fd_, folderUnsynced_);
            ++syncs_;
        }
        reportSyncFailure();
        ::close(fd_);
    }
}

void SessionJournal::append(int number) noexcept {
    if (!isNumber(number)) {
        return;
    }
    std::optional<JournalHealth> change;
    try {
        const std::lock_guard lock(mutex_);
        reportSyncFailure();
        pending_ += spinLogLine(number);
        writePending();
        change = healthChange();
    } catch (const std::exception& error) {
        warnFailure(error);
    }
    tellHealth(change);
}

void SessionJournal::removeLast(int number) noexcept {
    if (!isNumber(number)) {
        return;
    }
    std::optional<JournalHealth> change;
    try {
        const std::lock_guard lock(mutex_);
        reportSyncFailure();
        const std::string line = spinLogLine(number);
        // Waiting lines come after the written ones: the last spin is the last of them.
        if (!pending_.empty()) {
            if (endsWithLine(pending_, line)) {
                pending_.resize(pending_.size() - line.size());
            }
        } else {
            removeWritten(line);
        }
        change = healthChange();
    } catch (const std::exception& error) {
        warnFailure(error);
    }
    tellHealth(change);
}

// Only a failed allocation gets here; the window must go on regardless.
void SessionJournal::warnFailure(const std::exception& error) noexcept {
    try {
        warnings_ << kWarningPrefix << "session journal: " << error.what() << '\n';
    } catch (...) {
    }
}

std::filesystem::path SessionJournal::path() const {
    const std::lock_guard lock(mutex_);
    return path_;
}

std::size_t SessionJournal::syncCount() const {
    const std::lock_guard lock(mutex_);
    return syncs_;
}

bool SessionJournal::openFile() {
    std::error_code folderError;
    std::filesystem::create_directories(folder_, folderError);
    if (folderError) {
        warnOnce(writeWarned_, "cannot make session journal folder ", folder_, folderError.value());
        return false;
    }
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const std::string name =
            stem_ + (suffix == 1 ? std::string() : "-" + std::to_string(suffix)) + kExtension;
        const std::filesystem::path candidate = folder_ / name;
        const int result = createExclusive(candidate);
        if (result >= 0) {
            fd_ = result;
            path_ = candidate;
            folderUnsynced_ = true;
            return true;
        }
        if (result != -EEXIST || suffix == kMaxSuffix) {
            warnOnce(writeWarned_, "cannot write session journal ", candidate, -result);
            return false;
        }
    }
    return false;
}

void SessionJournal::removeWritten(const std::string& line) {
    if (fd_ < 0 || written_ < line.size()) {
        return;
    }
    // The line and the end of the one before it, which tells "7\r\n" from the end of "17\r\n".
    const std::size_t from = written_ - line.size() - (written_ > line.size() ? 1 : 0);
    std::string tail(written_ - from, '\0');
    std::size_t done = 0;
    while (done < tail.size()) {
        const ssize_t count =
            ::pread(fd_, tail.data() + done, tail.size() - done, static_cast<off_t>(from + done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count < 0) {
                warnOnce(writeWarned_, "cannot read session journal ", path_, errno);
            }
            return;  // the file is not as written: nothing is taken off
        }
        done += static_cast<std::size_t>(count);
    }
    if (!endsWithLine(tail, line)) {
        return;
    }
    written_ -= line.size();
    strayBytes_ = true;
    if (const int error = cutStrayBytes(); error != 0) {
        warnOnce(writeWarned_, "cannot write session journal ", path_, error);
        return;
    }
    writeWarned_ = false;
    unsynced_ = true;
    wake_.notify_one();
}

int SessionJournal::cutStrayBytes() {
    while (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    strayBytes_ = false;
    return 0;
}

// Spins whose write fails stay pending and go out, in order, with the next spin that can be
// written: once the fault is gone the journal holds the whole session again, at the cost of a
// few bytes of memory per spin while it lasts.
void SessionJournal::writePending() {
    if (fd_ < 0 && !openFile()) {
        return;
    }
    std::size_t done = 0;
    int error = 0;
    while (done < pending_.size()) {
        const ssize_t count = ::pwrite(fd_, pending_.data() + done, pending_.size() - done,
                                       static_cast<off_t>(written_ + done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            error = count < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(count);
    }

    // A full disk can take part of a line: keep the whole lines and cut the rest off, so that a
    // line in the file is whole or absent. Should the cut fail, the next write starts at the
    // same place and cuts again whatever it does not cover.
    std::size_t whole = done;
    if (done < pending_.size()) {
        const std::size_t lastEnd =
            done == 0 ? std::string::npos : pending_.rfind(kSpinLogLineEnd.back(), done - 1);
        whole = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        strayBytes_ = strayBytes_ || whole < done;
    }
    written_ += whole;
    pending_.erase(0, whole);
    bool cut = false;
    if (strayBytes_) {
        const int cutError = cutStrayBytes();
        cut = cutError == 0;
        error = error != 0 ? error : cutError;
    }
    if (whole > 0 || cut) {
        unsynced_ = true;
        wake_.notify_one();
    }

    if (error != 0) {
        warnOnce(writeWarned_, "cannot write session journal ", path_, error);
    } else {
        writeWarned_ = false;
    }
}

void SessionJournal::warnOnce(bool& warned, const std::string& what,
                              const std::filesystem::path& where, int error) noexcept {
    if (warned) {
        return;
    }
    warned = true;
    try {
        lastWarning_ = what + where.native() + ": " + std::strerror(error);
        warnings_ << kWarningPrefix << lastWarning_ << '\n';
    } catch (...) {
        // A warning that cannot be shown must not stop the session.
    }
}

std::optional<JournalHealth> SessionJournal::healthChange() {
    const bool keeping = !writeWarned_ && !syncWarned_;
    if (keeping == health_.keeping) {
        return std::nullopt;
    }
    health_ = {keeping, keeping ? std::string() : lastWarning_};
    return health_;
}

void SessionJournal::tellHealth(const std::optional<JournalHealth>& change) const noexcept {
    if (!change || !healthListener_) {
        return;
    }
    try {
        healthListener_(*change);
    } catch (...) {
        // The listener's fault must not stop the session either.
    }
}

JournalHealth SessionJournal::health() const {
    const std::lock_guard lock(mutex_);
    return health_;
}

void SessionJournal::setHealthListener(std::function<void(const JournalHealth&)> listener) {
    const std::lock_guard lock(mutex_);
    healthListener_ = std::move(listener);
}

// The background thread only records a failed sync: the warnings stream belongs to the
// caller's thread, where the next spin reports it.
void SessionJournal::reportSyncFailure() noexcept {
    if (syncError_ == 0) {
        syncWarned_ = false;
        return;
    }
    warnOnce(syncWarned_, "cannot sync session journal ", path_, syncError_);
}

int SessionJournal::syncRound(int fd, bool folderToo) const {
    const int fileError = sync_.dataSync(fd);
    if (!folderToo) {
        return fileError;
    }
    // A new file survives a power cut only once its folder's entry for it is on the disk too.
    int folderError = 0;
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        folderError = errno;
    } else {
        folderError = sync_.dataSync(folder);
        ::close(folder);
    }
    return fileError != 0 ? fileError : folderError;
}

void SessionJournal::syncLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || unsynced_; });
        if (stopping_) {
            return;
        }
        // Writes from here on need another sync. The lock is not held during the sync, so an
        // append never waits for the disk.
        unsynced_ = false;
        const bool folderToo = std::exchange(folderUnsynced_, false);
        const int fd = fd_;
        lock.unlock();
        const int error = syncRound(fd, folderToo);
        lock.lock();
        if (error != 0 && folderToo) {
            folderUnsynced_ = true;  // tried again with the next round
        }
        syncError_ = error;
        ++syncs_;
        wake_.wait_for(lock, sync_.minInterval, [this] { return stopping_; });
    }
}

}  // namespace kelvash
