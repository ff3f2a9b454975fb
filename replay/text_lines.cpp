/*
 * Reads text piece by piece, from memory or a descriptor, and cuts it into lines of bounded
 * length. A source keeps a window of bytes read but not yet taken: readers peek at it, ask for
 * more when a line is not whole, and take what they have dealt with. With a file, reading on moves
 * the window inside its buffer, so a view got earlier must not be used afterwards. The rest checks
 * blanks and numbers and builds the errors that name the source and line.
 */
#include "text_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "roulette.h"

namespace kelvash {

namespace {

// What a file is read in: large enough that a read costs little per byte, small beside memory.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;
// No reader holds more than this when it reads on: a line's start that it keeps to quote, and a
// line or a list's number not yet whole.
constexpr std::size_t kMostHeld = 2 * kLongestLine + kByteOrderMark.size() + 2;
// Even with the most a reader may hold, half the buffer stays free for read(). With no room it
// would be asked for 0 bytes and return 0, which readMore takes for the end of the file.
static_assert(kPieceSize >= 2 * kMostHeld);

[[noreturn]] void failFile(const std::string& name, int error) {
    throw LogError(name + ": " + std::generic_category().message(error), 0);
}

}  // namespace

// The whole text is in the window from the start and atEnd_ is set, so readMore has nothing to
// add.
TextSource::TextSource(std::string_view text, std::string_view name)
    : name_(name),
      text_(text),
      begin_(text.data()),
      end_(text.data() + text.size()),
      atEnd_(true) {}

// Starts with an empty window that readMore widens by `piece` bytes at a time. A piece of 0 is
// raised to 1, since otherwise readMore would report success without adding a byte and its callers
// would loop forever.
TextSource::TextSource(std::string_view text, std::string_view name, std::size_t piece)
    : name_(name),
      text_(text),
      step_(std::max<std::size_t>(piece, 1)),
      begin_(text.data()),
      end_(text.data()) {}

// The source owns `file` from here on, and its destructor closes it.
TextSource::TextSource(std::string name, int file)
    : name_(std::move(name)), file_(file), piece_(kPieceSize) {
    begin_ = piece_.data();
    end_ = piece_.data();
}

TextSource TextSource::open(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        failFile(path, errno);
    }
    // The braces build the source directly in the caller's object, so no temporary exists whose
    // destructor would close the descriptor.
    return {path, file};
}

TextSource TextSource::standardInput(const std::string& name) {
    // A copy of the descriptor, so that closing the source leaves standard input open.
    const int file = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (file < 0) {
        failFile(name, errno);
    }
    return {name, file};
}

TextSource::~TextSource() {
    if (file_ >= 0) {
        ::close(file_);
    }
}

