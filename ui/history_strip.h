#pragma once
// The strip of the last eight numbers recorded, newest first, each on its pocket's colour.
// Plain C++: the window shows the cells, this decides what they hold.

#include <array>
#include <string>
#include <string_view>

namespace kelvash {

enum class HistoryColour { Black, Red, Green };

struct HistoryCell {
    std::string caption;
    HistoryColour colour = HistoryColour::Black;
    friend bool operator==(const HistoryCell&, const HistoryCell&) = default;
};

class HistoryStrip {
  public:
    static constexpr std::size_t kCells = 8;

    // Shifts every cell one towards the old end and writes `caption` into the first.
    void push(std::string_view caption);

    const std::array<HistoryCell, kCells>& cells() const { return cells_; }

    // Red for the text of a red number, green for "0", black for anything else.
    static HistoryColour colourOf(std::string_view caption);

  private:
    std::array<HistoryCell, kCells> cells_{};
};

}  // namespace kelvash
