// libFuzzer target for the readers of spin logs, spin lists and session records: each input is
// read in all three ways, whole and as a pipe hands it over in small pieces, which must give the
// same. A refused input must say so with a LogError whose message is short printable ASCII. An
// accepted one must hold only what its format allows, as many spins or rows as its text shows
// when counted naively, rows whose results the wheel can give, and read back the same once
// written out as the window (or a panel) writes it, also with its last line end cut between CR
// and LF by a crash. Anything else (another exception, a crash, a sanitizer report, a broken
// promise) is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "as_played.h"
#include "log_reader.h"
#include "roulette.h"
#include "session_record_line.h"
#include "table_name.h"
#include "text_lines.h"

namespace {

using Spins = std::vector<std::uint8_t>;

void require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

void checkMessage(const kelvash::LogError& error) {
    const std::string_view message = error.what();
    // The name, a line number, quoted text cut to 48 bytes of at most 4 characters each, and
    // the longest explanation stay well below this.
    require(message.size() < 400);
    for (const char c : message) {
        require(c >= 0x20 && c <= 0x7E);
    }
    require(message.substr(0, 5) == "fuzz:");
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view withoutMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// The lines of `text` that hold more than blanks, ending each at an LF: in an accepted text,
// a CR ends a line only before its LF.
std::size_t linesHoldingSomething(std::string_view text) {
    std::size_t count = 0;
    bool something = false;
    for (const char c : withoutMark(text)) {
        if (c == '\n') {
            count += something ? 1 : 0;
            something = false;
        } else if (!isBlank(c) && c != '\r') {
            something = true;
        }
    }
    return count + (something ? 1 : 0);
}

std::size_t runsOfDigits(std::string_view text) {
    std::size_t count = 0;
    bool inRun = false;
    for (const char c : withoutMark(text)) {
        const bool digit = c >= '0' && c <= '9';
        count += digit && !inRun ? 1 : 0;
        inRun = digit;
    }
    return count;
}

// A text whose last line end, CR LF, a crash cut between its two bytes.
std::string_view cutAtTheEnd(std::string_view text) {
    return text.ends_with("\r\n") ? text.substr(0, text.size() - 1) : text;
}

void checkSpins(const Spins& spins) {
    std::string log;
    std::string list;
    for (const std::uint8_t n : spins) {
        require(kelvash::isNumber(n));
        log.append(kelvash::numberText(n)).append("\r\n");
        list.append(kelvash::numberText(n)).append(", ");
    }
    require(kelvash::parseLog(log, "fuzz") == spins);
    require(kelvash::parseLog(cutAtTheEnd(log), "fuzz") == spins);
    require(kelvash::parseSpins(list, "fuzz", {kelvash::SpinFormat::List}) == spins);
}

// What reading gives: the spins or rows, or the message of the refusal.
template <class Read>
auto outcomeOf(Read read) {
    using Kept = decltype(read());
    try {
        return std::pair<Kept, std::string>(read(), {});
    } catch (const kelvash::LogError& error) {
        checkMessage(error);
        return std::pair<Kept, std::string>({}, error.what());
    }
}

void readSpins(std::string_view text, kelvash::SpinFormat format, std::size_t piece) {
    const auto whole = outcomeOf([&] { return kelvash::parseSpins(text, "fuzz", {format}); });
    const auto inPieces = outcomeOf([&] {
        kelvash::TextSource input(text, "fuzz", piece);
        return kelvash::readSpins(input, {format});
    });
    require(inPieces == whole);
    if (!whole.second.empty()) {
        return;
    }
    const Spins& spins = whole.first;
    const std::string_view cut = cutAtTheEnd(text);
    require(kelvash::parseSpins(cut, "fuzz", {format}) == spins);
    require(spins.size() == (format == kelvash::SpinFormat::Log ? linesHoldingSomething(text)
                                                                : runsOfDigits(text)));
    Spins reversed = kelvash::parseSpins(text, "fuzz", {format, true});
    std::reverse(reversed.begin(), reversed.end());
    require(reversed == spins);
    checkSpins(spins);
}

void readRecord(std::string_view text, std::size_t piece) {
    const auto whole = outcomeOf([&] { return kelvash::parseAsPlayedRecord(text, "fuzz"); });
    const auto inPieces = outcomeOf([&] {
        kelvash::TextSource input(text, "fuzz", piece);
        require(kelvash::isAsPlayedRecord(input) == kelvash::isAsPlayedRecord(text));
        return kelvash::readAsPlayedRecord(input);
    });
    require(inPieces == whole);
    if (!whole.second.empty()) {
        if (kelvash::isAsPlayedRecord(text)) {
            require(!whole.second.starts_with("fuzz:1: not a session record"));
        }
        return;
    }
    const kelvash::AsPlayedRecord& record = whole.first;
    require(kelvash::isAsPlayedRecord(text));
    require(record.rows.size() + 1 == linesHoldingSomething(text));
    require(record.table.empty() || !kelvash::tableNameProblem(record.table));
    std::string written(kelvash::kRecordHeader);
    for (const kelvash::AsPlayedSpin& row : record.rows) {
        require(kelvash::isNumber(row.number));
        require(kelvash::isBetCode(row.bet) || row.bet == kelvash::kNoBet);
        require(!row.won || kelvash::isBetCode(row.bet));
        require(!row.won || *row.won == kelvash::BetWins(row.bet, row.number));
        require(!row.stake || kelvash::isPossibleStake(*row.stake, row.bet, row.number));
        const std::string_view bet =
            kelvash::isBetCode(row.bet) ? kelvash::betCaption(row.bet) : "none";
        const std::string_view result = !row.won ? "" : *row.won ? "won" : "lost";
        written.append(row.time.text()).append(",").append(kelvash::numberText(row.number));
        written.append(",").append(bet).append(",").append(result).append(",");
        if (row.stake) {
            written.append(std::to_string(row.stake->amount))
                .append(",")
                .append(std::to_string(row.stake->bankroll));
        } else {
            written.append(",");
        }
        written.append(",").append(record.table).append("\n");
    }
    require(kelvash::parseAsPlayedRecord(written, "fuzz") == record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Pieces of a few bytes, as the input's own size picks them, so that every split is met.
    const std::size_t piece = 1 + size % 7;
    readSpins(text, kelvash::SpinFormat::Log, piece);
    readSpins(text, kelvash::SpinFormat::List, piece);
    readRecord(text, piece);
    return 0;
}
