#pragma once
// One driver for the tables of the readers (spin logs, spin lists, session records): a row is a
// text and either what reading it gives or the refusal expected, whose message names the file
// and the line. A row is read whole, and as a pipe hands it over, a few bytes at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "log_reader.h"
#include "text_lines.h"

namespace kelvash::test {

// A refusal: the line it names, and what it says after "FILE:LINE: ".
struct Refusal {
    std::size_t line = 0;
    std::string message;
};

// One case of a reader's table; `Read` is what the reader gives (spins, rows).
template <class Read>
struct ReaderRow {
    std::string name;
    std::string text;
    std::variant<Read, Refusal> expected;

    static ReaderRow accepted(std::string name, std::string text, Read read) {
        return {std::move(name), std::move(text), std::move(read)};
    }
    static ReaderRow refused(std::string name, std::string text, std::size_t line,
                             std::string message) {
        return {std::move(name), std::move(text), Refusal{line, std::move(message)}};
    }

    friend void PrintTo(const ReaderRow& row, std::ostream* out) { *out << row.name; }
};

// A row of a table run through one of several readers, `how` saying which (a log, a list).
template <class How, class Read>
struct ReadWith {
    std::string name;
    How how;
    ReaderRow<Read> row;

    friend void PrintTo(const ReadWith& c, std::ostream* out) { *out << c.name; }
};

// Each row of a table, to be read `how`.
template <class How, class Read>
std::vector<ReadWith<How, Read>> readWith(How how, std::initializer_list<ReaderRow<Read>> rows) {
    std::vector<ReadWith<How, Read>> cases;
    for (const ReaderRow<Read>& row : rows) {
        cases.push_back({row.name, how, row});
    }
    return cases;
}

inline bool printableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Reads the row's text whole as the file `file` with `parse(text, file)`: it gives what the row
// expects, or is refused at the row's line with "FILE:LINE: MESSAGE", all printable ASCII.
template <class Read, class Parse>
void expectRead(const ReaderRow<Read>& row, const std::string& file, Parse parse) {
    if (const Read* read = std::get_if<Read>(&row.expected)) {
        EXPECT_EQ(parse(row.text, file), *read);
        return;
    }
    const Refusal& refusal = std::get<Refusal>(row.expected);
    try {
        parse(row.text, file);
        FAIL() << "accepted";
    } catch (const LogError& e) {
        EXPECT_EQ(e.what(), file + ":" + std::to_string(refusal.line) + ": " + refusal.message);
        EXPECT_EQ(e.line(), refusal.line);
        EXPECT_TRUE(printableAscii(e.what()));
    }
}

// What reading gave: what was read, or the message of the refusal.
template <class Read>
struct Outcome {
    Read read;
    std::string message;

    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        *out << testing::PrintToString(outcome.read) << " " << outcome.message;
    }
};

template <class Reading>
auto outcomeOf(Reading reading) -> Outcome<decltype(reading())> {
    try {
        return {reading(), {}};
    } catch (const LogError& e) {
        return {{}, e.what()};
    }
}

// What `read` gives for `text` handed over whole, as the file `file`.
template <class ReadSource>
auto outcomeWhole(const std::string& text, const std::string& file, ReadSource read) {
    TextSource whole(text, file);
    return outcomeOf([&] { return read(whole); });
}

// However a pipe hands `text` over, `piece` bytes at a time for each of `pieces`, `read` gives
// `expected`: no line, number or line end is judged before the bytes that decide it are read.
template <class Read, class ReadSource>
void expectInPieces(const std::string& text, const std::string& file, const Outcome<Read>& expected,
                    std::initializer_list<std::size_t> pieces, ReadSource read) {
    for (const std::size_t piece : pieces) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        TextSource input(text, file, piece);
        EXPECT_EQ(outcomeOf([&] { return read(input); }), expected);
    }
}

}  // namespace kelvash::test
