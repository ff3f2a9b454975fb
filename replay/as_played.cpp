/*
 * Turns the text of a session record into spins and refuses the first line that breaks its rules.
 * The readers that return rows or a whole record all run through streamAsPlayed, which fixes the
 * column count from the header, then peeks a line, has parseRow check it, hands the result to a
 * sink and only then takes the line from the input. Those readers differ just in what their sink
 * keeps. A refusal leaves through the fail helpers with the input's name and the line number.
 * playedSpinsOf works apart from this, converting rows already read into the engine's spins.
 */
#include "as_played.h"

#include <ctime>

#include <cstdio>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>

#include "log_reader.h"
#include "session_record_line.h"
#include "table_name.h"
#include "text_lines.h"

namespace kelvash {

namespace {

// The record's line end is LF alone: a write cut short leaves no CR to take for one.
constexpr bool kCrEndsInput = cutLeavesCr(kRecordLineEnd);
static_assert(kRecordHeader.ends_with(kRecordLineEnd));
static_assert(kFourColumnHeader.ends_with(kRecordLineEnd));

// Cuts by length without looking at what it cuts; the two assertions above make that correct for
// both headers.
constexpr std::string_view withoutLineEnd(std::string_view header) {
    return header.substr(0, header.size() - kRecordLineEnd.size());
}

constexpr std::string_view kHeaderLine = withoutLineEnd(kRecordHeader);
constexpr std::string_view kFourColumnLine = withoutLineEnd(kFourColumnHeader);
// Sizes the array in Fields, and parseRow unpacks that array into exactly this many names, so a
// new column changes both.
constexpr std::size_t kFieldCount = 7;
constexpr std::size_t kFourFields = 4;
// Longer than a row of the record, so that a wrong one is quoted whole.
constexpr std::size_t kRowQuote = 48;

// The blank-trimmed fields of a line; `count` may exceed the fields kept.
struct Fields {
    // Fields a line does not have stay empty views, so a four-column row reaches parseStake and
    // parseTable with empty stake, bankroll and table and passes as having none.
    std::array<std::string_view, kFieldCount> field{};
    std::size_t count = 0;
};

// Commas separate fields and nothing is quoted: "a,b," counts as 3 fields, the last one empty, and
// an empty line as 1. The views point into `line` and last no longer than its text.
Fields splitFields(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (fields.count < kFieldCount) {
            fields.field[fields.count] = trimBlanks(line.substr(start, comma - start));
        }
        // Counts on past the fields kept, so that a row with too many is noticed and the message
        // can give its true number.
        ++fields.count;
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// The columns of a record whose header is `line`: the writer's now or an earlier version's;
// 0 for a line that is neither.
std::size_t headerColumns(std::string_view line) {
    // Split once, on the first call; the views stay valid because they point into constants.
    static const Fields expected = splitFields(kHeaderLine);
    static const Fields earlier = splitFields(kFourColumnLine);
    const Fields fields = splitFields(line);
    // The count is compared as well as the fields: a line with eight columns keeps only its first
    // seven, which could equal the header's.
    if (fields.count == expected.count && fields.field == expected.field) {
        return kFieldCount;
    }
    if (fields.count == earlier.count && fields.field == earlier.field) {
        return kFourFields;
    }
    return 0;
}

// Shows the columns of the header this file carries, so that a four-column record is not told to
// hold a stake or a table.
std::string rowHolds(std::size_t columns) {
    return "each row holds " + std::string(columns == kFourFields ? kFourColumnLine : kHeaderLine);
}

// Expects nothing but digits, few enough for an int; isRecordTime checks the shape first and
// passes four at most.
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
    // A '0' in the shape asks for a digit at that place and any other character for itself. The
    // equal sizes checked above keep the index inside `time`.
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == '0' ? !isDigit(time[i]) : time[i] != kShape[i]) {
            return false;
        }
    }
    const std::chrono::year_month_day day{
        std::chrono::year(digitsValue(time.substr(0, 4))),
        std::chrono::month(static_cast<unsigned>(digitsValue(time.substr(5, 2)))),
        std::chrono::day(static_cast<unsigned>(digitsValue(time.substr(8, 2))))};
    // The calendar check knows month lengths and leap years: 2024-02-29 is a day, 2023-02-29 is
    // not.
    return day.ok() && digitsValue(time.substr(11, 2)) < 24 &&
           digitsValue(time.substr(14, 2)) < 60 && digitsValue(time.substr(17, 2)) <= 60;
}

