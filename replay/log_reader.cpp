#include "log_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace kelvash {

namespace {

constexpr std::string_view kDigitsOnly = "a line holds only the digits of one number 0..36";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void fail(std::string_view name, std::size_t line, std::string_view what) {
    std::string message(name);
    message.append(":").append(std::to_string(line)).append(": ").append(what);
    throw LogError(message, line);
}

[[noreturn]] void failFile(const std::string& path, int error) {
    const std::string reason =
        error != 0 ? std::generic_category().message(error) : std::string("cannot be read");
    throw LogError(path + ": " + reason, 0);
}

std::string describeNonDigit(char c) {
    switch (c) {
        case '+':
        case '-':
            return "a sign";
        case ' ':
            return "a space";
        case '\t':
            return "a tab";
        case '\0':
            return "a NUL byte";
        default:
            return "the non-digit " + quoteForMessage(std::string_view(&c, 1));
    }
}

// The text of the line starting at `begin`, without its LF and without the CR of a CR LF; a CR
// at the very end of the text ends no line, so it stays in.
std::string_view lineContent(const char* begin, const char* end) {
    const auto length = static_cast<std::size_t>(end - begin);
    const void* lf = std::memchr(begin, '\n', length);
    if (lf == nullptr) {
        return {begin, length};
    }
    std::string_view content(begin, static_cast<std::size_t>(static_cast<const char*>(lf) - begin));
    if (!content.empty() && content.back() == '\r') {
        content.remove_suffix(1);
    }
    return content;
}

// Off the fast path: says what is wrong with a line that is not one number 0..36.
[[noreturn]] void rejectLine(std::string_view name, std::size_t line, std::string_view content) {
    if (content.empty()) {
        fail(name, line, "empty line; each line holds one number 0..36");
    }
    const std::string quoted = quoteForMessage(content);
    const auto* const bad = std::find_if_not(content.begin(), content.end(), isDigit);
    if (bad != content.end()) {
        const std::string column = std::to_string(bad - content.begin() + 1);
        if (*bad == '\r') {
            fail(name, line,
                 quoted + ": a CR not followed by LF at column " + column +
                     "; lines end in CR LF or LF");
        }
        fail(name, line,
             quoted + ": " + describeNonDigit(*bad) + " at column " + column + "; " +
                 std::string(kDigitsOnly));
    }
    if (content.front() == '0') {
        fail(name, line, quoted + ": a leading zero; numbers are written 0..36 without one");
    }
    fail(name, line, quoted + ": a number above 36");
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

std::vector<std::uint8_t> parseLog(std::string_view text, std::string_view name) {
    std::vector<std::uint8_t> spins;
    // One spin per LF, and one more for a last line without an end.
    spins.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t line = 1;
    while (p != end) {
        // Two digits at most: a third makes the line a leading zero or a number above 36 anyway,
        // so the value never grows past 99 however long the line is.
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
        if (!number || next == nullptr) {
            rejectLine(name, line, lineContent(p, end));
        }
        spins.push_back(static_cast<std::uint8_t>(value));
        p = next;
        ++line;
    }
    return spins;
}

std::vector<std::uint8_t> readLog(const std::string& path) {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    errno = 0;
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        failFile(path, errno);
    }
    std::string text;
    std::string chunk(std::size_t{1} << 20, '\0');
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        const int error = errno;
        // A directory opens on Linux and fails on the first read, with EISDIR.
        if (std::ferror(file.get()) != 0) {
            failFile(path, error);
        }
        text.append(chunk, 0, got);
        if (got < chunk.size()) {
            break;
        }
    }
    return parseLog(text, path);
}

}  // namespace kelvash
