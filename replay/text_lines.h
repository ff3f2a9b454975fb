#pragma once
// What the readers of spin logs, spin lists and session records share: a text's lines as a
// player's editor may leave them (a UTF-8 byte order mark, CR LF or LF, blanks, empty lines at
// the end), the plain decimal text of a number, the whole of a file, and the messages that name
// a line. Throws LogError.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvash {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `text` without a UTF-8 byte order mark at its start, which some editors write and no reader
// counts as text: columns on the first line count from after it.
std::string_view withoutByteOrderMark(std::string_view text);

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `text` without the spaces and tabs at either end.
std::string_view trimBlanks(std::string_view text);

// The number 0..36 that `text` spells in plain decimal digits, without a sign and without a
// leading zero ("0" itself has none); nothing for any other text.
std::optional<int> plainNumber(std::string_view text);

// One line: its text without its line end, and where the next line starts (the end of the
// text after the last line). A CR stays in `content` unless it ends the line as CR LF.
struct TextLine {
    std::string_view content;
    const char* next;
};
TextLine lineAt(const char* begin, const char* end);

// Whether the text from `begin` holds only empty or blank lines, each ending in CR LF or LF
// (the last may end with the text): the end of a file that an editor padded.
bool onlyBlankLinesFrom(const char* begin, const char* end);

// Throws LogError "NAME:LINE: WHAT".
[[noreturn]] void failLine(std::string_view name, std::size_t line, std::string_view what);

// Throws LogError for `content`, the text of line `line` that holds a CR not ending it as
// CR LF, naming the first such CR's column.
[[noreturn]] void failLoneCr(std::string_view name, std::size_t line, std::string_view content);

// Throws LogError for an empty or blank line before the last line that holds anything;
// `holds` says what a line holds, "each line holds one number 0..36".
[[noreturn]] void failBlankLine(std::string_view name, std::size_t line, std::string_view content,
                                std::string_view holds);

// The bytes of the file at `path`. Throws LogError "PATH: reason" when it is missing,
// unreadable or a directory.
std::string readWholeFile(const std::string& path);

}  // namespace kelvash