// Keeps two answers apart: kNoBet when the record says that no bet was lit, nothing when the
// caption is unknown. betFromCaption gives kNoBet for unknown text too, hence the isBetCode test.
std::optional<BetCode> betOf(std::string_view caption) {
    if (caption == kNoBetCaption) {
        return kNoBet;
    }
    const BetCode code = betFromCaption(caption);
    return isBetCode(code) ? std::optional(code) : std::nullopt;
}

std::string betChoices() {
    std::string choices;
    for (const std::string_view caption : kBetCaptions) {
        choices.append(caption).append(", ");
    }
    return choices.append(kNoBetCaption);
}

// Only for text that plainNumber refused, as it looks for the reason and not whether there is one:
// "0" would be reported for a leading zero. "x7" is not digits, "07" has a leading zero, and "37",
// left over by both tests, is above 36.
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

// The chips `text` spells in plain decimal digits, 0..kMostChips; nothing for any other text.
std::optional<std::int64_t> chipsOf(std::string_view text) {
    // The digit test comes first because from_chars would accept a minus sign. "0" passes, "05"
    // does not.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit) ||
        (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    std::int64_t chips = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), chips);
    // Digits too many for 64 bits come back as an error from from_chars; a value that fits is then
    // held to kMostChips.
    if (error != std::errc{} || end != text.data() + text.size() || chips > kMostChips) {
        return std::nullopt;
    }
    return chips;
}

std::int64_t readChips(std::string_view name, std::size_t line, std::string_view what,
                       std::string_view text) {
    if (const std::optional<std::int64_t> chips = chipsOf(text)) {
        return *chips;
    }
    const std::string quoted = std::string(what) + " " + quoteForMessage(text);
    // A minus before an otherwise good amount gets its own message: "-5" is below 0, while "-x"
    // falls through to the general one.
    if (text.starts_with('-') && chipsOf(text.substr(1))) {
        failLine(name, line, quoted + " is below 0; it counts chips, 0 or more");
    }
    failLine(name, line,
             quoted + " is not a whole number of chips 0.." + std::to_string(kMostChips) +
                 " in plain digits");
}

// The stake of a row, from its stake and bankroll fields, which come together.
std::optional<Stake> parseStake(std::string_view name, std::size_t line, const AsPlayedSpin& spin,
                                std::string_view amountField, std::string_view bankrollField) {
    if (amountField.empty() && bankrollField.empty()) {
        return std::nullopt;
    }
    if (amountField.empty() || bankrollField.empty()) {
        failLine(name, line,
                 amountField.empty() ? "a bankroll without a stake; a row holds both or neither"
                                     : "a stake without a bankroll; a row holds both or neither");
    }
    const Stake stake{readChips(name, line, "the stake", amountField),
                      readChips(name, line, "the bankroll", bankrollField)};
    // Relies on spin.bet being set already. A stake of 0 is accepted without a lit bet, since a
    // player may keep a bankroll and sit a spin out.
    if (stake.amount > 0 && !isBetCode(spin.bet)) {
        failLine(name, line,
                 "the stake " + std::to_string(stake.amount) + " with the bet " +
                     std::string(kNoBetCaption) + "; chips are staked only on a lit bet");
    }
    // The row gives the bankroll after the spin, so the settlement is undone before comparing. A
    // stake of 60 that won and left 100 was placed from 40 and is refused; one that lost and left
    // 100 came from 160. A lost stake is part of the bankroll before it, so only a won bet can
    // fail here, and the message says "won".
    const std::int64_t before = bankrollBefore(stake, spin.bet, spin.number);
    if (stake.amount > before) {
        const std::string caption(betCaption(spin.bet));
        failLine(name, line,
                 "the stake " + std::to_string(stake.amount) + " is more than the bankroll of " +
                     std::to_string(before) + " before it (" + std::to_string(stake.bankroll) +
                     " after " + caption + " won on " + std::string(numberText(spin.number)) + ")");
    }
    return stake;
}

