#include "log_reader.h"

#include <algorithm>
#include <optional>

#include "text_lines.h"

namespace kelvash {

namespace {

constexpr std::string_view kOneNumberALine =
    "a line holds one number 0..36 in plain digits, perhaps with blanks around it";
constexpr std::string_view kNumbersInAList =
    "a list holds numbers 0..36 in plain digits, separated by a comma, blanks or line ends";
constexpr std::string_view kLeadingZero = "a leading zero; numbers are written 0..36 without one";
constexpr std::string_view kAbove = "a number above 36";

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

// Off the fast path: says what is wrong with a log line that is not one number 0..36, the first
// fault in column order.
[[noreturn]] void rejectLogLine(std::string_view name, std::size_t line, std::string_view content) {
    const std::string_view number = trimBlanks(content);
    if (number.empty()) {
        failBlankLine(name, line, content, "each line holds one number 0..36");
    }
    std::size_t digitsEnd = content.find_first_not_of(" \t");
    while (digitsEnd < content.size() && isDigit(content[digitsEnd])) {
        ++digitsEnd;
    }
    std::size_t bad = digitsEnd;
    while (bad < content.size() && isBlank(content[bad])) {
        ++bad;
    }
    if (bad == content.size()) {
        failLine(name, line, quoteForMessage(content) + ": " + std::string(whyNotANumber(number)));
    }
    if (content[bad] == '\r') {
        failLoneCr(name, line, content);
    }
    const std::string what = bad > digitsEnd && isDigit(content[bad])
                                 ? std::string("a second number")
                                 : describeNonDigit(content[bad]);
    failLine(name, line,
             quoteForMessage(content) + ": " + what + " at column " + std::to_string(bad + 1) +
                 "; " + std::string(kOneNumberALine));
}

// The line at `p` when the fast path did not take it: a number with blanks around it, or the
// start of the empty and blank lines that may end a log (nullptr: nothing more to read). Any
// other line is refused.
const char* slowLogLine(std::string_view name, std::size_t line, const char* p, const char* end,
                        std::vector<std::uint8_t>& spins) {
    const TextLine text = lineAt(p, end);
    const std::string_view trimmed = trimBlanks(text.content);
    if (trimmed.empty() && onlyBlankLinesFrom(p, end)) {
        return nullptr;
    }
    // A CR not ending the line is no blank, so it leaves no number here.
    const std::optional<int> number = plainNumber(trimmed);
    if (!number) {
        rejectLogLine(name, line, text.content);
    }
    spins.push_back(static_cast<std::uint8_t>(*number));
    return text.next;
}

std::vector<std::uint8_t> parseLogLines(std::string_view text, std::string_view name) {
    text = withoutByteOrderMark(text);
    std::vector<std::uint8_t> spins;
    // One spin per LF, and one more for a last line without an end.
    spins.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t line = 1;
    while (p != end) {
        // The window's own lines: one or two digits and the line end. Two digits at most: a
        // third makes the line a leading zero or a number above 36 anyway, so the value never
        // grows past 99 however long the line is.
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
        const char* next = nullptr;
        if (q == end) {
            next = end;
        } else if (*q == '\n') {
            next = q + 1;
        } else if (*q == '\r' && end - q >= 2 && q[1] == '\n') {
            next = q + 2;
        }
        if (number && next != nullptr) {
            spins.push_back(static_cast<std::uint8_t>(value));
            p = next;
        } else {
            p = slowLogLine(name, line, p, end, spins);
            if (p == nullptr) {
                break;
            }
        }
        ++line;
    }
    return spins;
}

constexpr bool isListSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Says what is wrong with `item`, the text between two separators at `column` of `line`.
[[noreturn]] void rejectListItem(std::string_view name, std::size_t line, std::size_t column,
                                 std::string_view item) {
    const auto* const bad = std::find_if_not(item.begin(), item.end(), isDigit);
    if (bad == item.end()) {
        failLine(name, line,
                 quoteForMessage(item) + " at column " + std::to_string(column) + ": " +
                     std::string(whyNotANumber(item)));
    }
    const auto at = column + static_cast<std::size_t>(bad - item.begin());
    failLine(name, line,
             quoteForMessage(item) + ": " + describeNonDigit(*bad) + " at column " +
                 std::to_string(at) + "; " + std::string(kNumbersInAList));
}

std::vector<std::uint8_t> parseList(std::string_view text, std::string_view name) {
    text = withoutByteOrderMark(text);
    std::vector<std::uint8_t> spins;
    // "1,2,3": about two bytes a spin at the tightest.
    spins.reserve(text.size() / 2 + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* lineStart = p;
    std::size_t line = 1;
    bool commaSinceNumber = false;
    const auto column = [&lineStart](const char* at) {
        return static_cast<std::size_t>(at - lineStart) + 1;
    };
    while (p != end) {
        const char c = *p;
        if (isBlank(c)) {
            ++p;
        } else if (c == '\n' || (c == '\r' && end - p >= 2 && p[1] == '\n')) {
            p += c == '\n' ? 1 : 2;
            lineStart = p;
            ++line;
        } else if (c == '\r') {
            failLoneCr(name, line, lineAt(lineStart, end).content);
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
            const char* const itemEnd = std::find_if(p, end, isListSeparator);
            const std::string_view item(p, static_cast<std::size_t>(itemEnd - p));
            const std::optional<int> number = plainNumber(item);
            if (!number) {
                rejectListItem(name, line, column(p), item);
            }
            spins.push_back(static_cast<std::uint8_t>(*number));
            commaSinceNumber = false;
            p = itemEnd;
        }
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

std::vector<std::uint8_t> parseSpins(std::string_view text, std::string_view name,
                                     SpinReading reading) {
    std::vector<std::uint8_t> spins =
        reading.format == SpinFormat::List ? parseList(text, name) : parseLogLines(text, name);
    if (reading.newestFirst) {
        std::reverse(spins.begin(), spins.end());
    }
    return spins;
}

std::vector<std::uint8_t> readSpins(const std::string& path, SpinReading reading) {
    return parseSpins(readWholeFile(path), path, reading);
}

std::vector<std::uint8_t> parseLog(std::string_view text, std::string_view name) {
    return parseSpins(text, name);
}

std::vector<std::uint8_t> readLog(const std::string& path) {
    return readSpins(path);
}

}  // namespace kelvash
