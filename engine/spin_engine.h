#pragma once
// The session logic of the window: spin entry, the two processors, the timed runs, the option
// controls and the undo and redo of recorded spins. The public face is what a player does and
// the timers' ticks; the handlers keep the names of the window's controls and events, and a
// handler that the window would run by clicking a hidden button is a plain call.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "random_source.h"
#include "seeded_draws.h"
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
    // Whether the spins clicked are kept as played and can be taken back. Without undo nothing
    // is kept for it: a replay, which never takes a spin back, would keep a copy of the session
    // for each spin.
    bool undoable = true;
    // Whether NumbersList2 keeps every spin of the session, as the window's "Log  >>" saves them
    // and undo takes them back. Without it the list stays empty, and a session of any length
    // keeps the same few bytes: a replay reads no spin back. Undo needs it.
    bool keepsEverySpin = true;
};

// What a click on a tile did, as the observers heard of it: whether it recorded a spin, how it
// judged the bet, and the run it started.
struct ClickOutcome {
    bool recorded = false;
    std::optional<Judgement> judgement;
    std::optional<TimerId> run;
};

class SpinEngine : public TickSink {
  public:
    // Starts the timers that run from start-up (Show_Data and Timer8). The window shows the
    // start-up state when the engine is made. Throws std::invalid_argument for a start that
    // names a spin outside 0..36 or more than seven spins, or that is undoable without keeping
    // every spin.
    SpinEngine(Window& window, TimerService& timers, const Clock& clock,
               const StartState& start = {});

    const SessionState& state() const { return state_; }
    // The spins clicked in this session as played, oldest first, following undo and redo;
    // none unless the session is undoable.
    const std::vector<PlayedSpin>& playedSpins() const { return played_; }
    const RandomSource& randomSource() const { return random_; }
    // What the last click on a tile did (nothing, for a tile not lit): for a caller that looks
    // after each click rather than listens.
    const ClickOutcome& lastClick() const { return lastClick_; }
    // The calendar clock the session reads, for observers that note when a spin came.
    const Clock& clock() const { return clock_; }
    // Hears of each recorded spin, judgement, run chosen, undo and redo; observers are told in
    // the order they were added. A null one is ignored.
    void addObserver(SessionObserver* observer);
    // Asked, at each click that plays a spin, what the player staked on the spin's lit bet, once
    // the spin has judged it and before the observers hear of it; undo and redo take the stake
    // back and put it back with the spin. None, the start, keeps no stakes.
    using StakeSource = std::function<std::optional<Stake>(const PlayedSpin& spin)>;
    void setStakeSource(StakeSource source) { stakeSource_ = std::move(source); }

    // What the player does, as the window's controls let it through: a click reaches a tile
    // only while it is lit, and the Re-Calculate button only while it is enabled.
    void clickTile(int n);
    void clickReCalculate();
    void clickMode1();  // checks Mode1 (runs Mode1Click only when it was not checked)
    void clickMode2();
    void clickCatchingRows();  // toggles the box, while it is enabled
    // The slider moved; the window owns its position.
    void sliderMoved() { TrackBar1Change(); }

    // No calculation run and no recalculation going.
    bool boardUnlocked() const;
    // The board is unlocked and a spin recorded by a click of this session is left to take
    // back; the spins a session starts with are not.
    bool canUndo() const;
    // The board is unlocked and a spin taken back has not been replaced by a new one.
    bool canRedo() const;
    // The number undo() would take back, or redo() put back, when it can.
    std::optional<int> undoableSpin() const;
    std::optional<int> redoableSpin() const;
    // Puts the session back as it was just before the last recorded spin's click (or, for a
    // spin redone, just before its redo), runs included; what came after goes with it. False,
    // changing nothing, unless canUndo().
    bool undo();
    // Puts back the session as it was when the last undo was done: the same recommendation,
    // no new draw. False, changing nothing, unless canRedo().
    bool redo();

    void onTimer(TimerId id) override;

    // Tells the window every value it shows, as the state holds it: for a window whose controls
    // were made after the engine.
    void showEverything() { showValues(state_, true); }

  private:
    // The functions declared inline run on every click or every tick of a run; they are defined,
    // and only used, in the engine's own source.

    // What undo and redo put back besides the full spin list: the values, the random source and
    // which runs were going. Show_Data and Timer8 are never stopped, so they are not kept.
    struct Checkpoint {
        SessionValues values;
        RandomSource random;
        std::bitset<kTimerCount> runs;
    };
    // The state after a spin taken back, and that spin.
    struct TakenBack {
        Checkpoint after;
        PlayedSpin spin;
    };
    Checkpoint checkpoint() const;
    // Puts the checkpoint's values, random source and runs back, telling the window of each
    // value that changes.
    void restore(const Checkpoint& point);
    // Tells the window each value it shows that differs from `shown` (every one with
    // `everything`), without the handlers a player's change would run. The per-tick setters
    // below tell their own changes.
    void showValues(const SessionValues& shown, bool everything);
    // What the history strip's last cell shows once NumbersList2 holds what it holds now.
    std::optional<int> oldestShown() const;
    template <class Call>
    void tellObservers(Call call);

