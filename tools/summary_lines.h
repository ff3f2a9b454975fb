#pragma once
// The layout of kelvash-replay's summaries for people: labelled lines, tables and text that wrap
// as wide as the summary. The words for the figures are stats' own (figure_text.h).

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvash {

// The lines of a summary, before the prefix is put in front.
class Lines {
  public:
    // The value after its label, the values of a summary in one column.
    void add(std::string_view label, const std::string& value);
    // The same for a value too long for one line: broken at spaces, each later line under the
    // value's first.
    void addWrapped(std::string_view label, std::string_view value);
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
    // `text` broken at spaces into lines of at most `width`, or longer where one word is.
    static std::vector<std::string> broken(std::string_view text, std::size_t width);

    std::vector<std::string> lines_;
};

}  // namespace kelvash
