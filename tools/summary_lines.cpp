#include "summary_lines.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace kelvash {

namespace {

constexpr std::size_t kLabelWidth = 21;
constexpr std::size_t kTextWidth = 96;

std::string withSign(std::string text) {
    return text.front() == '-' || text.find_first_not_of("0.") == std::string::npos ? text
                                                                                    : "+" + text;
}

}  // namespace

std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        return "?";
    }
    std::string text(buffer, end);
    // A value that rounds to zero reads 0, not -0.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string signedFixed(double value, int decimals) {
    return withSign(fixed(value, decimals));
}

std::string signedWhole(std::int64_t value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string percent(double rate) {
    return fixed(rate * 100.0, 2) + "%";
}

std::string chanceText(double chance) {
    if (chance >= 0.0001) {
        return percent(chance) + " of the time";
    }
    if (chance <= 0.0) {
        return "never";
    }
    return "1 time in " + std::to_string(std::llround(1.0 / chance));
}

std::string units(std::int64_t count) {
    return signedWhole(count) + (count == 1 || count == -1 ? " unit" : " units");
}

void Lines::add(std::string_view label, const std::string& value) {
    std::string line(label);
    line.append(kLabelWidth > label.size() ? kLabelWidth - label.size() : 1, ' ');
    lines_.push_back(line + value);
}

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

void Lines::wrapped(std::string_view text) {
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
            lines_.push_back(line);
            line.clear();
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    if (!line.empty()) {
        lines_.push_back(line);
    }
}

void Lines::write(std::ostream& out, std::string_view prefix) const {
    for (const std::string& line : lines_) {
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
