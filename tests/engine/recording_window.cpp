/*
 * Turns the engine's calls into plain values and checks those values against the session state.
 * Each setter compares the new value with the one held, then stores it, then hands a text of the
 * call to note; comparing after storing would make every call look unchanged. The history calls
 * skip the comparison and always count as a change. After any tick a test can ask showsState
 * whether the values and the state still agree.
 */
#include "recording_window.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace kelvash::test {

namespace {

// Joins the operation and its arguments with single spaces. Booleans print as 1 or 0, so lighting
// tile 7 gives "showTile 7 1".
std::string describe(std::string_view operation, auto... arguments) {
    std::ostringstream out;
    out << operation;
    ((out << ' ' << arguments), ...);
    return out.str();
}

// The cells the strip should show for these spins: the newest first.
std::array<std::optional<int>, kHistoryCells> cellsFor(const SpinList& spins) {
    // Cells without a spin stay empty.
    std::array<std::optional<int>, kHistoryCells> cells{};
    // The second bound also keeps the index below from wrapping round when there are fewer spins
    // than cells.
    for (std::size_t i = 0; i < cells.size() && i < spins.size(); ++i) {
        // Spins are kept oldest first: of 5, 12, 30 the first cell takes 30 at index 2 and the
        // next takes 12 at index 1.
        cells[i] = spins[spins.size() - 1 - i];
    }
    return cells;
}

// An empty cell prints as "[]", so the position of each number stays readable in a failure, as in
// "[30][12][]".
std::string describeCells(const std::array<std::optional<int>, kHistoryCells>& cells) {
    std::ostringstream out;
    for (const auto& cell : cells) {
        out << '[' << (cell ? std::to_string(*cell) : std::string()) << ']';
    }
    return out.str();
}

}  // namespace

void RecordingWindow::note(std::string call, bool changed) {
    // This copy has to be made before the move below empties the text. Repeated calls are listed
    // even while keepCalls is off.
    if (!changed) {
        unchangedCalls.push_back(call);
    }
    if (keepCalls) {
        calls.push_back(std::move(call));
    }
}

void RecordingWindow::showTile(int n, bool lit) {
    // The bitset throws std::out_of_range for a number outside the board, a negative one included,
    // as the cast turns it into a huge index.
    const bool changed = litTiles.test(static_cast<std::size_t>(n)) != lit;
    litTiles.set(static_cast<std::size_t>(n), lit);
    note(describe("showTile", n, lit), changed);
}

// Touches one picture only. Lighting a second does not hide the first, so the engine has to hide
// it itself.
void RecordingWindow::showBetPicture(BetCode code, bool visible) {
    const auto index = static_cast<std::size_t>(code);
    const bool changed = betVisible.test(index) != visible;
    betVisible.set(index, visible);
    note(describe("showBetPicture", code, visible), changed);
}

void RecordingWindow::setGaugeProgress(Gauge gauge, int progress) {
    // A reference, so that the assignment below reaches the member.
    int& shown = gauge == Gauge::CGauge1 ? gauge1 : gauge2;
    const bool changed = shown != progress;
    shown = progress;
    // Logged under the gauge's name rather than the method's, which lets tests search for
    // "CGauge1" alone.
    note(describe(gauge == Gauge::CGauge1 ? "CGauge1" : "CGauge2", progress), changed);
}

void RecordingWindow::enableReCalculate(bool enabled) {
    const bool changed = reCalculateEnabled != enabled;
    reCalculateEnabled = enabled;
    note(describe("enableReCalculate", enabled), changed);
}

void RecordingWindow::showSliderValue(std::string_view text) {
    const bool changed = sliderValue != text;
    sliderValue = text;
    note(describe("showSliderValue", text), changed);
}

void RecordingWindow::checkCatchingRows(bool checked) {
    const bool changed = catchingRowsChecked != checked;
    catchingRowsChecked = checked;
    note(describe("checkCatchingRows", checked), changed);
}

