#pragma once
// Every value of a session, from the click of the first tile to the closing of the window.
// Whether a run is going on is not kept here: the timer service owns that.

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "gauge_progress.h"
#include "roulette.h"

namespace kelvash {

inline constexpr std::size_t kRecentSpins = 7;

// Spins as their numbers, a byte each. The lists only ever take a number's exact decimal text
// ("0" .. "36"), which numberText gives back, so a number stands for its text.
using SpinList = std::vector<std::uint8_t>;

// Every value of the session but the full spin list: small and bounded, so that undo can keep
// a copy for each spin.
struct SessionValues {
    std::int32_t Current_Num = -1;
    BetCode Current_Bet = kNoBet;
    std::int32_t Wins = 0;
    std::int32_t Miss = -1;
    std::int32_t RecalcOffset = 0;
    std::int32_t SafeLevel = 0;
    std::int32_t RefHigh = 0;
    std::int32_t RefOdd = 0;
    std::int32_t RefBlack = 0;
    std::int32_t PairChoice = 0;
    // The recent spins, oldest first: at most 7 after each recording.
    SpinList NumbersList1;

    // Option controls. Mode2 is checked exactly when Mode1 is not.
    bool Mode1Checked = false;
    bool CatchingRowsChecked = false;
    bool CatchingRowsEnabled = false;

    // Window state the engine drives.
    std::bitset<kNumberCount> litTiles = std::bitset<kNumberCount>{}.set();
    std::bitset<kBetCount> betVisible;
    std::int32_t CGauge1Progress = kGaugeMin;
    std::int32_t CGauge2Progress = kGaugeMin;
    bool ReCalculateEnabled = true;
    // The slider's position as its value label beside "Safe Level" shows it.
    std::string sliderValueText = "0";
    // The current number as Show_Data last wrote it: empty before the first spin.
    std::string currentNumberText;

    // The bet picture lit, kNoBet when none is: the engine shows one at a time.
    BetCode shownBet() const {
        return betVisible.none() ? kNoBet
                                 : static_cast<BetCode>(std::countr_zero(betVisible.to_ulong()));
    }

    friend bool operator==(const SessionValues&, const SessionValues&) = default;
};

struct SessionState : SessionValues {
    // Every spin, oldest first: the one value that grows with the session. Kept only by an
    // engine that keeps every spin (StartState::keepsEverySpin).
    SpinList NumbersList2;

    friend bool operator==(const SessionState&, const SessionState&) = default;
};

}  // namespace kelvash
