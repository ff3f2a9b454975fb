#pragma once
// The pieces of kelvash-replay's summaries for people: figures as text, the same in every
// locale, and labelled lines that wrap as wide as the summary.

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvash {

// Decimal text with `decimals` places; a value that rounds to zero reads 0, not -0.
std::string fixed(double value, int decimals);
std::string signedFixed(double value, int decimals);
std::string signedWhole(std::int64_t value);
// "48.65%".
std::string percent(double rate);
// How often, for people: "93.60% of the time", or "1 time in 12346" where a percentage would
// read 0.00%.
std::string chanceText(double chance);
// "+1 unit", "-3 units".
std::string units(std::int64_t count);

// The lines of a summary, before the prefix is put in front.
class Lines {
  public:
    // The value after its label, the values of a summary in one column.
    void add(std::string_view label, const std::string& value);
    // A row of a table under the summary's values: the label indented, each cell right-aligned
    // in a column of its own.
    void row(std::string_view label, std::initializer_list<std::string> cells);
    void plain(std::string line) { lines_.push_back(std::move(line)); }
    void blank() { lines_.emplace_back(); }
    // Breaks `text` at spaces into lines as wide as the summary.
    void wrapped(std::string_view text);
    // Each line starts with `prefix`; with a prefix ("# " for CSV) the blank lines are left out.
    void write(std::ostream& out, std::string_view prefix) const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace kelvash