void RecordingWindow::enableCatchingRows(bool enabled) {
    const bool changed = catchingRowsEnabled != enabled;
    catchingRowsEnabled = enabled;
    note(describe("enableCatchingRows", enabled), changed);
}

void RecordingWindow::checkMode1(bool checked) {
    const bool changed = mode1Checked != checked;
    mode1Checked = checked;
    note(describe("checkMode1", checked), changed);
}

void RecordingWindow::showCurrentNumber(std::string_view text) {
    const bool changed = currentNumber != text;
    currentNumber = text;
    note(describe("showCurrentNumber", text), changed);
}

// Keeps the number twice, at the back of history and at the front of the cells. With three cells,
// pushing 30 onto 12, 5, 9 leaves 30, 12, 5. It counts as a change even when the number equals the
// last one.
void RecordingWindow::pushHistory(int number) {
    history.push_back(number);
    std::shift_right(historyCells.begin(), historyCells.end(), 1);
    historyCells.front() = number;
    note(describe("pushHistory", number), true);
}

// Undoes a push. The cells do not remember what fell off their end, so the caller passes the spin
// that comes back into view, or nothing if there is none: 30, 12, 5 popped with 9 becomes 12, 5,
// 9.
void RecordingWindow::popHistory(std::optional<int> oldest) {
    // Calling pop_back on an empty vector is undefined, so an extra pop only shifts the cells.
    if (!history.empty()) {
        history.pop_back();
    }
    std::shift_left(historyCells.begin(), historyCells.end(), 1);
    historyCells.back() = oldest;
    note(describe("popHistory", oldest ? std::to_string(*oldest) : std::string("nothing")), true);
}

::testing::AssertionResult showsState(const RecordingWindow& window, const SessionState& state) {
    // Checked after every tick of long random sessions: compare first, describe only a mismatch.
    if (window.litTiles == state.litTiles && window.betVisible == state.betVisible &&
        window.gauge1 == state.CGauge1Progress && window.gauge2 == state.CGauge2Progress &&
        window.reCalculateEnabled == state.ReCalculateEnabled &&
        window.sliderValue == state.sliderValueText &&
        window.catchingRowsChecked == state.CatchingRowsChecked &&
        window.catchingRowsEnabled == state.CatchingRowsEnabled &&
        window.mode1Checked == state.Mode1Checked &&
        window.currentNumber == state.currentNumberText &&
        window.historyCells == cellsFor(state.NumbersList2)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream differences;
    // Adds a line only for a mismatch, so one failure lists every control that differs.
    auto compare = [&](std::string_view what, const auto& shown, const auto& expected) {
        if (!(shown == expected)) {
            differences << ' ' << what << " shows " << shown << ", state holds " << expected << ';';
        }
    };
    // The text starts with the highest number; tile 0 is the last character.
    compare("lit tiles", window.litTiles.to_string(), state.litTiles.to_string());
    for (BetCode code = 0; code < kBetCount; ++code) {
        const auto index = static_cast<std::size_t>(code);
        compare(betPictureName(code), window.betVisible[index], state.betVisible[index]);
    }
    compare("CGauge1", window.gauge1, state.CGauge1Progress);
    compare("CGauge2", window.gauge2, state.CGauge2Progress);
    compare("ReCalculate enabled", window.reCalculateEnabled, state.ReCalculateEnabled);
    compare("slider value", window.sliderValue, state.sliderValueText);
    compare("CatchingRows checked", window.catchingRowsChecked, state.CatchingRowsChecked);
    compare("CatchingRows enabled", window.catchingRowsEnabled, state.CatchingRowsEnabled);
    compare("Mode1 checked", window.mode1Checked, state.Mode1Checked);
    compare("Current_Num label", window.currentNumber, state.currentNumberText);
    compare("history strip", describeCells(window.historyCells),
            describeCells(cellsFor(state.NumbersList2)));
    const std::string found = differences.str();
    // Reached only if the quick comparison failed. A field must stand in both lists: one added
    // only above would end here as a success, and one added only to the compare calls would be
    // missed whenever the rest agrees.
    if (found.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "window differs from state:" << found;
}

}  // namespace kelvash::test
