#include "as_played.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>

#include "log_reader.h"
#include "session_record_line.h"
#include "text_lines.h"

namespace kelvash {

namespace {

static_assert(kRecordHeader.ends_with(kRecordLineEnd));
constexpr std::string_view kHeaderLine =
    kRecordHeader.substr(0, kRecordHeader.size() - kRecordLineEnd.size());
constexpr std::size_t kFieldCount = 4;
constexpr std::string_view kRowHolds = "each row holds time,number,bet,result";
// Longer than a row of the record, so that a wrong one is quoted whole.
constexpr std::size_t kRowQuote = 48;

// The blank-trimmed fields of a line; `count` may exceed the fields kept.
struct Fields {
    std::array<std::string_view, kFieldCount> field{};
    std::size_t count = 0;
};

Fields splitFields(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (fields.count < kFieldCount) {
            fields.field[fields.count] = trimBlanks(line.substr(start, comma - start));
        }
        ++fields.count;
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

bool isHeader(std::string_view line) {
    static const Fields expected = splitFields(kHeaderLine);
    const Fields fields = splitFields(line);
    return fields.count == expected.count && fields.field == expected.field;
}

int digitsValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// "YYYY-MM-DD HH:MM:SS" naming a real day and a time of it; a second of 60 is a leap second,
// which the local clock may show.
bool isRecordTime(std::string_view time) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (time.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == '0' ? !isDigit(time[i]) : time[i] != kShape[i]) {
            return false;
        }
    }
    const std::chrono::year_month_day day{
        std::chrono::year(digitsValue(time.substr(0, 4))),
        std::chrono::month(static_cast<unsigned>(digitsValue(time.substr(5, 2)))),
        std::chrono::day(static_cast<unsigned>(digitsValue(time.substr(8, 2))))};
    return day.ok() && digitsValue(time.substr(11, 2)) < 24 &&
           digitsValue(time.substr(14, 2)) < 60 && digitsValue(time.substr(17, 2)) <= 60;
}

std::optional<BetCode> betOf(std::string_view caption) {
    if (caption == kNoBetCaption) {
        return kNoBet;
    }
    for (BetCode code = 0; code < kBetCount; ++code) {
        if (caption == betCaption(code)) {
            return code;
        }
    }
    return std::nullopt;
}

std::string betChoices() {
    std::string choices;
    for (BetCode code = 0; code < kBetCount; ++code) {
        choices.append(betCaption(code)).append(", ");
    }
    return choices.append(kNoBetCaption);
}

[[noreturn]] void rejectNumber(std::string_view name, std::size_t line, std::string_view text) {
    const std::string quoted = quoteForMessage(text);
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
    if (!digits) {
        failLine(name, line, "the number " + quoted + " is not a number 0..36 in plain digits");
    }
    if (text.front() == '0') {
        failLine(
            name, line,
            "the number " + quoted + " has a leading zero; numbers are written 0..36 without one");
    }
    failLine(name, line, "the number " + quoted + " is above 36");
}

AsPlayedSpin parseRow(std::string_view name, std::size_t line, std::string_view content) {
    const Fields fields = splitFields(content);
    if (fields.count != kFieldCount) {
        failLine(name, line,
                 quoteForMessage(content, kRowQuote) + ": " + std::to_string(fields.count) +
                     (fields.count == 1 ? " field; " : " fields; ") + std::string(kRowHolds));
    }
    const auto [time, numberField, betField, resultField] = fields.field;
    AsPlayedSpin spin;
    if (!isRecordTime(time)) {
        failLine(name, line,
                 "the time " + quoteForMessage(time) + " is not a time YYYY-MM-DD HH:MM:SS");
    }
    spin.time = time;
    const std::optional<int> number = plainNumber(numberField);
    if (!number) {
        rejectNumber(name, line, numberField);
    }
    spin.number = *number;
    const std::optional<BetCode> bet = betOf(betField);
    if (!bet) {
        failLine(name, line,
                 "the bet " + quoteForMessage(betField) + " is none of " + betChoices());
    }
    spin.bet = *bet;
    if (resultField == kWonWord || resultField == kLostWord) {
        spin.won = resultField == kWonWord;
    } else if (!resultField.empty()) {
        failLine(name, line,
                 "the result " + quoteForMessage(resultField) + " is none of " +
                     std::string(kWonWord) + ", " + std::string(kLostWord) + " or empty");
    }
    if (spin.won && !isBetCode(spin.bet)) {
        failLine(name, line,
                 "the result " + quoteForMessage(resultField) + " with the bet " +
                     std::string(kNoBetCaption) + "; only a lit bet is judged");
    }
    return spin;
}

}  // namespace

bool isAsPlayedRecord(std::string_view text) {
    text = withoutByteOrderMark(text);
    return isHeader(lineAt(text.data(), text.data() + text.size()).content);
}

bool isAsPlayedRecordFile(const std::string& path) {
    // The header with blanks around its fields fits here many times over.
    constexpr std::streamsize kHead = 1024;
    std::ifstream in(path, std::ios::binary);
    std::string head(static_cast<std::size_t>(kHead), '\0');
    in.read(head.data(), kHead);
    head.resize(static_cast<std::size_t>(in.gcount()));
    return isAsPlayedRecord(head);
}

std::vector<AsPlayedSpin> parseAsPlayed(std::string_view text, std::string_view name) {
    text = withoutByteOrderMark(text);
    const char* p = text.data();
    const char* const end = p + text.size();
    const TextLine header = lineAt(p, end);
    if (header.content.find('\r') != std::string_view::npos) {
        failLoneCr(name, 1, header.content);
    }
    if (!isHeader(header.content)) {
        const std::string expected = "the header " + std::string(kHeaderLine);
        if (onlyBlankLinesFrom(p, end)) {
            failLine(name, 1,
                     "not a session record: nothing in it; a record starts with " + expected);
        }
        failLine(name, 1,
                 "not a session record: the first line is " +
                     quoteForMessage(header.content, kRowQuote) + " instead of " + expected);
    }
    std::vector<AsPlayedSpin> spins;
    std::size_t line = 2;
    for (p = header.next; p != end; ++line) {
        const TextLine row = lineAt(p, end);
        if (row.content.find('\r') != std::string_view::npos) {
            failLoneCr(name, line, row.content);
        }
        if (trimBlanks(row.content).empty()) {
            if (onlyBlankLinesFrom(p, end)) {
                break;
            }
            failBlankLine(name, line, row.content, kRowHolds);
        }
        spins.push_back(parseRow(name, line, row.content));
        p = row.next;
    }
    return spins;
}

std::vector<AsPlayedSpin> readAsPlayed(const std::string& path) {
    return parseAsPlayed(readWholeFile(path), path);
}

}  // namespace kelvash