// A row's table, judged once for the rows that follow with the same name: `known` is the last
// name judged.
std::string_view parseTable(std::string_view name, std::size_t line, std::string_view table,
                            std::string& known) {
    // An empty name is not judged and leaves `known` alone, so the next row with the earlier name
    // still skips the check.
    if (!table.empty() && table != known) {
        if (const std::optional<std::string> problem = tableNameProblem(table)) {
            failLine(name, line,
                     "the table " + quoteForMessage(table, kRowQuote) + ": " + *problem);
        }
        // Copied, because `table` points into the current line, whose text does not outlast the
        // row.
        known = table;
    }
    return table;
}

// One row of a record of `columns` columns, and the table it names.
std::pair<AsPlayedSpin, std::string_view> parseRow(std::string_view name, std::size_t line,
                                                   std::string_view content, std::size_t columns,
                                                   std::string& knownTable) {
    // The count is settled first, since a missing field would otherwise look like an empty one.
    // Number and bet are read before the result and the stake, which are both checked against
    // them. The table returned points into `content`.
    const Fields fields = splitFields(content);
    if (fields.count != columns) {
        failLine(name, line,
                 quoteForMessage(content, kRowQuote) + ": " + std::to_string(fields.count) +
                     (fields.count == 1 ? " field; " : " fields; ") + rowHolds(columns));
    }
    const auto [time, numberField, betField, resultField, amountField, bankrollField, tableField] =
        fields.field;
    AsPlayedSpin spin;
    if (!isRecordTime(time)) {
        failLine(name, line,
                 "the time " + quoteForMessage(time) + " is not a time YYYY-MM-DD HH:MM:SS");
    }
    // Needs at least RecordTime::kSize bytes, which isRecordTime has just confirmed.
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
    // Must come before the comparison below: BetWins is false for kNoBet, so a lost result without
    // a bet would otherwise agree with it.
    if (spin.won && !isBetCode(spin.bet)) {
        failLine(name, line,
                 "the result " + quoteForMessage(resultField) + " with the bet " +
                     std::string(kNoBetCaption) + "; only a lit bet is judged");
    }
    // Red marked as won on 2 is refused with "Red loses on 2", since 2 is black. An empty result
    // leaves `won` unset and is not compared.
    if (spin.won && *spin.won != BetWins(spin.bet, spin.number)) {
        const std::string caption(betCaption(spin.bet));
        const std::string on = " on " + std::string(numberText(spin.number));
        failLine(name, line,
                 "the result " + quoteForMessage(resultField) + " with the bet " + caption + on +
                     "; " + caption + (*spin.won ? " loses" : " wins") + on);
    }
    spin.stake = parseStake(name, line, spin, amountField, bankrollField);
    return {spin, parseTable(name, line, tableField, knownTable)};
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

std::vector<PlayedSpin> playedSpinsOf(std::span<const AsPlayedSpin> rows) {
    std::vector<PlayedSpin> spins;
    spins.reserve(rows.size());
    for (const AsPlayedSpin& row : rows) {
        std::tm time{};
        // sscanf needs a terminated string, and the row keeps its time as bare bytes without a
        // terminator.
        const std::string text(row.time.text());
        std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday,
                    &time.tm_hour, &time.tm_min, &time.tm_sec);
        // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
        time.tm_year -= 1900;
        time.tm_mon -= 1;
        PlayedSpin spin;
        // timegm takes the fields as UTC, so the machine's time zone shifts nothing. A time before
        // 1970 comes out negative and is raised to 0, as the unsigned cast would turn it into a
        // large number.
        spin.clickedAt = static_cast<std::uint32_t>(std::max<std::time_t>(0, timegm(&time)));
        spin.number = static_cast<std::uint8_t>(row.number);
        spin.litBet = row.bet;
        spin.won = row.won;
        spin.stake = row.stake;
        spins.push_back(spin);
    }
    return spins;
}

bool AsPlayedRecord::staked() const {
    return std::any_of(rows.begin(), rows.end(),
                       [](const AsPlayedSpin& row) { return row.stake.has_value(); });
}

