#pragma once
// What the engine does to the window. The engine owns every value it shows through these
// operations and calls them only when a value changes; the window only displays.

#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "gauge_progress.h"
#include "roulette.h"

namespace kelvash {

// The history strip shows the last spins recorded, newest first, in this many cells.
inline constexpr std::size_t kHistoryCells = 8;

class Window {
  public:
    virtual ~Window() = default;

    // The lit tile of n shown (lit) or hidden (the unlit tile shows through).
    virtual void showTile(int n, bool lit) = 0;
    // The tiles in `changed` shown lit or hidden as `lit` says, in number order: one call for
    // the start or the end of a run, which changes all 37. Tile by tile unless overridden.
    virtual void showTiles(const std::bitset<kNumberCount>& lit,
                           const std::bitset<kNumberCount>& changed);
    virtual void showBetPicture(BetCode code, bool visible) = 0;
    virtual void setGaugeProgress(Gauge gauge, int progress) = 0;
    virtual void enableReCalculate(bool enabled) = 0;
    // The slider's value beside "Safe Level".
    virtual void showSliderValue(std::string_view text) = 0;
    virtual void checkCatchingRows(bool checked) = 0;
    virtual void enableCatchingRows(bool enabled) = 0;
    // Mode1 checked and Mode2 not, or the other way round.
    virtual void checkMode1(bool checked) = 0;
    // The label in the middle of the bet strip; empty before the first spin.
    virtual void showCurrentNumber(std::string_view text) = 0;
    // Shifts the history strip and writes the number just recorded into its first cell.
    virtual void pushHistory(int number) = 0;
    // Takes back the newest cell of the history strip: every cell moves one towards the new end,
    // and the last cell shows `oldest` (the spin recorded before the ones still shown) or nothing.
    virtual void popHistory(std::optional<int> oldest) = 0;
    // The Safe Level slider's position, 0..kSafeLevelPositions; the slider owns it.
    virtual int sliderPosition() const = 0;
    // False for a window that shows nothing, ever: the engine then keeps from it the changes that
    // spins and their runs make (tiles, bets, gauges, Re-Calculate, the history strip), which
    // come by the dozen a spin.
    virtual bool showsAnything() const { return true; }
};

inline void Window::showTiles(const std::bitset<kNumberCount>& lit,
                              const std::bitset<kNumberCount>& changed) {
    for (std::uint64_t left = changed.to_ullong(); left != 0; left &= left - 1) {
        const int n = std::countr_zero(left);
        showTile(n, lit.test(static_cast<std::size_t>(n)));
    }
}

// A window that shows nothing: for benchmarks and tools that need no display.
class NullWindow : public Window {
  public:
    void showTile(int, bool) override {}
    void showTiles(const std::bitset<kNumberCount>&, const std::bitset<kNumberCount>&) override {}
    void showBetPicture(BetCode, bool) override {}
    void setGaugeProgress(Gauge, int) override {}
    void enableReCalculate(bool) override {}
    void showSliderValue(std::string_view) override {}
    void checkCatchingRows(bool) override {}
    void enableCatchingRows(bool) override {}
    void checkMode1(bool) override {}
    void showCurrentNumber(std::string_view) override {}
    void pushHistory(int) override {}
    void popHistory(std::optional<int>) override {}
    int sliderPosition() const override { return 0; }
    bool showsAnything() const override { return false; }
};

}  // namespace kelvash
