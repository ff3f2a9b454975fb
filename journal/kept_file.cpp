#include "kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace kelvash {

namespace {

constexpr char kWarningPrefix[] = "kelvash: ";
constexpr char kLineEnd = '\n';

bool isFolder(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes one folder, private; 0, or an errno (ENOENT when the folder above it is missing). One
// that is there already is left as it is: its owner chose who may look in.
int makeFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), static_cast<mode_t>(kKeptFolderMode)) == 0) {
        // The umask can only have taken rights away; a folder made that narrow would refuse
        // the file, so it gets exactly its mode. Should that fail, it is narrower still.
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0 && (status.st_mode & 07777) != kKeptFolderMode) {
            ::chmod(folder.c_str(), static_cast<mode_t>(kKeptFolderMode));
        }
        return 0;
    }
    if (errno != EEXIST) {
        return errno;
    }
    return isFolder(folder) ? 0 : ENOTDIR;
}

// Makes `folder` with the missing folders above it; 0 or an errno.
int makeFolders(const std::filesystem::path& folder) {
    const int error = makeFolder(folder);
    const std::filesystem::path parent = folder.parent_path();
    if (error != ENOENT || parent.empty() || parent == folder) {
        return error;
    }
    const int parentError = makeFolders(parent);
    return parentError != 0 ? parentError : makeFolder(folder);
}

// Opens a new file that nobody else has: O_EXCL makes the name ours even when another session
// picks the same one at the same moment. Returns the descriptor or -errno.
int createExclusive(const std::filesystem::path& path) {
    for (;;) {
        // Read too: a line is taken off the end only after it is seen to be there.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                              static_cast<mode_t>(kKeptFileMode));
        if (fd >= 0) {
            // As for a folder: exactly its mode, whatever the umask took away.
            struct stat status {};
            if (::fstat(fd, &status) == 0 && (status.st_mode & 07777) != kKeptFileMode) {
                ::fchmod(fd, static_cast<mode_t>(kKeptFileMode));
            }
            return fd;
        }
        if (errno != EINTR) {
            return -errno;
        }
    }
}

// Whether `text`, whole lines, ends with the whole line `line`: "17\r\n" does not end with "7\r\n".
bool endsWithLine(std::string_view text, std::string_view line) {
    return text.ends_with(line) &&
           (text.size() == line.size() || text[text.size() - line.size() - 1] == kLineEnd);
}

// One line: something, then its end, and no other end inside.
bool isLine(std::string_view line) {
    return !line.empty() && line.find(kLineEnd) == line.size() - 1;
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

KeptFile::KeptFile(std::filesystem::path folder, Names names, std::string what, std::string header,
                   std::ostream& warnings, JournalSync sync)
    : folder_(std::move(folder)),
      names_(std::move(names)),
      what_(std::move(what)),
      header_(std::move(header)),
      warnings_(warnings),
      sync_(std::move(sync)),
      syncer_([this] { syncLoop(); }) {}

KeptFile::~KeptFile() {
    close();
}

void KeptFile::close() noexcept {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    wake_.notify_all();
    syncer_.join();

    // The thread is gone: a last attempt for waiting lines and a last sync, here.
    const std::lock_guard lock(mutex_);
    try {
        if (!pending_.empty() || strayBytes_) {
            writePending();
        }
    } catch (const std::exception&) {
        // Only a failed allocation gets here; the lines written so far stay.
    }
    if (fd_ >= 0) {
        if (unsynced_ || folderUnsynced_) {
            syncError_ = syncRound(fd_, folderUnsynced_);
            ++syncs_;
        }
        reportSyncFailure();
        ::close(fd_);
    }
    closed_ = true;
}

void KeptFile::append(std::string_view line) noexcept {
    change(line, [&] {
        pending_ += line;
        writePending();
    });
}

void KeptFile::removeLast(std::string_view line) noexcept {
    change(line, [&] {
        // Waiting lines come after the written ones: the last line is the last of them. The
        // header, while it waits, is no line to take off.
        if (!pending_.empty()) {
            const std::size_t header =
                fd_ >= 0 && written_ < header_.size() ? header_.size() - written_ : 0;
            if (pending_.size() >= header + line.size() && endsWithLine(pending_, line)) {
                pending_.resize(pending_.size() - line.size());
            }
        } else {
            removeWritten(line);
        }
    });
}

// One change to the file under the lock, with the faults reported and the health told after
// it, outside the lock.
void KeptFile::change(std::string_view line, const std::function<void()>& body) noexcept {
    if (!isLine(line)) {
        return;
    }
    std::optional<JournalHealth> health;
    try {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            return;
        }
        reportSyncFailure();
        body();
        health = healthChange();
    } catch (const std::exception& error) {
        warnFailure(error);
    }
    tellHealth(health);
}

