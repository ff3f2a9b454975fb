#pragma once
// Reads the session record the window keeps beside each journal: the bets as it showed them,
// how the spins judged them, what the player staked and at which table (its format is the
// writer's, session_record_line.h; a record of an earlier version has no stake or table). It takes
// a file as an editor may leave it, as the spin readers do (a UTF-8 byte order mark, LF alone,
// blanks around a field, empty lines at the end), and refuses anything else with the file and
// line through LogError, a result that the spin's number cannot give its bet included.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "played_spin.h"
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
    // The chips staked on the lit bet and the bankroll after the spin; none while the player
    // kept no money, and in a record of an earlier version.
    std::optional<Stake> stake;
    friend bool operator==(const AsPlayedSpin&, const AsPlayedSpin&) = default;
};

// A whole record: its rows and the table it was played at, the last that a row names ("" when
// none does).
struct AsPlayedRecord {
    std::vector<AsPlayedSpin> rows;
    std::string table;
    // Whether any row carries a stake.
    bool staked() const;
    friend bool operator==(const AsPlayedRecord&, const AsPlayedRecord&) = default;
};

// Told of each row as it is read, with the table it names ("" for none); the text is gone once
// the call returns.
using AsPlayedRowSink = std::function<void(const AsPlayedSpin& row, std::string_view table)>;

// Reads `input` as readAsPlayed does, keeping nothing: each row goes to `sink` as soon as it is
// read, so that a record of any length takes the memory of one row.
void streamAsPlayed(TextSource& input, const AsPlayedRowSink& sink);

// The record in `input`, read as readAsPlayed reads it.
AsPlayedRecord readAsPlayedRecord(TextSource& input);
AsPlayedRecord parseAsPlayedRecord(std::string_view text, std::string_view name);
AsPlayedRecord readAsPlayedRecord(const std::string& path);

// The rows of `input` in file order, read as they come: a bad line is refused as soon as it is
// read, and nothing but the rows is kept. A record holds its header line and a row a spin, each
// row's result agreeing with its number and bet; a stake and a bankroll come together, whole
// chips, and no stake is more than the bankroll held before the spin settled it (what an
// even-money bet won pays, and what it lost costs). Throws LogError named after the input,
// "NAME:1: not a session record: ..." when the header is not there.
std::vector<AsPlayedSpin> readAsPlayed(TextSource& input);

// The rows of `text`; `name` only labels the messages.
std::vector<AsPlayedSpin> parseAsPlayed(std::string_view text, std::string_view name);

// The rows of the file at `path`, labelled by `path`. Throws LogError, also when the file is
// missing, unreadable or a directory.
std::vector<AsPlayedSpin> readAsPlayed(const std::string& path);

// The rows as the engine keeps the spins as played, so that a past session shows as the current
// one does: each click's local time as written, kept as a UTC time with no offset.
std::vector<PlayedSpin> playedSpinsOf(std::span<const AsPlayedSpin> rows);

// Whether `text` starts with a session record's header (after a byte order mark, with blanks
// around its fields if any), so that a front can tell a record from a spin log or list.
bool isAsPlayedRecord(std::string_view text);

// The same for `input`, from its first line read ahead: nothing is taken, so that the input is
// then read as whatever it was given as. Throws LogError when reading fails.
bool isAsPlayedRecord(TextSource& input);

}  // namespace kelvash
