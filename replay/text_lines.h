#pragma once
// What the readers of spin logs, spin lists and session records share: their input, read a
// bounded piece at a time so that memory does not grow with it; a text's lines as a player's
// editor may leave them (a UTF-8 byte order mark, CR LF or LF, blanks, empty lines at the end)
// or as a crash may leave them (a last line end cut short); the plain decimal text of a number;
// and the messages that name a line. Throws LogError.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log_reader.h"

namespace kelvash {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The longest line a reader takes, far longer than any line of a log or a record. A longer one
// is refused from its start, so that an input with no line end (a device, a binary file) is
// refused at once instead of being read whole.
inline constexpr std::size_t kLongestLine = 1024;

// The bytes of one input as the readers take them: a file opened once (a pipe or a device as
// well as a plain file), or a text already in memory. A reader judges what is held, takes it
// and reads on, never holding more than about two of the longest lines; the bytes it took are
// gone.
class TextSource {
  public:
    // `text`, held whole; it must outlive the source. `name` labels the messages.
    TextSource(std::string_view text, std::string_view name);
    // `text` as a pipe may hand it over: at most `piece` bytes (at least 1) more at each read.
    TextSource(std::string_view text, std::string_view name, std::size_t piece);
    // The file at `path`, opened once and labelled by `path`. Throws LogError "PATH: reason"
    // when it cannot be opened.
    static TextSource open(const std::string& path);
    // Standard input, read as a file opened once and labelled `name`; it stays open after.
    // Throws LogError "NAME: reason" when it cannot be had.
    static TextSource standardInput(const std::string& name);

    ~TextSource();
    TextSource(const TextSource&) = delete;
    TextSource& operator=(const TextSource&) = delete;
    TextSource(TextSource&&) = delete;
    TextSource& operator=(TextSource&&) = delete;

    const std::string& name() const { return name_; }
    // The bytes read and not yet taken; they stay where they are until the next readMore().
    std::string_view held() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }
    // Where held() starts in the input: the count of bytes taken.
    std::uint64_t offset() const { return offset_; }
    // Whether held() is all that is left of the input.
    bool atEnd() const { return atEnd_; }
    // Reads on, adding at least one byte to held(), or returns false at the input's end.
    // Throws LogError "NAME: reason" when reading fails.
    bool readMore();
    // Drops the first `count` held bytes.
    void take(std::size_t count);

  private:
    TextSource(std::string name, int file);

    std::string name_;
    int file_ = -1;            // the open file, or -1 for a text in memory
    std::vector<char> piece_;  // a file's bytes as read
    std::string_view text_;    // a text in memory, of which held() is a part
    std::size_t step_ = 0;     // how much more of `text_` a read hands over
    const char* begin_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t offset_ = 0;
    bool atEnd_ = false;
};

// Takes a UTF-8 byte order mark at the start of `source`, which some editors write and no reader
// counts as text: columns on the first line count from after it.
void skipByteOrderMark(TextSource& source);

// Whether a write cut short within the line end `lineEnd` may leave a CR as a file's last byte.
// The readers of files so written take that CR for the whole line end: the line before it was
// written whole.
constexpr bool cutLeavesCr(std::string_view lineEnd) {
    return lineEnd.size() > 1 && lineEnd.front() == '\r';
}

// One line at the start of what a source holds. A CR stays in `content` unless it ends the
// line, as CR LF or as a cut line end at the input's end.
struct SourceLine {
    std::string_view content;  // without its line end; of a cut line, its first kLongestLine bytes
    std::size_t length = 0;    // its bytes with its line end: what taking it takes
    bool cut = false;          // longer than kLongestLine, and refused from its start
};

// The line at the start of what `source` holds, reading on as far as it needs: to its line end,
// to the input's end, or past kLongestLine bytes. Takes nothing; nothing when nothing is left.
// `crEndsInput`: whether a CR as the input's last byte ends the line (cutLeavesCr).
std::optional<SourceLine> peekLine(TextSource& source, bool crEndsInput);

// What `source` holds once its first line (after a byte order mark) is held whole, or is seen
// to be longer than kLongestLine, or the input has ended. Takes nothing.
std::string_view peekFirstLine(TextSource& source);

// Takes the rest of `source` if it holds only empty or blank lines (the end of a file that an
// editor padded) and says so; false at the first line that holds anything else.
bool onlyBlankLinesLeft(TextSource& source, bool crEndsInput);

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

// `text` quoted for a message: quoteForMessage, or quoteStartOf when it is the start of a longer
// line.
std::string quoteLine(std::string_view text, bool cut, std::size_t limit = kQuotedBytes);

// Throws LogError "NAME:LINE: WHAT".
[[noreturn]] void failLine(std::string_view name, std::size_t line, std::string_view what);

// Throws LogError for line `line`, quoted as `quoted`, that holds a CR not ending it as CR LF,
// at `column`.
[[noreturn]] void failLoneCr(std::string_view name, std::size_t line, std::string_view quoted,
                             std::size_t column);
// The same for `text`, naming its first CR's column.
[[noreturn]] void failLoneCr(std::string_view name, std::size_t line, const SourceLine& text);

// Throws LogError for an empty or blank line before the last line that holds anything;
// `holds` says what a line holds, "each line holds one number 0..36".
[[noreturn]] void failBlankLine(std::string_view name, std::size_t line, std::string_view content,
                                std::string_view holds);

// Throws LogError for `text`, a line longer than kLongestLine; `holds` says what a line holds.
[[noreturn]] void failLongLine(std::string_view name, std::size_t line, const SourceLine& text,
                               std::string_view holds, std::size_t limit = kQuotedBytes);

}  // namespace kelvash