// Only a failed allocation gets here; the window must go on regardless.
void KeptFile::warnFailure(const std::exception& error) noexcept {
    try {
        warnings_ << kWarningPrefix << what_ << ": " << error.what() << '\n';
    } catch (...) {
    }
}

std::filesystem::path KeptFile::path() const {
    const std::lock_guard lock(mutex_);
    return path_;
}

std::size_t KeptFile::syncCount() const {
    const std::lock_guard lock(mutex_);
    return syncs_;
}

bool KeptFile::openFile() {
    std::optional<std::string> name = names_(1);
    if (!name) {
        return false;  // nothing to name it after yet: its lines wait, and it is no fault
    }
    if (const int error = makeFolders(folder_); error != 0) {
        warnOnce(writeWarned_, "cannot make " + what_ + " folder ", folder_, error);
        return false;
    }
    std::filesystem::path candidate;
    for (int attempt = 1; name; name = names_(++attempt)) {
        candidate = folder_ / *name;
        const int result = createExclusive(candidate);
        if (result >= 0) {
            fd_ = result;
            path_ = candidate;
            folderUnsynced_ = true;
            pending_.insert(0, header_);
            return true;
        }
        if (result != -EEXIST) {
            warnOnce(writeWarned_, "cannot write " + what_ + " ", candidate, -result);
            return false;
        }
    }
    // Every name it may take is taken: another file is never written over.
    warnOnce(writeWarned_, "cannot write " + what_ + " ", candidate, EEXIST);
    return false;
}

void KeptFile::removeWritten(std::string_view line) {
    if (fd_ < 0 || written_ < header_.size() + line.size()) {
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
                warnOnce(writeWarned_, "cannot read " + what_ + " ", path_, errno);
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
        warnOnce(writeWarned_, "cannot write " + what_ + " ", path_, error);
        return;
    }
    writeWarned_ = false;
    unsynced_ = true;
    wake_.notify_one();
}

int KeptFile::cutStrayBytes() {
    while (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    strayBytes_ = false;
    return 0;
}

// Lines whose write fails stay pending and go out, in order, with the next line that can be
// written: once the fault is gone the file holds the whole session again, at the cost of a few
// bytes of memory per line while it lasts.
void KeptFile::writePending() {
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
            done == 0 ? std::string::npos : pending_.rfind(kLineEnd, done - 1);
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
        warnOnce(writeWarned_, "cannot write " + what_ + " ", path_, error);
    } else {
        writeWarned_ = false;
    }
}

void KeptFile::warnOnce(bool& warned, const std::string& what, const std::filesystem::path& where,
                        int error) noexcept {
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

std::optional<JournalHealth> KeptFile::healthChange() {
    const bool keeping = !writeWarned_ && !syncWarned_;
    if (keeping == health_.keeping) {
        return std::nullopt;
    }
    health_ = {keeping, keeping ? std::string() : lastWarning_};
    return health_;
}

void KeptFile::tellHealth(const std::optional<JournalHealth>& change) const noexcept {
    if (!change || !healthListener_) {
        return;
    }
    try {
        healthListener_(*change);
    } catch (...) {
        // The listener's fault must not stop the session either.
    }
}

JournalHealth KeptFile::health() const {
    const std::lock_guard lock(mutex_);
    return health_;
}

void KeptFile::setHealthListener(std::function<void(const JournalHealth&)> listener) {
    const std::lock_guard lock(mutex_);
    healthListener_ = std::move(listener);
}

// The background thread only records a failed sync: the warnings stream belongs to the
// caller's thread, where the next line reports it.
void KeptFile::reportSyncFailure() noexcept {
    if (syncError_ == 0) {
        syncWarned_ = false;
        return;
    }
    warnOnce(syncWarned_, "cannot sync " + what_ + " ", path_, syncError_);
}

int KeptFile::syncRound(int fd, bool folderToo) const {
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

void KeptFile::syncLoop() {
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
