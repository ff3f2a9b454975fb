#pragma once
// The session logic of the window: spin entry, the two processors, the timed runs and the
// option controls. Handlers keep the names of the window's controls and events; a handler
// that the window would run by clicking a hidden button is a plain call here.

#include <string_view>

#include "random_source.h"
#include "session_state.h"
#include "timers.h"
#include "window.h"

namespace kelvash {

class SpinEngine : public TickSink {
  public:
    // Starts the timers that run from start-up (Show_Data and Timer8).
    SpinEngine(Window& window, TimerService& timers, const Clock& clock);
    // The same, from `start` instead of the start-up values, for tests of states that the
    // controls never reach (the row-catching box held checked, so that a won bet starts
    // Timer2). The window must already show `start`.
    SpinEngine(Window& window, TimerService& timers, const Clock& clock, SessionState start);

    const SessionState& state() const { return state_; }
    const RandomSource& random() const { return random_; }

    // What the player does, as the window's controls let it through: a click reaches a tile
    // only while it is lit, and the Re-Calculate button only while it is enabled.
    void clickTile(int n);
    void clickReCalculate();
    void clickMode1();  // checks Mode1 (runs Mode1Click only when it was not checked)
    void clickMode2();
    void clickCatchingRows();  // toggles the box, while it is enabled
    // The slider moved; the window owns its position.
    void trackBarMoved() { TrackBar1Change(); }

    // Spin entry.
    void Num_Click(int n);
    void All_DisabledClick();
    void All_EnabledClick();
    void PredictionClick();

    // The processors.
    void ProcessorClick();
    void Processor2Click();
    void DefineBetsClick();

    // The runs.
    void onTimer(TimerId id) override;
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void RecalculateTimerTimer();
    void ReCalculateClick();
    void Show_BetsClick();
    void Hide_BetsClick();

    // The options.
    void Mode1Click();
    void Mode2Click();
    void CatchingRowsClick();
    void TrackBar1Change();
    void Timer8Timer();

    void Show_DataTimer();

  private:
    // Judges Current_Bet against Current_Num and starts one run: `waiting` while Miss stays
    // below SafeLevel (and after a win while SafeLevel is positive), `betting` otherwise.
    void judge(TimerId waiting, TimerId betting);
    // The reference pick of Timer4 and Timer5 from PairChoice and the reference flags.
    BetCode referencePick() const;
    // Steps 1..5 shared by Timer4 and Timer5; true on the run's last tick.
    bool referenceRunTick();
    // Ends a calculation run: gauge emptied, board unlocked.
    void endRun(TimerId id);

    void seed();
    void addStep(Gauge gauge, std::int32_t modulo);
    void setGauge(Gauge gauge, std::int32_t progress);
    std::int32_t gauge(Gauge gauge) const;
    void setTileLit(int n, bool lit);
    void setBetVisible(BetCode code, bool visible);
    void setReCalculateEnabled(bool enabled);
    void setCatchingRowsChecked(bool checked);
    void setCatchingRowsEnabled(bool enabled);
    bool running(TimerId id) const { return timers_.isEnabled(id); }

    Window& window_;
    TimerService& timers_;
    const Clock& clock_;
    RandomSource random_;
    SessionState state_;
};

}  // namespace kelvash
