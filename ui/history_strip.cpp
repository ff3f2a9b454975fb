/*
 * Shifts a fixed row of cells one way for a new spin and the other way for one taken back, working
 * out a cell's colour when its text is written.
 */
#include "history_strip.h"

#include "roulette.h"

namespace kelvash {

void HistoryStrip::push(std::string_view caption) {
    // Oldest pair first, so each cell takes its newer neighbour's value before that changes.
    for (std::size_t i = kCells - 1; i > 0; --i) {
        cells_[i] = cells_[i - 1];
    }
    cells_[0] = HistoryCell{std::string(caption), colourOf(caption)};
}

void HistoryStrip::pop(std::optional<std::string_view> oldestCaption) {
    for (std::size_t i = 0; i + 1 < kCells; ++i) {
        cells_[i] = cells_[i + 1];
    }
    // With nine spins recorded, taking back the newest brings the very first into this cell; with
    // eight or fewer there is none to bring, and it goes blank.
    cells_[kCells - 1] = oldestCaption
                             ? HistoryCell{std::string(*oldestCaption), colourOf(*oldestCaption)}
                             : HistoryCell{};
}

HistoryColour HistoryStrip::colourOf(std::string_view caption) {
    const int n = numberFromText(caption);
    if (n == 0) {
        return HistoryColour::Green;
    }
    // Testing n > 0 first keeps a negative result away from NumberColour() and makes it black.
    return n > 0 && NumberColour(n) == Colour::Red ? HistoryColour::Red : HistoryColour::Black;
}

}  // namespace kelvash
