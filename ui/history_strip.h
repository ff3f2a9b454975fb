#pragma once
// The strip of the last eight numbers recorded, newest first, each on its pocket's colour.
// Plain C++: the window shows the cells, this decides what they hold.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "window.h"

namespace kelvash {

enum class HistoryColour { Black, Red, Green };

struct HistoryCell {
    std::string caption;
    HistoryColour colour = HistoryColour::Black;
    friend bool operator==(const HistoryCell&, const HistoryCell&) = default;
};

class HistoryStrip {
  public:
    static constexpr std::size_t kCells = kHistoryCells;

    // Shifts every cell one towards the old end and writes `caption` into the first.
    void push(std::string_view caption);
    // Takes back the first cell: every cell moves one towards the new end, and the last shows
    // `oldestCaption`, the spin before the ones still shown, or nothing.
    void pop(std::optional<std::string_view> oldestCaption);

    const std::array<HistoryCell, kCells>& cells() const { return cells_; }

    // Red for the text of a red number, green for "0", black for anything else.
    static HistoryColour colourOf(std::string_view caption);

  private:
    std::array<HistoryCell, kCells> cells_{};
};

}  // namespace kelvash