    // Spin entry.
    // `running`: the timers enabled when the tile was clicked.
    inline void Num_Click(int n, TimerSet running);
    inline void All_DisabledClick();
    inline void All_EnabledClick();
    inline void PredictionClick(TimerSet running);
    // The state before a click that records a spin, kept for undo.
    void keepUndoPoint();
    // The spin just recorded, kept as played.
    void keepPlayed(std::uint8_t spin);
    // The click that recorded the last spin played is done: its stake, and the observers told.
    void finishPlayed();

    // The processors.
    inline void ProcessorClick();
    inline void Processor2Click();
    inline void DefineBetsClick();
    // Judges Current_Bet against Current_Num and starts one run: `waiting` while Miss stays
    // below SafeLevel (and after a win while SafeLevel is positive), `betting` otherwise.
    inline void judge(TimerId waiting, TimerId betting);
    // Enables a calculation run's timer, as a processor's last step.
    inline void startRun(TimerId run);

    // The runs.
    inline void Timer1Timer();
    inline void Timer2Timer();
    inline void Timer3Timer();
    inline void Timer4Timer();
    inline void Timer5Timer();
    void RecalculateTimerTimer();
    void ReCalculateClick();
    inline void Show_BetsClick();
    inline void Hide_BetsClick();
    // The opening of a tick of Timer1, Timer3, Timer4 and Timer5: bets hidden, Re-Calculate
    // disabled.
    inline void openCalculationTick();
    // Timer4's and Timer5's ticks up to the pick; true on the run's last tick, when it is made.
    inline bool referenceRunTicks(TimerId run);
    BetCode referencePick() const;
    // Runs the ticks of `run` that the timers let its handler do at once, from the one delivered:
    // the first opens with `open`, each does `draw` for its clock second, which seeds, sets the
    // tick's values and returns the step that `gauge` then takes. True when a tick filled the
    // gauge, time then at that tick.
    template <class Open, class Draw>
    bool stepTicks(TimerId run, Gauge gauge, Open open, Draw draw);
    // After a tick of `run` that seeded the random source first and moved `gauge` by `step`
    // without ending the run: tells the timers what the run's next ticks in this second do.
    void repeatsUntilNextSecond(TimerId run, Gauge gauge, std::int32_t step);
    // A run's timer disabled and its gauge emptied.
    inline void stopRun(TimerId id, Gauge gauge);

    // The options.
    void Mode1Click();
    void Mode2Click();
    void CatchingRowsClick();
    void TrackBar1Change();
    void Timer8Timer();
    // Holds Timer8's ticks while they would change nothing, and releases them when they would.
    void holdTimer8WhileIdle();

    void Show_DataTimer();

    // Seeds the random source from the clock's `second`, then draws what a tick of `run` draws.
    inline SeededDraws::Draws seedAndDraw(TimerId run, std::uint32_t second);

    // State the window shows: each setter tells the window only of a change.
    inline void addStep(Gauge which, std::int32_t step);
    inline bool gaugeFull(Gauge which) const;
    inline void setGauge(Gauge which, std::int32_t progress);
    // Sets a progress already within the gauge's range.
    inline void showGauge(Gauge which, std::int32_t progress);
    inline void setTileLit(int n, bool lit);
    inline void setAllTilesLit(bool lit);
    inline void setBetVisible(BetCode code, bool visible);
    inline void setReCalculateEnabled(bool enabled);
    void setCatchingRowsChecked(bool checked);
    void setCatchingRowsEnabled(bool enabled);
    bool running(TimerId id) const { return timers_.isEnabled(id); }

    Window& window_;
    TimerService& timers_;
    const Clock& clock_;
    RandomSource random_;
    // The draws of each run's last seeding.
    std::array<SeededDraws, kTimerCount> seeded_;
    SessionState state_;
    std::vector<SessionObserver*> observers_;
    StakeSource stakeSource_;
    bool undoable_;
    bool keepsEverySpin_;
    bool windowShows_;  // Window::showsAnything, asked once
    // The spins clicked, as played; beside each, the state before its click.
    std::vector<PlayedSpin> played_;
    // The click being handled recorded the last of played_: its judgement is that spin's.
    bool clickPlays_ = false;
    ClickOutcome lastClick_;
    // The state before each recorded spin still in the session, oldest first.
    std::vector<Checkpoint> undo_;
    // The spins taken back, the last one taken back last.
    std::vector<TakenBack> redo_;
};

}  // namespace kelvash
