#pragma once
// What the tests of the session's files share beside the scratch folder: a time zone and a umask
// set for a while, a file's bytes, a folder's names, waiting for the background thread, and a
// process killed in the middle of a session.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
