#include "log_reader.h"

#include <algorithm>
#include <optional>

#include "spin_log_line.h"
#include "text_lines.h"

namespace kelvash {

namespace {

constexpr std::string_view kOneNumberALine =
    "a line holds one number 0..36 in plain digits, perhaps with blanks around it";
constexpr std::string_view kNumbersInAList =
    "a list holds numbers 0..36 in plain digits, separated by a comma, blanks or line ends";
constexpr std::string_view kLeadingZero = "a leading zero; numbers are written 0..36 without one";
constexpr std::string_view kAbove = "a number above 36";
constexpr std::string_view kEachLineHolds = "each line holds one number 0..36";

std::string describeNonDigit(char c) {
    switch (c) {
        case '+':
        case '-':
            return "a sign";
        case '\0':
            return "a NUL byte";
        default:
            return "the non-digit " + quoteForMessage(std::string_view(&c, 1));
    }
}

// Digits alone that are not a number 0..36: why not.
std::string_view whyNotANumber(std::string_view digits) {
    return digits.size() > 1 && digits.front() == '0' ? kLeadingZero : kAbove;
}

// Whether a log's or a list's last line may end in a CR alone: the window writes its logs and
// journals a line at a time, each ending in CR LF, and a crash may cut the last between the two.
constexpr bool kCrEndsInput = cutLeavesCr(kSpinLogLineEnd);

// Off the fast path: says what is wrong with a log line that is not one number 0..36, the first
// fault in column order; of a cut line, the first in its start, or its length.
[[noreturn]] void rejectLogLine(std::string_view name, std::size_t line, const SourceLine& text) {
    const std::string_view content = text.content;
    const std::string_view number = trimBlanks(content);
    if (number.empty() && !text.cut) {
        failBlankLine(name, line, content, kEachLineHolds);
    }
    std::size_t digitsEnd = std::min(content.find_first_not_of(" \t"), content.size());
    while (digitsEnd < content.size() && isDigit(content[digitsEnd])) {
        ++digitsEnd;
    }
    std::size_t bad = digitsEnd;
    while (bad < content.size() && isBlank(content[bad])) {
        ++bad;
    }
    if (bad == content.size()) {
        if (text.cut) {
            failLongLine(name, line, text, kOneNumberALine);
        }
        failLine(name, line, quoteForMessage(content) + ": " + std::string(whyNotANumber(number)));
    }
    if (content[bad] == '\r') {
        failLoneCr(name, line, text);
    }
    const std::string what = bad > digitsEnd && isDigit(content[bad])
                                 ? std::string("a second number")
                                 : describeNonDigit(content[bad]);
    failLine(name, line,
             quoteLine(content, text.cut) + ": " + what + " at column " + std::to_string(bad + 1) +
                 "; " + std::string(kOneNumberALine));
}

// Takes the window's own lines, one or two digits and the line end, from what `source` holds,
// reading on as it needs, until a line needs a closer look or nothing is left. Two digits at
// most: a third makes the line a leading zero or a number above 36 anyway, so the value never
// grows past 99 however long the line is.
void takeWindowLines(TextSource& source, std::vector<std::uint8_t>& spins, std::size_t& line) {
    // "36\r\n" is the longest such line: with four bytes held, its end is in view.
    constexpr std::ptrdiff_t kInView = 4;
    for (;;) {
        const std::string_view held = source.held();
        const char* p = held.data();
        const char* const end = p + held.size();
        const bool whole = source.atEnd();
        while (p != end && (whole || end - p >= kInView)) {
            const char* q = p;
            unsigned value = 0;
            if (isDigit(*q)) {
                value = static_cast<unsigned>(*q - '0');
                ++q;
                if (q != end && isDigit(*q)) {
                    value = value * 10 + static_cast<unsigned>(*q - '0');
                    ++q;
                }
            }
            const auto digits = q - p;
            const bool number = digits == 1 || (digits == 2 && *p != '0' && value <= 36);
            // The input's end, or a CR there that a crash left of the line end, ends the line.
            const bool lastLine = q == end || (*q == '\r' && q + 1 == end && kCrEndsInput);
            const char* next = nullptr;
            if (lastLine) {
                next = end;
            } else if (*q == '\n') {
                next = q + 1;
            } else if (*q == '\r' && end - q >= 2 && q[1] == '\n') {
                next = q + 2;
            }
            if (!number || next == nullptr) {
                break;
            }
            spins.push_back(static_cast<std::uint8_t>(value));
            p = next;
            ++line;
        }
        source.take(static_cast<std::size_t>(p - held.data()));
        if ((p == end && whole) || (p != end && (whole || end - p >= kInView))) {
            return;
        }
        source.readMore();
    }
}

std::vector<std::uint8_t> readLogLines(TextSource& source) {
    skipByteOrderMark(source);
    std::vector<std::uint8_t> spins;
    std::size_t line = 1;
    for (;;) {
        takeWindowLines(source, spins, line);
        // Off the fast path: a number with blanks around it, the start of the empty and blank
        // lines that may end a log, or a line to refuse.
        const std::optional<SourceLine> text = peekLine(source, kCrEndsInput);
        if (!text) {
            break;
        }
        const std::string_view trimmed = trimBlanks(text->content);
        if (trimmed.empty() && !text->cut) {
            const std::string blank(text->content);
            source.take(text->length);
            if (onlyBlankLinesLeft(source, kCrEndsInput)) {
                break;
            }
            failBlankLine(source.name(), line, blank, kEachLineHolds);
        }
        // A CR not ending the line is no blank, so it leaves no number here.
        const std::optional<int> number = text->cut ? std::nullopt : plainNumber(trimmed);
        if (!number) {
            rejectLogLine(source.name(), line, *text);
        }
        spins.push_back(static_cast<std::uint8_t>(*number));
        source.take(text->length);
        ++line;
    }
    return spins;
}

constexpr bool isListSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Says what is wrong with `item`, the text between two separators at `column` of `line`, or the
// start of a longer one when `cut`.
[[noreturn]] void rejectListItem(std::string_view name, std::size_t line, std::size_t column,
                                 std::string_view item, bool cut) {
    const auto* const bad = std::find_if_not(item.begin(), item.end(), isDigit);
    if (bad == item.end()) {
        failLine(name, line,
                 quoteLine(item, cut) + " at column " + std::to_string(column) + ": " +
                     std::string(whyNotANumber(item)));
    }
    const auto at = column + static_cast<std::size_t>(bad - item.begin());
    failLine(name, line,
             quoteLine(item, cut) + ": " + describeNonDigit(*bad) + " at column " +
                 std::to_string(at) + "; " + std::string(kNumbersInAList));
}

// A list, read as it comes. Its lines may be as long as a panel's history, so a line's start is
// kept only while the line is short enough to quote whole; after that, its first bytes.
std::vector<std::uint8_t> readList(TextSource& source) {
    const std::string& name = source.name();
    skipByteOrderMark(source);
    std::vector<std::uint8_t> spins;
    std::size_t line = 1;
    // Offsets in the input: the current line's start, and the next byte to look at.
    std::uint64_t lineStart = source.offset();
    std::uint64_t next = lineStart;
    bool startHeld = true;
    std::string head;  // the line's first bytes, once its start is no longer held
    bool commaSinceNumber = false;
    for (;;) {
        const std::string_view held = source.held();
        const std::uint64_t heldAt = source.offset();
        const char* p = held.data() + (next - heldAt);
        const char* const end = held.data() + held.size();
        const bool whole = source.atEnd();
        const auto column = [&](const char* at) {
            return static_cast<std::size_t>(heldAt + static_cast<std::uint64_t>(at - held.data()) -
                                            lineStart + 1);
        };
        const auto failCr = [&](const char* at) {
            const std::size_t crColumn = column(at);
            if (!startHeld) {
                failLoneCr(name, line, quoteStartOf(head, kLongestLine), crColumn);
            }
            source.take(static_cast<std::size_t>(lineStart - heldAt));
            const std::optional<SourceLine> text = peekLine(source, kCrEndsInput);
            failLoneCr(name, line, quoteLine(text->content, text->cut), crColumn);
        };
        bool wanting = false;  // the next number, or what follows a CR, is not all held yet
        while (p != end && !wanting) {
            const char c = *p;
            if (isBlank(c)) {
                ++p;
            } else if (c == '\n' || c == '\r') {
                if (c == '\r' && p + 1 == end && !whole) {
                    wanting = true;
                    continue;
                }
                // LF, CR LF, or a CR that a crash left of the last line end.
                const bool crLf = c == '\r' && p + 1 != end && p[1] == '\n';
                if (c == '\r' && !crLf && !(p + 1 == end && kCrEndsInput)) {
                    failCr(p);
                }
                const std::ptrdiff_t lineEnd = crLf ? 2 : 1;
                p += lineEnd;
                lineStart = heldAt + static_cast<std::uint64_t>(p - held.data());
                startHeld = true;
                head.clear();
                ++line;
            } else if (c == ',') {
                if (spins.empty()) {
                    failLine(name, line,
                             "a comma at column " + std::to_string(column(p)) +
                                 " before the first number; " + std::string(kNumbersInAList));
                }
                if (commaSinceNumber) {
                    failLine(name, line,
                             "two commas with no number between, the second at column " +
                                 std::to_string(column(p)) + "; " + std::string(kNumbersInAList));
                }
                commaSinceNumber = true;
                ++p;
            } else {
                // One byte past the longest line tells a number too long to hold.
                const char* const limit = end - p > static_cast<std::ptrdiff_t>(kLongestLine)
                                              ? p + kLongestLine + 1
                                              : end;
                const char* const itemEnd = std::find_if(p, limit, isListSeparator);
                const bool cut = itemEnd - p > static_cast<std::ptrdiff_t>(kLongestLine);
                if (!cut && itemEnd == end && !whole) {
                    wanting = true;
                    continue;
                }
                const std::string_view item(
                    p, cut ? kLongestLine : static_cast<std::size_t>(itemEnd - p));
                const std::optional<int> number = cut ? std::nullopt : plainNumber(item);
                if (!number) {
                    rejectListItem(name, line, column(p), item, cut);
                }
                spins.push_back(static_cast<std::uint8_t>(*number));
                commaSinceNumber = false;
                p = itemEnd;
            }
        }
        next = heldAt + static_cast<std::uint64_t>(p - held.data());
        if (p == end && whole) {
            break;
        }
        if (startHeld && next - lineStart > kLongestLine) {
            const std::string_view start =
                held.substr(static_cast<std::size_t>(lineStart - heldAt));
            head.assign(start.substr(0, kQuotedBytes));
            startHeld = false;
        }
        source.take(static_cast<std::size_t>((startHeld ? lineStart : next) - heldAt));
        source.readMore();
    }
    return spins;
}

}  // namespace

std::string quoteForMessage(std::string_view bytes, std::size_t limit) {
    constexpr char kHex[] = "0123456789abcdef";
    const std::size_t shown = std::min(bytes.size(), limit);
    std::string quoted = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (c >= 0x20 && c <= 0x7E) {
                    quoted += static_cast<char>(c);
                } else {
                    quoted += "\\x";
                    quoted += kHex[c >> 4];
                    quoted += kHex[c & 0xF];
                }
        }
    }
    if (shown < bytes.size()) {
        quoted += "...\" (" + std::to_string(bytes.size()) + " bytes)";
    } else {
        quoted += '"';
    }
    return quoted;
}

