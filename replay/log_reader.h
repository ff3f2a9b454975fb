#pragma once
// Reads spins from a player's files in two formats. A spin log, as the window saves it: one
// number 0..36 per line in plain decimal digits, each line ending in CR LF (of which a crash
// may leave the CR alone at the file's end). A spin list, as a
// casino's history panel shows it: numbers separated by commas, blanks or line ends. Both take
// a file as an editor may leave it (a UTF-8 byte order mark, LF alone, blanks, empty lines at
// the end); anything else is refused with the file and line, so that a replay never runs on
// spins it misread.
//
// A list refuses two commas with no number between (a number left out) and a comma before the
// first number (a list cut at its start), and takes one comma after the last number, the way
// panels are often copied. Numbers in either format are plain digits without a sign or a
// leading zero: "07" is refused rather than guessed at, as the window never writes one.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvash {

// A file of spins (or a session record) that cannot be read or is not what it should be.
// what() is the whole message, ready to print: "FILE:LINE: what is wrong" for a bad line,
// "FILE: reason" for a file that cannot be read. Quoted text from the file is escaped and cut
// short, so it never reaches a terminal raw.
class LogError : public std::runtime_error {
  public:
    LogError(const std::string& message, std::size_t line)
        : std::runtime_error(message), line_(line) {}
    // The 1-based line at fault; 0 when the file itself could not be read.
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

enum class SpinFormat { Log, List };

// How to read a file of spins. Files written newest first (as panels list them) are turned
// around, each on its own, so that the spins come out oldest first all the same.
struct SpinReading {
    SpinFormat format = SpinFormat::Log;
    bool newestFirst = false;
};

class TextSource;

// The spins of `input`, oldest first, one byte (0..36) each, read as they come: a bad line is
// refused as soon as it is read, and nothing but the spins is kept. An input of nothing but
// blanks and line ends holds no spins. Throws LogError, named after the input.
std::vector<std::uint8_t> readSpins(TextSource& input, SpinReading reading = {});

// Whether the first line of `input` (after a byte order mark) looks like a spin list of numbers
// and commas, "17, 4, 32": digits, commas and blanks only, a number and a comma at least, as a
// spin log's never has. Read ahead: nothing is taken, so that the input is then read as whatever
// it was given as. Throws LogError when reading fails.
bool looksCommaSeparated(TextSource& input);

// The spins of `text`; `name` only labels the messages.
std::vector<std::uint8_t> parseSpins(std::string_view text, std::string_view name,
                                     SpinReading reading = {});

// The spins of the file at `path`, labelled by `path`. Throws LogError, also when the file is
// missing, unreadable or a directory.
std::vector<std::uint8_t> readSpins(const std::string& path, SpinReading reading = {});

// A spin log, oldest first: parseSpins and readSpins with the default reading.
std::vector<std::uint8_t> parseLog(std::string_view text, std::string_view name);
std::vector<std::uint8_t> readLog(const std::string& path);

// How many bytes of a line a message quotes.
inline constexpr std::size_t kQuotedBytes = 24;

// `bytes` as a double-quoted, printable ASCII string: quotes, backslashes and any byte outside
// 0x20..0x7E escaped (\r, \n, \t, others as \xHH), cut after `limit` bytes with "..." and the
// length.
std::string quoteForMessage(std::string_view bytes, std::size_t limit = kQuotedBytes);

// The same for `start`, the start of a text of more than `size` bytes, too long to read whole:
// cut with "..." and "more than" that size.
std::string quoteStartOf(std::string_view start, std::size_t size,
                         std::size_t limit = kQuotedBytes);

}  // namespace kelvash
