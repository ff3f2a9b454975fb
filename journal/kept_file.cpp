#include "kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace kelvash {

namespace {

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

// As for a folder: exactly the file's mode, whatever the umask took away.
void makePrivate(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && (status.st_mode & 07777) != kKeptFileMode) {
        ::fchmod(fd, static_cast<mode_t>(kKeptFileMode));
    }
}

// Writes all of `bytes` at `offset`; 0, or an errno (ENOSPC for a write that takes nothing).
int writeAllAt(int fd, std::string_view bytes, std::size_t offset, std::size_t& done) {
    done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : ENOSPC;
        }
        done += static_cast<std::size_t>(count);
    }
    return 0;
}

int truncateTo(int fd, std::size_t size) {
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Opens a new file that nobody else has: O_EXCL makes the name ours even when another session
// picks the same one at the same moment. Returns the descriptor or -errno.
int createExclusive(const std::filesystem::path& path) {
    for (;;) {
        // Read too: a line is taken off the end only after it is seen to be there.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                              static_cast<mode_t>(kKeptFileMode));
        if (fd >= 0) {
            makePrivate(fd);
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

int KeptFileSync::fdatasyncFile(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

KeptFile::KeptFile(std::filesystem::path folder, Names names, std::string what, std::string header,
                   std::ostream& warnings, KeptFileSync sync)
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
    for (const int fd : retired_) {
        ::close(fd);
    }
    retired_.clear();
    closed_ = true;
}

void KeptFile::append(std::string_view line) noexcept {
    if (!isLine(line)) {
        return;
    }
    change([&] {
        pending_ += line;
        writePending();
    });
}

void KeptFile::removeLast(std::string_view line) noexcept {
    if (!isLine(line)) {
        return;
    }
    change([&] {
        // Waiting lines come after the written ones: the last line is the last of them. The
        // header, while it waits, is no line to take off.
        if (pending_.empty()) {
            removeWritten(line);
            return;
        }
        const std::size_t header =
            fd_ >= 0 && content_.size() < header_.size() ? header_.size() - content_.size() : 0;
        if (pending_.size() >= header + line.size() && endsWithLine(pending_, line)) {
            pending_.resize(pending_.size() - line.size());
        } else {
            warnNotLast(line);
        }
    });
}

void KeptFile::keepAtName() noexcept {
    change([&] {
        if (hasLines()) {
            writePending();
        }
    });
}

// One change to the file under the lock, with the faults reported and the health told after
// it, outside the lock.
void KeptFile::change(const std::function<void()>& body) noexcept {
    std::optional<KeptFileHealth> health;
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
    return fd_ >= 0 && hasLines() ? path_ : std::filesystem::path();
}

std::size_t KeptFile::syncCount() const {
    const std::lock_guard lock(mutex_);
    return syncs_;
}

// Once the file is made, its header is in content_ or, while it waits, at the head of pending_.
bool KeptFile::hasLines() const {
    return content_.size() + pending_.size() > (fd_ >= 0 ? header_.size() : 0);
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

int KeptFile::standAtName() {
    struct stat open {};
    struct stat named {};
    if (::fstat(fd_, &open) != 0) {
        return errno;
    }
    // lstat: a link planted at the name is not the file.
    if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == open.st_dev &&
        named.st_ino == open.st_ino) {
        const auto size = static_cast<std::size_t>(open.st_size);
        if (size == content_.size() || (strayBytes_ && size > content_.size())) {
            return 0;
        }
        const int error = rewriteInPlace();
        if (error == 0) {
            tell(what_ + " " + path_.native() + " was changed; its lines were written back");
        }
        return error;
    }
    const int error = moveToName();
    // Not when the file was removed for holding no line: a line coming again makes it anew.
    if (error == 0 && content_.size() > header_.size()) {
        tell(what_ + " " + path_.native() +
             " was removed or replaced; its lines were written back");
    }
    return error;
}

int KeptFile::rewriteInPlace() {
    std::size_t done = 0;
    int error = writeAllAt(fd_, content_, 0, done);
    if (error == 0) {
        error = truncateTo(fd_, content_.size());
    }
    strayBytes_ = error != 0;  // the next write tries again
    unsynced_ = true;
    wake_.notify_one();
    return error;
}

// In a new file first, so that the name holds either what was there or every line: the rename
// is the one step that changes it.
int KeptFile::moveToName() {
    std::string temporary =
        (path_.parent_path() / ("." + path_.filename().native() + ".XXXXXX")).native();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    makePrivate(fd);
    std::size_t done = 0;
    int error = writeAllAt(fd, content_, 0, done);
    if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return error;
    }
    retire(fd_);
    fd_ = fd;
    strayBytes_ = false;
    unsynced_ = true;
    folderUnsynced_ = true;
    wake_.notify_one();
    return 0;
}

void KeptFile::retire(int fd) {
    if (fd == syncingFd_) {
        retired_.push_back(fd);
    } else {
        ::close(fd);
    }
}

void KeptFile::removeWritten(std::string_view line) {
    if (content_.size() < header_.size() + line.size() || !endsWithLine(content_, line)) {
        warnNotLast(line);
        return;
    }
    // Put back at the name before the cut, so that the cut is made in the file the name names.
    const int standing = standAtName();
    content_.resize(content_.size() - line.size());
    strayBytes_ = true;
    if (standing != 0) {
        warnOnce(writeWarned_, "cannot write " + what_ + " ", path_, standing);
        return;
    }
    if (const int error = cutStrayBytes(); error != 0) {
        warnOnce(writeWarned_, "cannot write " + what_ + " ", path_, error);
        return;
    }
    // A file without lines is no file: a session whose every spin was taken back leaves none.
    // Should a line come again, the file is put back at its name.
    if (!hasLines() && ::unlink(path_.c_str()) == 0) {
        folderUnsynced_ = true;
    }
    writeWarned_ = false;
    unsynced_ = true;
    wake_.notify_one();
}

int KeptFile::cutStrayBytes() {
    if (const int error = truncateTo(fd_, content_.size()); error != 0) {
        return error;
    }
    strayBytes_ = false;
    return 0;
}

// Lines whose write fails stay pending and go out, in order, with the next line that can be
// written: once the fault is gone the file holds the whole session again, at the cost of a few
// bytes of memory per line while it lasts.
void KeptFile::writePending() {
    if (fd_ < 0) {
        if (!openFile()) {
            return;
        }
    } else if (const int error = standAtName(); error != 0) {
        warnOnce(writeWarned_, "cannot write " + what_ + " ", path_, error);
        return;
    }
    std::size_t done = 0;
    int error = writeAllAt(fd_, pending_, content_.size(), done);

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
    content_.append(pending_, 0, whole);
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
    try {
        warnOnce(warned, what + where.native() + ": " + std::strerror(error));
    } catch (...) {
        // A warning that cannot be shown must not stop the session.
    }
}

void KeptFile::warnOnce(bool& warned, const std::string& warning) noexcept {
    if (warned) {
        return;
    }
    warned = true;
    try {
        lastWarning_ = warning;
        warnings_ << kWarningPrefix << lastWarning_ << '\n';
    } catch (...) {
        // A warning that cannot be shown must not stop the session.
    }
}

// The caller and the file disagree on what was written last: the file keeps its lines, and the
// player must know it does not hold exactly the session.
void KeptFile::warnNotLast(std::string_view line) noexcept {
    try {
        std::string shown(line.substr(0, line.size() - 1));
        if (shown.ends_with('\r')) {
            shown.pop_back();
        }
        warnOnce(writeWarned_, "cannot take \"" + shown + "\" off the end of " + what_ +
                                   (path_.empty() ? std::string() : " " + path_.native()) +
                                   ": it is not the last line");
    } catch (...) {
    }
}

// What the file did by itself, for whoever reads the warnings: no fault, nothing is lost.
void KeptFile::tell(const std::string& note) noexcept {
    try {
        warnings_ << kWarningPrefix << note << '\n';
    } catch (...) {
    }
}

std::optional<KeptFileHealth> KeptFile::healthChange() {
    const bool keeping = !writeWarned_ && !syncWarned_;
    if (keeping == health_.keeping) {
        return std::nullopt;
    }
    health_.keeping = keeping;
    health_.problem = keeping ? std::string() : lastWarning_;
    return health_;
}

void KeptFile::tellHealth(const std::optional<KeptFileHealth>& change) const noexcept {
    if (!change || !healthListener_) {
        return;
    }
    try {
        healthListener_(*change);
    } catch (...) {
        // The listener's fault must not stop the session either.
    }
}

KeptFileHealth KeptFile::health() const {
    const std::lock_guard lock(mutex_);
    return health_;
}

void KeptFile::setHealthListener(std::function<void(const KeptFileHealth&)> listener) {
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
        const int fd = syncingFd_ = fd_;
        lock.unlock();
        const int error = syncRound(fd, folderToo);
        lock.lock();
        syncingFd_ = -1;
        for (const int retired : retired_) {
            ::close(retired);
        }
        retired_.clear();
        if (error != 0 && folderToo) {
            folderUnsynced_ = true;  // tried again with the next round
        }
        syncError_ = error;
        ++syncs_;
        wake_.wait_for(lock, sync_.minInterval, [this] { return stopping_; });
    }
}

}  // namespace kelvash
