#include "text_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "log_reader.h"
#include "roulette.h"

namespace kelvash {

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<int> plainNumber(std::string_view text) {
    if (text.empty() || text.size() > 2 || !isDigit(text.front())) {
        return std::nullopt;
    }
    int value = text.front() - '0';
    if (text.size() == 2) {
        if (value == 0 || !isDigit(text[1])) {
            return std::nullopt;
        }
        value = value * 10 + (text[1] - '0');
    }
    return isNumber(value) ? std::optional<int>(value) : std::nullopt;
}

TextLine lineAt(const char* begin, const char* end) {
    const auto length = static_cast<std::size_t>(end - begin);
    const void* lf = std::memchr(begin, '\n', length);
    if (lf == nullptr) {
        return {{begin, length}, end};
    }
    const char* const lineEnd = static_cast<const char*>(lf);
    std::string_view content(begin, static_cast<std::size_t>(lineEnd - begin));
    if (!content.empty() && content.back() == '\r') {
        content.remove_suffix(1);
    }
    return {content, lineEnd + 1};
}

bool onlyBlankLinesFrom(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        const bool lineEnd = *p == '\n' || (*p == '\r' && end - p >= 2 && p[1] == '\n');
        if (!isBlank(*p) && !lineEnd) {
            return false;
        }
    }
    return true;
}

void failLine(std::string_view name, std::size_t line, std::string_view what) {
    std::string message(name);
    message.append(":").append(std::to_string(line)).append(": ").append(what);
    throw LogError(message, line);
}

void failLoneCr(std::string_view name, std::size_t line, std::string_view content) {
    const std::size_t column = content.find('\r') + 1;
    failLine(name, line,
             quoteForMessage(content) + ": a CR not followed by LF at column " +
                 std::to_string(column) + "; lines end in CR LF or LF");
}

void failBlankLine(std::string_view name, std::size_t line, std::string_view content,
                   std::string_view holds) {
    const std::string rule = std::string(holds) + ", and only the last lines may be empty or blank";
    if (content.empty()) {
        failLine(name, line, "empty line; " + rule);
    }
    failLine(name, line, quoteForMessage(content) + ": blanks only; " + rule);
}

std::string readWholeFile(const std::string& path) {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const auto failFile = [&path](int error) {
        const std::string reason =
            error != 0 ? std::generic_category().message(error) : std::string("cannot be read");
        throw LogError(path + ": " + reason, 0);
    };
    errno = 0;
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        failFile(errno);
    }
    std::string text;
    std::string chunk(std::size_t{1} << 20, '\0');
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        const int error = errno;
        // A directory opens on Linux and fails on the first read, with EISDIR.
        if (std::ferror(file.get()) != 0) {
            failFile(error);
        }
        text.append(chunk, 0, got);
        if (got < chunk.size()) {
            break;
        }
    }
    return text;
}

}  // namespace kelvash
