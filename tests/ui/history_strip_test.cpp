/*
 * Drives a strip of the latest spins through pushes and pops and compares its cells with the
 * expected captions and colours. Cell 0 is the newest spin and a cell without one is an empty
 * black caption. The strip holds eight cells and forgets what a push drops, so a pop is handed the
 * spin that comes back into the last cell.
 */
#include "history_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kelvash {
namespace {

TEST(HistoryStrip, StartsEmptyAndBlack) {
    const HistoryStrip strip;
    for (const HistoryCell& cell : strip.cells()) {
        EXPECT_EQ(cell, (HistoryCell{"", HistoryColour::Black}));
    }
}

TEST(HistoryStrip, ColourByText) {
    const std::vector<std::string> red{"1",  "3",  "5",  "7",  "9",  "12", "14", "16", "18",
                                       "19", "21", "23", "25", "27", "30", "32", "34", "36"};
    for (int n = 0; n <= 36; ++n) {
        const std::string text = std::to_string(n);
        // Numbers are matched as text, the form in which the strip takes them.
        const bool isRedText = std::find(red.begin(), red.end(), text) != red.end();
        const HistoryColour expected = n == 0      ? HistoryColour::Green
                                       : isRedText ? HistoryColour::Red
                                                   : HistoryColour::Black;
        EXPECT_EQ(HistoryStrip::colourOf(text), expected) << text;
    }
    // Texts that are no number of the wheel are black, "00" and " 0" not green.
    for (const char* text : {"", "00", " 0", "01", "37", "-1"}) {
        EXPECT_EQ(HistoryStrip::colourOf(text), HistoryColour::Black) << '"' << text << '"';
    }
}

TEST(HistoryStrip, ShiftsNewestFirstAndDropsTheOldest) {
    HistoryStrip strip;
    strip.push("5");
    EXPECT_EQ(strip.cells()[0], (HistoryCell{"5", HistoryColour::Red}));
    for (std::size_t i = 1; i < HistoryStrip::kCells; ++i) {
        EXPECT_EQ(strip.cells()[i], (HistoryCell{"", HistoryColour::Black})) << i;
    }

    const std::vector<std::string> spins{"0", "36", "10", "29", "29", "1", "2", "3"};
    for (const std::string& spin : spins) {
        strip.push(spin);
    }
    // Nine pushed: the first ("5") is gone, "0" is the oldest kept, each on its own colour.
    for (std::size_t i = 0; i < HistoryStrip::kCells; ++i) {
        // Cells run against the order of pushing: cell 0 is spins[7], "3", and cell 7 is spins[0],
        // "0".
        const std::string& expected = spins[spins.size() - 1 - i];
        EXPECT_EQ(strip.cells()[i].caption, expected) << i;
        EXPECT_EQ(strip.cells()[i].colour, HistoryStrip::colourOf(expected)) << i;
    }
    EXPECT_EQ(strip.cells()[7].colour, HistoryColour::Green);
    // Cells 3 and 4 are spins[4] and spins[3], both "29": equal neighbours are not merged.
    EXPECT_EQ(strip.cells()[3], strip.cells()[4]);  // a repeated number twice, alike
}

TEST(HistoryStrip, PopTakesBackTheNewestAndRefillsTheLastCell) {
    HistoryStrip strip;
    const std::vector<std::string> spins{"5", "0", "36", "10", "29", "1", "2", "3", "4"};
    for (const std::string& spin : spins) {
        strip.push(spin);
    }
    // The expected strip gets every spin but the last, "4", so a pop that undoes that push must
    // give the same eight cells.
    HistoryStrip before;
    for (std::size_t i = 0; i + 1 < spins.size(); ++i) {
        before.push(spins[i]);
    }

    strip.pop("5");  // the spin recorded before the eight still shown
    EXPECT_EQ(strip.cells(), before.cells());
    EXPECT_EQ(strip.cells()[7], (HistoryCell{"5", HistoryColour::Red}));

    strip.pop(std::nullopt);  // no spin before them: the last cell empties
    // "3" was the newest and is gone, so "2" moves up to cell 0 and "5" from cell 7 to cell 6.
    EXPECT_EQ(strip.cells()[0], (HistoryCell{"2", HistoryColour::Black}));
    EXPECT_EQ(strip.cells()[6], (HistoryCell{"5", HistoryColour::Red}));
    EXPECT_EQ(strip.cells()[7], (HistoryCell{"", HistoryColour::Black}));
    strip.pop("0");
    // The empty cell moves along like any other, from 7 to 6, and the given spin goes into cell 7
    // rather than filling the gap.
    EXPECT_EQ(strip.cells()[6], (HistoryCell{"", HistoryColour::Black}));
    EXPECT_EQ(strip.cells()[7], (HistoryCell{"0", HistoryColour::Green}));
}

}  // namespace
}  // namespace kelvash
