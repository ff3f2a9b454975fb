#pragma once
// A fresh folder for one test, removed with everything in it, and the files a test puts there.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace kelvash::test {

class ScratchFolder {
  public:
    // Throws std::runtime_error when there is none, which ends the test as failed before it
    // writes anywhere else.
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvash_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no scratch folder: " + std::string(std::strerror(errno)));
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& root() const { return path_; }

    // Writes `text` to `name` as it is and returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    // A log of `numbers`, each line ending in CR LF as the window saves it.
    std::string log(const std::string& name, const std::vector<int>& numbers) const {
        std::string text;
        for (const int n : numbers) {
            text += std::to_string(n) + "\r\n";
        }
        return write(name, text);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace kelvash::test