// Returns true only when at least one byte was added; false means the end, which is remembered, so
// later calls return at once.
bool TextSource::readMore() {
    if (atEnd_) {
        return false;
    }
    const auto held = static_cast<std::size_t>(end_ - begin_);
    if (held > kMostHeld) {
        throw std::logic_error("a reader of " + name_ + " held too much to read on");
    }
    if (file_ < 0) {
        // As a pipe: the end is known only when a read finds nothing more.
        const auto left = static_cast<std::size_t>(text_.data() + text_.size() - end_);
        if (left == 0) {
            atEnd_ = true;
            return false;
        }
        end_ += std::min(step_, left);
        return true;
    }
    // Moves the untaken bytes to the front to make room behind them. The old and new places can
    // overlap, hence memmove.
    std::memmove(piece_.data(), begin_, held);
    begin_ = piece_.data();
    end_ = begin_ + held;
    for (;;) {
        const ssize_t got = ::read(file_, piece_.data() + held, piece_.size() - held);
        if (got > 0) {
            end_ += got;
            return true;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        // A directory opens on Linux and fails here, with EISDIR.
        if (errno != EINTR) {
            failFile(name_, errno);
        }
    }
}

// `count` must not exceed what is held, as nothing here checks it; offset_ goes on counting the
// bytes taken since the start.
void TextSource::take(std::size_t count) {
    begin_ += count;
    offset_ += count;
}

// A piece may end inside the mark, so this reads on until enough bytes are held to compare, or the
// input ends. Without a mark nothing is taken.
void skipByteOrderMark(TextSource& source) {
    while (source.held().size() < kByteOrderMark.size() && source.readMore()) {
    }
    if (source.held().starts_with(kByteOrderMark)) {
        source.take(kByteOrderMark.size());
    }
}

// Shows the next line without taking it; nullopt means that the input is used up. For "17\r\n" the
// content is "17" and the length 4, line end included; for a last "17" with no LF the length is 2.
std::optional<SourceLine> peekLine(TextSource& source, bool crEndsInput) {
    // The line end of a line just too long is in view with two bytes more.
    constexpr std::size_t kInView = kLongestLine + 2;
    for (;;) {
        const std::string_view held = source.held();
        // An LF beyond kInView is not looked for: the line is too long either way and comes back
        // cut. Its length then covers all that is held, not the line.
        const std::size_t lf = held.substr(0, kInView).find('\n');
        if (lf != std::string_view::npos || held.size() >= kInView || source.atEnd()) {
            if (held.empty()) {
                return std::nullopt;
            }
            SourceLine line{held.substr(0, lf), std::min(lf, held.size() - 1) + 1, false};
            // A CR before an LF belongs to the line end. One at the very end of the input does so
            // only if the caller asks; otherwise it stays in the content.
            const bool crEnds = lf != std::string_view::npos || (crEndsInput && source.atEnd());
            if (crEnds && line.content.ends_with('\r')) {
                line.content.remove_suffix(1);
            }
            if (line.content.size() > kLongestLine) {
                line.content = line.content.substr(0, kLongestLine);
                line.cut = true;
            }
            return line;
        }
        // The result can be ignored: at the end atEnd() turns true, and the next pass returns what
        // is left.
        source.readMore();
    }
}

// Returns everything held, which may be more than the first line, or less if that line is very
// long. Nothing is taken, and a byte order mark is still in front.
std::string_view peekFirstLine(TextSource& source) {
    constexpr std::size_t kInView = kByteOrderMark.size() + kLongestLine + 2;
    while (source.held().substr(0, kInView).find('\n') == std::string_view::npos &&
           source.held().size() < kInView && source.readMore()) {
    }
    return source.held();
}

// Takes the blank lines as it goes. On false, the first line that is not blank is still untaken.
bool onlyBlankLinesLeft(TextSource& source, bool crEndsInput) {
    for (;;) {
        const std::optional<SourceLine> line = peekLine(source, crEndsInput);
        if (!line) {
            return true;
        }
        // A cut line counts as not blank even if all that is seen of it is blanks, as its rest is
        // unseen.
        if (line->cut || !trimBlanks(line->content).empty()) {
            return false;
        }
        source.take(line->length);
    }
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

// Accepts one or two digits without a leading zero: "0" gives 0 and "36" gives 3 * 10 + 6 = 36,
// while "07" and "00" give nullopt.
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

std::string quoteLine(std::string_view text, bool cut, std::size_t limit) {
    return cut ? quoteStartOf(text, text.size(), limit) : quoteForMessage(text, limit);
}

void failLine(std::string_view name, std::size_t line, std::string_view what) {
    std::string message(name);
    message.append(":").append(std::to_string(line)).append(": ").append(what);
    throw LogError(message, line);
}

void failLoneCr(std::string_view name, std::size_t line, std::string_view quoted,
                std::size_t column) {
    failLine(name, line,
             std::string(quoted) + ": a CR not followed by LF at column " + std::to_string(column) +
                 "; lines end in CR LF or LF");
}

// The content must hold a CR. Columns count from 1: in "17\r18" it is found at index 2 and
// reported as column 3.
void failLoneCr(std::string_view name, std::size_t line, const SourceLine& text) {
    failLoneCr(name, line, quoteLine(text.content, text.cut), text.content.find('\r') + 1);
}

void failBlankLine(std::string_view name, std::size_t line, std::string_view content,
                   std::string_view holds) {
    const std::string rule = std::string(holds) + ", and only the last lines may be empty or blank";
    if (content.empty()) {
        // failLine throws, so the message below is reached only for a line that has blanks to
        // quote.
        failLine(name, line, "empty line; " + rule);
    }
    failLine(name, line, quoteForMessage(content) + ": blanks only; " + rule);
}

void failLongLine(std::string_view name, std::size_t line, const SourceLine& text,
                  std::string_view holds, std::size_t limit) {
    failLine(name, line,
             quoteLine(text.content, text.cut, limit) + ": too long; " + std::string(holds));
}

}  // namespace kelvash