bool isAsPlayedRecord(TextSource& input) {
    // A second source over the peeked text: skipping the byte order mark moves this one and leaves
    // `input` where it was.
    TextSource head(peekFirstLine(input), input.name());
    skipByteOrderMark(head);
    const std::optional<SourceLine> line = peekLine(head, kCrEndsInput);
    return line && !line->cut && headerColumns(line->content) > 0;
}

bool isAsPlayedRecord(std::string_view text) {
    TextSource input(text, {});
    return isAsPlayedRecord(input);
}

void streamAsPlayed(TextSource& input, const AsPlayedRowSink& sink) {
    const std::string& name = input.name();
    skipByteOrderMark(input);
    // An input without any line is treated as one empty line and so ends in the "nothing in it"
    // refusal below.
    const SourceLine header = peekLine(input, kCrEndsInput).value_or(SourceLine{});
    if (header.content.find('\r') != std::string_view::npos) {
        failLoneCr(name, 1, header);
    }
    // A cut line is not compared, as its end has not been seen.
    const std::size_t columns = header.cut ? 0 : headerColumns(header.content);
    if (columns == 0) {
        // Both headers start so, and a spin log given as a record read so before them.
        const std::string expected = "the header " + std::string(kFourColumnLine);
        // Quoted before the take below, while the header's text can still be read.
        const std::string first = quoteLine(header.content, header.cut, kRowQuote);
        if (!header.cut && trimBlanks(header.content).empty()) {
            input.take(header.length);
            // With text further down, a blank first line is refused by the general message
            // instead.
            if (onlyBlankLinesLeft(input, kCrEndsInput)) {
                failLine(name, 1,
                         "not a session record: nothing in it; a record starts with " + expected);
            }
        }
        failLine(name, 1,
                 "not a session record: the first line is " + first + " instead of " + expected);
    }
    input.take(header.length);
    std::string knownTable;
    for (std::size_t line = 2;; ++line) {
        const std::optional<SourceLine> row = peekLine(input, kCrEndsInput);
        if (!row) {
            break;
        }
        if (row->content.find('\r') != std::string_view::npos) {
            failLoneCr(name, line, *row);
        }
        if (row->cut) {
            failLongLine(name, line, *row, rowHolds(columns), kRowQuote);
        }
        // Blank lines may only end the record. The line is taken to look past it, so its text is
        // copied first for the message; if a row follows, the refusal names this blank line and
        // not the row.
        if (trimBlanks(row->content).empty()) {
            const std::string blank(row->content);
            input.take(row->length);
            if (onlyBlankLinesLeft(input, kCrEndsInput)) {
                break;
            }
            failBlankLine(name, line, blank, rowHolds(columns));
        }
        const auto [spin, table] = parseRow(name, line, row->content, columns, knownTable);
        // The sink runs before the line is taken because `table` still points into it.
        sink(spin, table);
        input.take(row->length);
    }
}

AsPlayedRecord readAsPlayedRecord(TextSource& input) {
    AsPlayedRecord record;
    streamAsPlayed(input, [&](const AsPlayedSpin& row, std::string_view table) {
        record.rows.push_back(row);
        // The last name wins and a row without one keeps the name before it: rows naming "A",
        // nothing, "B" give "B". The comparison spares a copy for each row that repeats the name.
        if (!table.empty() && table != record.table) {
            record.table = table;
        }
    });
    return record;
}

AsPlayedRecord parseAsPlayedRecord(std::string_view text, std::string_view name) {
    TextSource input(text, name);
    return readAsPlayedRecord(input);
}

AsPlayedRecord readAsPlayedRecord(const std::string& path) {
    TextSource input = TextSource::open(path);
    return readAsPlayedRecord(input);
}

std::vector<AsPlayedSpin> readAsPlayed(TextSource& input) {
    std::vector<AsPlayedSpin> spins;
    // The table is dropped here, but parseRow has still checked it, so a bad name refuses the file
    // in this reader too. The copied row holds its own time bytes and does not need the line
    // afterwards.
    streamAsPlayed(input, [&](const AsPlayedSpin& row, std::string_view) { spins.push_back(row); });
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