std::string quoteStartOf(std::string_view start, std::size_t size, std::size_t limit) {
    std::string quoted = quoteForMessage(start.substr(0, limit), limit);
    quoted.pop_back();
    return quoted + "...\" (more than " + std::to_string(size) + " bytes)";
}

bool looksCommaSeparated(TextSource& input) {
    std::string_view line = peekFirstLine(input);
    if (line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    line = line.substr(0, std::min(line.find_first_of("\r\n"), kLongestLine));
    return line.find(',') != std::string_view::npos &&
           std::any_of(line.begin(), line.end(), isDigit) &&
           std::all_of(line.begin(), line.end(),
                       [](char c) { return isDigit(c) || isBlank(c) || c == ','; });
}

std::vector<std::uint8_t> readSpins(TextSource& input, SpinReading reading) {
    std::vector<std::uint8_t> spins =
        reading.format == SpinFormat::List ? readList(input) : readLogLines(input);
    if (reading.newestFirst) {
        std::reverse(spins.begin(), spins.end());
    }
    return spins;
}

std::vector<std::uint8_t> parseSpins(std::string_view text, std::string_view name,
                                     SpinReading reading) {
    TextSource input(text, name);
    return readSpins(input, reading);
}

std::vector<std::uint8_t> readSpins(const std::string& path, SpinReading reading) {
    TextSource input = TextSource::open(path);
    return readSpins(input, reading);
}

std::vector<std::uint8_t> parseLog(std::string_view text, std::string_view name) {
    return parseSpins(text, name);
}

std::vector<std::uint8_t> readLog(const std::string& path) {
    return readSpins(path);
}

}  // namespace kelvash
