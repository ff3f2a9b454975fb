#pragma once
// Reads the session record the window keeps beside each journal: the bets as it showed them
// and how the spins judged them (its format is the writer's, session_record_line.h). It takes a
// file as an editor may leave it, as the spin readers do (a UTF-8 byte order mark, LF alone,
// blanks around a field, empty lines at the end), and refuses anything else with the file and
// line through LogError, a result that the spin's number cannot give its bet included.

#include <algorithm>
#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roulette.h"

namespace kelvash {

class TextSource;

// A click's local time as the record writes it, "YYYY-MM-DD HH:MM:SS", kept in its own bytes so
// that a row costs little more than the spin it holds.
class RecordTime {
  public:
    static constexpr std::string_view kShape = "0000-00-00 00:00:00";  // 0 for a digit
    static constexpr std::size_t kSize = kShape.size();

    RecordTime() = default;
    // A time written out in the code, as a table of rows does.
    constexpr RecordTime(const char (&text)[kSize + 1]) { std::copy_n(text, kSize, text_.begin()); }
    // The first kSize bytes of `text`, which has at least as many.
    static RecordTime of(std::string_view text);

    std::string_view text() const { return {text_.data(), kSize}; }
    friend bool operator==(const RecordTime&, const RecordTime&) = default;

  private:
    std::array<char, kSize> text_{};
};

std::ostream& operator<<(std::ostream& out, const RecordTime& time);

// One row of the record: one spin as it was played.
struct AsPlayedSpin {
    RecordTime time;  // the click's local time
    int number = 0;
    BetCode bet = kNoBet;     // the bet lit when the spin was clicked; kNoBet for none
    std::optional<bool> won;  // whether the spin won that bet, when it judged it
    friend bool operator==(const AsPlayedSpin&, const AsPlayedSpin&) = default;
};

// The rows of `input` in file order, read as they come: a bad line is refused as soon as it is
// read, and nothing but the rows is kept. A record holds its header line and a row a spin, each
// row's result agreeing with its number and bet. Throws LogError named after the input,
// "NAME:1: not a session record: ..." when the header is not there.
std::vector<AsPlayedSpin> readAsPlayed(TextSource& input);

// The rows of `text`; `name` only labels the messages.
std::vector<AsPlayedSpin> parseAsPlayed(std::string_view text, std::string_view name);

// The rows of the file at `path`, labelled by `path`. Throws LogError, also when the file is
// missing, unreadable or a directory.
std::vector<AsPlayedSpin> readAsPlayed(const std::string& path);

// Whether `text` starts with a session record's header (after a byte order mark, with blanks
// around its fields if any), so that a front can tell a record from a spin log or list.
bool isAsPlayedRecord(std::string_view text);

// The same for `input`, from its first line read ahead: nothing is taken, so that the input is
// then read as whatever it was given as. Throws LogError when reading fails.
bool isAsPlayedRecord(TextSource& input);

}  // namespace kelvash
