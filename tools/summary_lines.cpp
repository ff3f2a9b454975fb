/*
 * Collects labelled, tabular and wrapped lines, then writes them in the order added. Wrapping
 * happens on adding and the prefix comes only in write, so a prefixed line can exceed the text
 * width by the prefix's length.
 */
#include "summary_lines.h"

#include <utility>

namespace kelvash {

namespace {

constexpr std::size_t kLabelWidth = 21;
constexpr std::size_t kTextWidth = 96;

}  // namespace

void Lines::add(std::string_view label, const std::string& value) {
    std::string line(label);
    line.append(kLabelWidth > label.size() ? kLabelWidth - label.size() : 1, ' ');
    lines_.push_back(line + value);
}

// Cells are right-aligned: "+1.50" gets 7 spaces before it to fill 12. Labels or cells too long
// for their column get one space instead of a wrapped unsigned count.
void Lines::row(std::string_view label, std::initializer_list<std::string> cells) {
    constexpr std::size_t kIndent = 2;
    constexpr std::size_t kCellWidth = 12;
    std::string line(kIndent, ' ');
    line += label;
    line.append(kLabelWidth > kIndent + label.size() ? kLabelWidth - kIndent - label.size() : 1,
                ' ');
    for (const std::string& cell : cells) {
        line.append(cell.size() < kCellWidth ? kCellWidth - cell.size() : 1, ' ');
        line += cell;
    }
    lines_.push_back(line);
}

// Values wrap at 96 - 21 = 75 characters; later parts get an empty label, which add pads so they
// align. An empty value adds no line, not even its label.
void Lines::addWrapped(std::string_view label, std::string_view value) {
    const std::vector<std::string> parts = broken(value, kTextWidth - kLabelWidth);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        add(i == 0 ? label : std::string_view(), parts[i]);
    }
}

void Lines::wrapped(std::string_view text) {
    for (std::string& line : broken(text, kTextWidth)) {
        lines_.push_back(std::move(line));
    }
}

std::vector<std::string> Lines::broken(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the joining space; an overlong word stays whole on its own line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void Lines::write(std::ostream& out, std::string_view prefix) const {
    for (const std::string& line : lines_) {
        // Gaps are dropped under a prefix.
        if (line.empty()) {
            if (prefix.empty()) {
                out << '\n';
            }
            continue;
        }
        out << prefix << line << '\n';
    }
}

}  // namespace kelvash
