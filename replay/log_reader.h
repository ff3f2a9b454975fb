#pragma once
// Reads the spin log the window saves: one number 0..36 per line in plain decimal digits, each
// line ending in CR LF. LF alone is accepted too, and so is a last line without an end; anything
// else is refused with the file and line, so that a replay never runs on a log it misread.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvash {

// A log that cannot be read or is not a spin log. what() is the whole message, ready to print:
// "FILE:LINE: what is wrong" for a bad line, "FILE: reason" for a file that cannot be read.
// Quoted text from the log is escaped and cut short, so it never reaches a terminal raw.
class LogError : public std::runtime_error {
  public:
    LogError(const std::string& message, std::size_t line)
        : std::runtime_error(message), line_(line) {}
    // The 1-based line at fault; 0 when the file itself could not be read.
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

// The spins of `text`, oldest first, one byte (0..36) each; `name` only labels the messages.
// An empty text is a log of no spins. Throws LogError.
std::vector<std::uint8_t> parseLog(std::string_view text, std::string_view name);

// The spins of the file at `path`, labelled by `path`. Throws LogError, also when the file is
// missing, unreadable or a directory.
std::vector<std::uint8_t> readLog(const std::string& path);

// `bytes` as a double-quoted, printable ASCII string: quotes, backslashes and any byte outside
// 0x20..0x7E escaped (\r, \n, \t, others as \xHH), cut after `limit` bytes with "..." and the
// length.
std::string quoteForMessage(std::string_view bytes, std::size_t limit = 24);

}  // namespace kelvash
