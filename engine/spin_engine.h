#pragma once
// The session logic of the window: spin entry, the two processors, the timed runs and the
// option controls. The public face is what a player does and the timers' ticks; the handlers
// keep the names of the window's controls and events, and a handler that the window would run
// by clicking a hidden button is a plain call.

#include <vector>

#include "random_source.h"
#include "session_observer.h"
#include "session_state.h"
#include "timers.h"
#include "window.h"

namespace kelvash {

// Where a session starts when not at start-up: states the controls never reach, for tests and
// tools. The engine tells the window of each value that differs from start-up.
struct StartState {
    bool mode1Checked = false;
    // Held checked: its handler, which unchecks it, does not run. A won bet then starts Timer2.
    bool catchingRowsChecked = false;
    bool catchingRowsEnabled = false;
    // Spins recorded before the session starts, oldest first: at most 7, each 0..36.
    std::vector<int> recentSpins;
};

class SpinEngine : public TickSink {
  public:
    // Starts the timers that run from start-up (Show_Data and Timer8). The window shows the
    // start-up state when the engine is made. Throws std::invalid_argument for a start that
    // names a spin outside 0..36 or more than seven spins.
    SpinEngine(Window& window, TimerService& timers, const Clock& clock,
               const StartState& start = {});

    const SessionState& state() const { return state_; }
    // Hears of each recorded spin, judgement and run chosen; none when null.
    void setObserver(SessionObserver* observer) { observer_ = observer; }

    // What the player does, as the window's controls let it through: a click reaches a tile
    // only while it is lit, and the Re-Calculate button only while it is enabled.
    void clickTile(int n);
    void clickReCalculate();
    void clickMode1();  // checks Mode1 (runs Mode1Click only when it was not checked)
    void clickMode2();
    void clickCatchingRows();  // toggles the box, while it is enabled
    // The slider moved; the window owns its position.
    void sliderMoved() { TrackBar1Change(); }

    void onTimer(TimerId id) override;

  private:
    // Spin entry.
    void Num_Click(int n);
    void All_DisabledClick();
    void All_EnabledClick();
    void PredictionClick();

    // The processors.
    void ProcessorClick();
    void Processor2Click();
    void DefineBetsClick();
    // Judges Current_Bet against Current_Num and starts one run: `waiting` while Miss stays
    // below SafeLevel (and after a win while SafeLevel is positive), `betting` otherwise.
    void judge(TimerId waiting, TimerId betting);
    // Enables a calculation run's timer, as a processor's last step.
    void startRun(TimerId run);

    // The runs.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void RecalculateTimerTimer();
    void ReCalculateClick();
    void Show_BetsClick();
    void Hide_BetsClick();
    // The opening of a tick of Timer1, Timer3, Timer4 and Timer5: bets hidden, Re-Calculate
    // disabled, the clock seeded, a step of 6 added to CGauge1.
    void openCalculationTick();
    // Timer4's and Timer5's tick up to the pick; true on the run's last tick, when it is made.
    bool referenceRunTick();
    BetCode referencePick() const;
    // A run's timer disabled and its gauge emptied.
    void stopRun(TimerId id, Gauge gauge);

    // The options.
    void Mode1Click();
    void Mode2Click();
    void CatchingRowsClick();
    void TrackBar1Change();
    void Timer8Timer();

    void Show_DataTimer();

    // State the window shows: each setter tells the window only of a change.
    void seed();
    void addStep(Gauge which, std::int32_t modulo);
    bool gaugeFull(Gauge which) const;
    void setGauge(Gauge which, std::int32_t progress);
    void setTileLit(int n, bool lit);
    void setAllTilesLit(bool lit);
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
    SessionObserver* observer_ = nullptr;
};

}  // namespace kelvash
