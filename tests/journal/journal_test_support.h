#pragma once
// What the tests of the session's files share beside the scratch folder: a time zone and a umask
// set for a while, a file's bytes, a folder's names, waiting for the background thread, the
// faults a journal meets (a folder that cannot be made, a folder at a file's name, a full disk),
// and a process killed in the middle of a session.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "file_size_cap.h"
#include "scratch_folder.h"

namespace kelvash::test {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Long enough for any condition below on a loaded machine; reached only when a test fails.
inline constexpr auto kPatience = std::chrono::seconds(20);

// Sets the local time zone while it lives; journals take their name from local time.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> old_;
};

// Sets the process's umask while it lives.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

// The permission bits of a file or folder, 0 when there is none.
inline unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777u : 0u;
}

inline std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void writeRaw(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

// The names in a folder, sorted; empty when there is no such folder.
inline Names entries(const fs::path& folder) {
    Names names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// ---- faults the journal meets ----

// A sessions folder that cannot be made: a regular file stands where the folder above it should
// be, which stops root too, unlike permission bits. Once it is taken away, the folder can be made.
class UnmakeableFolder {
  public:
    explicit UnmakeableFolder(const fs::path& under, const std::string& blocker = "share")
        : blocker_(under / blocker), path_(blocker_ / "sessions") {
        writeRaw(blocker_, "not a folder");
    }

    // The folder the journal is given.
    const fs::path& path() const { return path_; }
    // What the journal says of it, to the player and, as one line, in its warnings.
    std::string problem() const {
        return "cannot make session journal folder " + path_.string() + ": Not a directory";
    }
    std::string warning() const { return "kelvash: " + problem() + "\n"; }
    // Lets the folder be made.
    void takeAway() const { fs::remove(blocker_); }

  private:
    fs::path blocker_;
    fs::path path_;
};

// A folder put at a kept file's name: no file can be put back there until it is gone.
inline void putFolderAt(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

// A folder with exactly `mode`, whatever the umask.
inline testing::AssertionResult makeFolder(const fs::path& folder, mode_t mode) {
    if (::mkdir(folder.c_str(), 0700) != 0 || ::chmod(folder.c_str(), mode) != 0) {
        return testing::AssertionFailure()
               << "cannot make " << folder << ": " << std::strerror(errno);
    }
    return testing::AssertionSuccess();
}

// What the journal warns when a full disk stops a line going into `file`, its journal or its
// record.
inline std::string fullDiskWarning(const fs::path& file, bool record) {
    return "kelvash: cannot write session " + std::string(record ? "record " : "journal ") +
           file.string() + ": File too large\n";
}

// Runs `session` in a child process killed with SIGKILL the moment it returns: no destructor
// runs, the files are left as a crash leaves them. Success when the child died of that kill.
inline testing::AssertionResult killedAfter(const std::function<void()>& session) {
    const pid_t child = ::fork();
    if (child == -1) {
        return testing::AssertionFailure() << "cannot fork";
    }
    if (child == 0) {
        session();
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return testing::AssertionFailure() << "cannot wait for the child";
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        return testing::AssertionFailure() << "the child ended otherwise: status " << status;
    }
    return testing::AssertionSuccess();
}

}  // namespace kelvash::test
