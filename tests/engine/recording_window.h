#pragma once
// A window for engine tests: it shows what the engine tells it as plain values, keeps the calls
// in order, and notes every call that would not have changed what it shows.

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_state.h"
#include "window.h"

namespace kelvash::test {

class RecordingWindow : public Window {
  public:
    void showTile(int n, bool lit) override;
    void showBetPicture(BetCode code, bool visible) override;
    void setGaugeProgress(Gauge gauge, int progress) override;
    void enableReCalculate(bool enabled) override;
    void showSliderValue(std::string_view text) override;
    void checkCatchingRows(bool checked) override;
    void enableCatchingRows(bool enabled) override;
    void checkMode1(bool checked) override;
    void showCurrentNumber(std::string_view text) override;
    void pushHistory(int number) override;
    void popHistory(std::optional<int> oldest) override;
    int sliderPosition() const override { return slider; }
    bool showsAnything() const override { return shows; }

    // What the window shows; it starts as the engine expects, at start-up.
    std::bitset<kNumberCount> litTiles = SessionState{}.litTiles;
    std::bitset<kBetCount> betVisible;
    int gauge1 = 0;
    int gauge2 = 0;
    bool reCalculateEnabled = true;
    std::string sliderValue = SessionState{}.sliderValueText;
    bool catchingRowsChecked = false;
    bool catchingRowsEnabled = false;
    bool mode1Checked = false;
    std::string currentNumber;
    // Every number the history strip took and still holds, oldest first.
    std::vector<int> history;
    // The strip's cells, newest first, as pushes and pops leave them.
    std::array<std::optional<int>, kHistoryCells> historyCells{};

    // The slider belongs to the window; a test moves it here before telling the engine.
    int slider = 0;
    // A window that shows nothing, set before the engine is made, hears only what it must.
    bool shows = true;

    // The calls in order, as "operation argument..." (kept only while keepCalls is set).
    std::vector<std::string> calls;
    bool keepCalls = true;
    // Calls that set a control to what it already showed.
    std::vector<std::string> unchangedCalls;

  private:
    void note(std::string call, bool changed);
};

// Whether the window shows exactly what the engine's state says it should.
::testing::AssertionResult showsState(const RecordingWindow& window, const SessionState& state);

}  // namespace kelvash::test
