#include "as_played.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <ostream>

#include "log_reader.h"
#include "session_record_line.h"
#include "text_lines.h"

namespace kelvash {

namespace {

// The record's line end is LF alone: a write cut short leaves no CR to take for one.
constexpr bool kCrEndsInput = cutLeavesCr(kRecordLineEnd);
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
    constexpr std::string_view kShape = RecordTime::kShape;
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
    spin.time = RecordTime::of(time);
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
    if (spin.won && *spin.won != BetWins(spin.bet, spin.number)) {
        const std::string caption(betCaption(spin.bet));
        const std::string on = " on " + std::string(numberText(spin.number));
        failLine(name, line,
                 "the result " + quoteForMessage(resultField) + " with the bet " + caption + on +
                     "; " + caption + (*spin.won ? " loses" : " wins") + on);
    }
    return spin;
}

}  // namespace

RecordTime RecordTime::of(std::string_view text) {
    RecordTime time;
    std::copy_n(text.begin(), kSize, time.text_.begin());
    return time;
}

std::ostream& operator<<(std::ostream& out, const RecordTime& time) {
    return out << time.text();
}

bool isAsPlayedRecord(TextSource& input) {
    TextSource head(peekFirstLine(input), input.name());
    skipByteOrderMark(head);
    const std::optional<SourceLine> line = peekLine(head, kCrEndsInput);
    return line && !line->cut && isHeader(line->content);
}

bool isAsPlayedRecord(std::string_view text) {
    TextSource input(text, {});
    return isAsPlayedRecord(input);
}

std::vector<AsPlayedSpin> readAsPlayed(TextSource& input) {
    const std::string& name = input.name();
    skipByteOrderMark(input);
    const SourceLine header = peekLine(input, kCrEndsInput).value_or(SourceLine{});
    if (header.content.find('\r') != std::string_view::npos) {
        failLoneCr(name, 1, header);
    }
    if (header.cut || !isHeader(header.content)) {
        const std::string expected = "the header " + std::string(kHeaderLine);
        const std::string first = quoteLine(header.content, header.cut, kRowQuote);
        if (!header.cut && trimBlanks(header.content).empty()) {
            input.take(header.length);
            if (onlyBlankLinesLeft(input, kCrEndsInput)) {
                failLine(name, 1,
                         "not a session record: nothing in it; a record starts with " + expected);
            }
        }
        failLine(name, 1,
                 "not a session record: the first line is " + first + " instead of " + expected);
    }
    input.take(header.length);
    std::vector<AsPlayedSpin> spins;
    for (std::size_t line = 2;; ++line) {
        const std::optional<SourceLine> row = peekLine(input, kCrEndsInput);
        if (!row) {
            break;
        }
        if (row->content.find('\r') != std::string_view::npos) {
            failLoneCr(name, line, *row);
        }
        if (row->cut) {
            failLongLine(name, line, *row, kRowHolds, kRowQuote);
        }
        if (trimBlanks(row->content).empty()) {
            const std::string blank(row->content);
            input.take(row->length);
            if (onlyBlankLinesLeft(input, kCrEndsInput)) {
                break;
            }
            failBlankLine(name, line, blank, kRowHolds);
        }
        spins.push_back(parseRow(name, line, row->content));
        input.take(row->length);
    }
    return spins;
}

std::vector<AsPlayedSpin> parseAsPlayed(std::string_view text, std::string_view name) {
    TextSource input(text, name);
    return readAsPlayed(input);
}

std::vector<AsPlayedSpin> readAsPlayed(const std::string& path) {
    TextSource input = TextSource::open(path);
    return readAsPlayed(input);
}

}  // namespace kelvash
